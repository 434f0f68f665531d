#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/JavaStandIn.h"

namespace eng::test {

// A fresh Java-part stand-in for each test, with the log lines collected in `logs`.
class JavaStandInTest : public ::testing::Test {
 protected:
  plat::JavaStandIn& java = plat::JavaStandIn::getInstance();
  std::vector<std::string> logs;

  void SetUp() override {
    java.reset();
    oldSink_ = eng::setLogSink([this](const std::string& l) { logs.push_back(l); });
  }
  void TearDown() override {
    eng::setLogSink(oldSink_);
    java.reset();
  }

 private:
  eng::LogSink oldSink_;
};

}  // namespace eng::test
