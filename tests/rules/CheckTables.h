#pragma once
#include <gtest/gtest.h>

#include "rules/CardCheck.h"
#include "rules/RascalCheck.h"

// Builds both check tables for a test and empties them afterwards, as the
// three-player table does on enter and exit.
class WithCheckTables : public ::testing::Test {
 protected:
  void SetUp() override {
    initcheckDDZFunc();
    initcheckDDZLZFunc();
  }
  void TearDown() override { ClearCheckFunc(); }
};
