#pragma once
#include <cstddef>
#include <vector>

#include "engine/PausedTargets.h"

namespace eng {

class Action;
class Node;

// Steps every running action once per frame. Holds a reference on each action
// while it runs; targets are not retained (a node drops its actions when it is
// destroyed). Actions of a paused target wait.
class ActionManager {
 public:
  ~ActionManager();
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(const Node* target);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsByTag(int tag, const Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  struct Record {
    Action* action;
    Node* target;
    bool removed;
  };
  void drop(Record& record);
  void compact();

  std::vector<Record> records_;
  PausedTargets paused_;
  int updating_ = 0;
};

}  // namespace eng
