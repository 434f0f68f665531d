#pragma once
#include <vector>

#include "tools/fakeserver/RewardsResponder.h"

namespace fake {

class GameServer;

// The game server's VIP side: the VIP state ("c105" -> "s105") and award
// collection ("c106" -> "s106"). Fields shape the next answers; a successful
// collection marks the award collected (kind 1 the level-up award of the
// asked level, kind 2 today's daily award). Lives at least as long as the
// server it is installed on.
class VipResponder {
 public:
  void install(GameServer& server);

  int level = 0;
  int levelAward = 0;  // highest level whose level-up award was collected
  int dayAward = 0;    // non-zero: today's daily award collected
  int points = 0;
  int targetPoints = 0;
  int badgeFlag = 0;
  // The award items in table order: 6 per level, level-up award first.
  std::vector<RewardEntry> awards;
  int awardResult = 0;
};

}  // namespace fake
