#pragma once

// The rewarded-ad pools of the two allowance words, one decimal digit each:
// UserData::adAllowances holds the coin pool (thousands, read as the whole
// value over 1000), the sign-in double (hundreds), the task pool (tens) and
// the subsidy pool (units); UserData::adAllowances2 the card counter
// (ten-thousands, the whole value over 10000), see-bottom-cards (thousands),
// the win packet (hundreds) and the game-over offers (units).
enum class AdPool {
  kCoin,
  kSignDouble,
  kTask,
  kSubsidy,
  kCardCounter,
  kSeeBottomCards,
  kPacket,
  kGameOver,
};

// Views left in a pool; 0 for a word that is not positive.
int adPoolViews(int allowances, int allowances2, AdPool pool);

// What a watched ad of a kind costs.
enum class AdTake {
  kFree,    // the kind draws on no pool
  kTaken,   // its views were taken from the words
  kUsedUp,  // a pool it needs is empty: the words are unchanged
};

// Takes the views an ad kind costs from the words, the same at the table and
// in the hall: 2 sign-in double; 3, 51, 53, 62 task; 5, 11, 52, 61 coin;
// 6, 44 subsidy; 63 two subsidy views; 64 subsidy and coin; 65 subsidy and
// task; 66 coin and task; 8, 18 card counter; 9, 19 see-bottom-cards;
// 41 packet; 31, 32 game-over. A pool never lends to its neighbours.
AdTake takeAdViews(int kind, int& allowances, int& allowances2);

// The same on UserData's words.
AdTake takeAdViews(int kind);
