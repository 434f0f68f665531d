#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One task of a task list.
struct TaskListItem {
  int32_t taskId = 0;
  std::string title;
  std::string descText;
  std::string awardText;  // numbers separated by ","
  int32_t remaining = 0;
  int32_t progress = 0;
  int32_t target = 0;
  int16_t status = 0;  // 1 in progress, 2 reward waiting, 3 collected
  int16_t action = 0;
  int32_t extraAward = 0;
  std::vector<int32_t> roomIds;
};
