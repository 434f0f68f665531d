/*
 * Holds the task lists and produces a sorted copy for display, leaving the stored order unchanged.
 */
#include "app/TaskData.h"

#include <algorithm>

TaskData* TaskData::getInstance() {
  static TaskData* instance = new TaskData();
  return instance;
}

void TaskData::clear() {
  dailyTasks.clear();
  systemTasks.clear();
  otherTasks.clear();
}

std::vector<TaskListItem> TaskData::getDialyTaskListData() const { return taskDisplayOrder(dailyTasks); }

std::vector<TaskListItem> taskDisplayOrder(const std::vector<TaskListItem>& tasks) {
  std::vector<TaskListItem> ordered = tasks;
  // Collected tasks sink to the end and both groups keep their order: collected A, open B,
  // collected C, open D becomes B, D, A, C.
  std::stable_partition(ordered.begin(), ordered.end(),
                        [](const TaskListItem& t) { return t.status != kTaskStatusCollected; });
  return ordered;
}
