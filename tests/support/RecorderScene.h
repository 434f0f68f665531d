#pragma once
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace eng::test {

// A scene that writes "name:enter", "name:exit", "name:cleanup" (and, when
// asked, "name:draw") to its own list and to an optional shared journal.
class RecorderScene : public Scene {
 public:
  static RecorderScene* create(const std::string& name, std::vector<std::string>* journal = nullptr);
  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void draw() override;
  // Adds "name:what".
  void record(const std::string& what);

  std::vector<std::string> events;
  bool recordDraws = false;

 private:
  std::vector<std::string>* journal_ = nullptr;
};

}  // namespace eng::test
