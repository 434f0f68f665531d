#include "rewards/RewardsDialogs.h"

void installRewardsDialogs() {}
