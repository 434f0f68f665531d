#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Scene.h"

namespace eng::test {

// A scene that writes "name:enter", "name:exit", "name:cleanup" (and, when
// asked, "name:draw") to its own list and to an optional shared journal,
// which must outlive the scene. Base is the scene class to record.
template <typename Base>
class Recorder : public Base {
 public:
  static Recorder* create(const std::string& name, std::vector<std::string>* journal = nullptr) {
    auto* s = new Recorder();
    s->init();
    s->setName(name);
    s->journal_ = journal;
    s->autorelease();
    return s;
  }

  void onEnter() override {
    Base::onEnter();
    record("enter");
  }
  void onExit() override {
    record("exit");
    Base::onExit();
  }
  void cleanup() override {
    record("cleanup");
    Base::cleanup();
  }
  void draw() override {
    if (recordDraws) record("draw");
  }
  // Adds "name:what".
  void record(const std::string& what) {
    std::string line = this->getName() + ":" + what;
    events.push_back(line);
    if (journal_) journal_->push_back(line);
  }

  std::vector<std::string> events;
  bool recordDraws = false;

 private:
  std::vector<std::string>* journal_ = nullptr;
};

using RecorderScene = Recorder<Scene>;

}  // namespace eng::test
