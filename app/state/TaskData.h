#pragma once
#include <vector>

#include "net/proto/TaskListItem.h"

// Task statuses and categories of the task lists.
constexpr int kTaskStatusInProgress = 1;
constexpr int kTaskStatusComplete = 2;
constexpr int kTaskStatusCollected = 3;
constexpr int kTaskCategoryDaily = 1;
constexpr int kTaskCategorySystem = 2;
// The activity-point account sent in the daily list, and the rewarded-ad
// task the task dialog builds itself.
constexpr int kTaskIdActive = 39;
constexpr int kTaskIdAd = -1000;
// What a task's go button does.
constexpr int kTaskActionPlay = 3;
constexpr int kTaskActionShopCoin = 5;
constexpr int kTaskActionExchange = 6;
constexpr int kTaskActionShopProp = 7;

// The task store: the daily and the achievement lists of the last task-list
// answers the task dialog received. Only the task dialog fills it; the hall
// and the table empty it on a finished task. Created empty on first use,
// never freed. Main thread only.
class TaskData {
 public:
  static TaskData* getInstance();

  // Empties all three lists.
  void clear();
  // A copy of the daily tasks in display order; the store is not changed.
  std::vector<TaskListItem> getDialyTaskListData() const;

  std::vector<TaskListItem> dailyTasks;
  std::vector<TaskListItem> systemTasks;
  // Emptied with the others; nothing fills it.
  std::vector<TaskListItem> otherTasks;

 private:
  TaskData() = default;
};

// The rewarded-ad task: beans of the task-pool advertisement.
TaskListItem makeAdTaskItem();

// Marks the first task of tasks with that id not yet collected; false when none is left.
bool markTaskCollected(std::vector<TaskListItem>& tasks, int taskId);

// The order of every task list on screen: the tasks not collected, then the
// collected ones, each in stored order.
std::vector<TaskListItem> taskDisplayOrder(const std::vector<TaskListItem>& tasks);
