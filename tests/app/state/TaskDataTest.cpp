/*
 * Checks the order in which daily tasks are handed out and that clearing empties the store. Both
 * tests work on the one shared TaskData.
 */
#include "app/state/TaskData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TaskListItem task(int id, int status) {
  TaskListItem t;
  t.taskId = id;
  t.status = static_cast<int16_t>(status);
  return t;
}

std::vector<int> ids(const std::vector<TaskListItem>& tasks) {
  std::vector<int> out;
  for (const TaskListItem& t : tasks) out.push_back(t.taskId);
  return out;
}

TEST(TaskDataTest, CollectedTasksGoLastEachInStoredOrder) {
  TaskData* store = TaskData::getInstance();
  // Tasks 2 and 4 have status 3, the collected one, so they move behind 1, 3 and 5 without
  // changing order among themselves.
  store->dailyTasks = {task(1, 1), task(2, 3), task(3, 2), task(4, 3), task(5, 1)};
  EXPECT_EQ(ids(store->getDialyTaskListData()), (std::vector<int>{1, 3, 5, 2, 4}));
  EXPECT_EQ(ids(store->dailyTasks), (std::vector<int>{1, 2, 3, 4, 5}));  // the store keeps its order
  // The store outlives the test, so its tasks are removed for whichever test runs next.
  store->clear();
}

TEST(TaskDataTest, ClearEmptiesAllThreeLists) {
  TaskData* store = TaskData::getInstance();
  store->dailyTasks = {task(1, 1)};
  store->systemTasks = {task(2, 2)};
  store->otherTasks = {task(3, 3)};
  store->clear();
  EXPECT_TRUE(store->dailyTasks.empty());
  EXPECT_TRUE(store->systemTasks.empty());
  EXPECT_TRUE(store->otherTasks.empty());
  EXPECT_TRUE(store->getDialyTaskListData().empty());
}

}  // namespace
