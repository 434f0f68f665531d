#pragma once
#include <map>
#include <vector>

#include "net/proto/TaskListItem.h"

namespace fake {

class GameServer;

// One reward of a calendar or gift list the fake server sends.
struct RewardEntry {
  int propId = 0;
  int count = 0;
};

// The game server's task and sign-in side: the task lists ("c70", by
// category), task rewards ("c81"), sign-in claims ("c109"), the new-player
// gift list and claims ("c103", "c104"). Fields shape the next answers.
// Lives at least as long as the server it is installed on.
class RewardsResponder {
 public:
  void install(GameServer& server);

  std::vector<TaskListItem> dailyTasks;  // the activity task (id 39) among them
  std::vector<TaskListItem> systemTasks;
  // "s81": result; on 0 the task is marked collected and the reward of its
  // id (beans 100 when none is set) goes with the answer.
  int taskRewardResult = 0;
  std::map<int, RewardEntry> taskRewards;

  // "s109": result, and the index of what was claimed (0 today, 1 to 7 a
  // day made up, 8 to 10 a packet) from the claim's kind and day.
  int signResult = 0;

  // "s103": the collected digits and the days; "s104": result. A successful
  // claim sets the day's digit.
  int newPlayerCollected = 0;
  std::vector<RewardEntry> newPlayerDays;
  int newPlayerResult = 0;
  // A claim kind (-599) listed here is answered with its own result.
  std::map<int, int> newPlayerResultByKind;
};

}  // namespace fake
