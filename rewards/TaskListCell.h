#pragma once
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"
#include "net/proto/TaskListItem.h"

// One row of a task list: title, award, progress and the button that fits
// the task's state (go, claim, or watch the advertisement for the ad task).
class TaskListCell : public eng::TableViewCell {
 public:
  static constexpr float kWidth = 1054.f;
  static constexpr float kHeight = 126.f;

  static TaskListCell* create();
  // Copies the task and builds the cell; once, right after create.
  void setTaskData(const TaskListItem& task);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void doTaskAction();

  const TaskListItem& task() const { return m_task; }
  eng::Node* layout() const { return m_layout; }

 private:
  TaskListItem m_task;
  eng::Node* m_layout = nullptr;
};
