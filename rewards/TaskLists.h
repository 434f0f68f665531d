#pragma once
#include <vector>

#include "engine/ui/TableView.h"
#include "net/proto/TaskListItem.h"

// A scrolling list of tasks with its own copy of them; the daily and the
// achievement lists differ only in height.
class TaskList : public eng::Node, public eng::TableViewDataSource, public eng::TableViewDelegate {
 public:
  static constexpr float kViewWidth = 1060.f;
  static constexpr float kViewX = 326.f;
  static constexpr float kViewY = 60.f;

  void initViews();
  // Replaces the copy; the owner reloads when the list is on screen.
  void setData(std::vector<TaskListItem> tasks);
  void reload();
  // Shows or hides the table view; the list node keeps its visibility.
  void setVisible(bool visible) override;
  // "EVENT_MODIFY_TASK_STATUS": the first task with that id is collected.
  void onReceiveTaskComplete(void* object);

  void onEnter() override;
  void onExit() override;

  ssize_t numberOfCellsInTableView(eng::TableView* table) override;
  eng::Size tableCellSizeForIndex(eng::TableView* table, ssize_t idx) override;
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t idx) override;
  void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
  void scrollViewDidScroll(eng::TableView*) override {}
  void scrollViewDidZoom(eng::TableView*) override {}

  const std::vector<TaskListItem>& tasks() const { return m_tasks; }
  eng::TableView* getTableView() const { return m_table; }

 protected:
  explicit TaskList(float height) : m_height(height) {}

 private:
  float m_height;
  std::vector<TaskListItem> m_tasks;
  eng::TableView* m_table = nullptr;
};

class DailyTaskList : public TaskList {
 public:
  static constexpr float kViewHeight = 370.f;
  static DailyTaskList* create();
  DailyTaskList() : TaskList(kViewHeight) {}
};

class SystemTaskList : public TaskList {
 public:
  static constexpr float kViewHeight = 570.f;
  static SystemTaskList* create();
  SystemTaskList() : TaskList(kViewHeight) {}
};
