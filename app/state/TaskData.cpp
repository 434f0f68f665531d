/*
 * Keeps the task lists in one shared store and holds the rules for showing and claiming tasks.
 * Ordering works on copies, while claiming edits the list it is handed, so a claim made on an
 * ordered copy leaves the store unchanged.
 */
#include "app/state/TaskData.h"

#include <algorithm>
#include <string>

#include "app/state/UserData.h"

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
  // Statuses 3, 1, 2, 3 come out as 1, 2, 3, 3; plain std::partition could shuffle tasks within a
  // group.
  std::stable_partition(ordered.begin(), ordered.end(),
                        [](const TaskListItem& t) { return t.status != kTaskStatusCollected; });
  return ordered;
}

TaskListItem makeAdTaskItem() {
  TaskListItem ad;
  ad.taskId = kTaskIdAd;
  ad.title = "特殊任务:开宝箱,拿金豆";
  // An adTaskAmount of 2022 gives "0,2022".
  ad.awardText = "0," + std::to_string(UserData::getInstance()->adTaskAmount);
  ad.target = 1;
  ad.status = kTaskStatusInProgress;
  ad.action = kTaskIdAd;
  return ad;
}

bool markTaskCollected(std::vector<TaskListItem>& tasks, int taskId) {
  // A task listed twice is claimed row by row: the first copy not yet collected.
  for (TaskListItem& task : tasks) {
    if (task.taskId != taskId || task.status == kTaskStatusCollected) continue;
    task.status = kTaskStatusCollected;
    return true;
  }
  return false;
}
