#pragma once
#include <functional>

namespace eng {

// A drawing step a node queues while it is visited (the clipping layers'
// scissor switches). Nothing is drawn here.
class CustomCommand {
 public:
  void init(float globalZOrder) { globalZOrder_ = globalZOrder; }
  float getGlobalZOrder() const { return globalZOrder_; }
  std::function<void()> func;

 private:
  float globalZOrder_ = 0.f;
};

// Runs the commands nodes add. The stand-in visits nodes in draw order, so a
// command runs as it is added: before-children commands, the children's
// drawing, after-children commands keep their order.
class Renderer {
 public:
  static Renderer* getInstance();
  void addCommand(CustomCommand* command);
  unsigned long long getCommandCount() const { return count_; }

 private:
  unsigned long long count_ = 0;
};

}  // namespace eng
