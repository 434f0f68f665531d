/*
 * Reads and spends rewarded-ad views packed as decimal digits in two words. takeAdViews turns an
 * ad kind into one or two draws, take checks them all and then subtracts, and placeOf and viewsIn
 * locate and read the digit for both spending and display. The caller's words are changed only
 * when the result is kTaken.
 */
#include "app/state/AdAllowance.h"

#include <initializer_list>

#include "app/state/AdKinds.h"
#include "app/state/UserData.h"

namespace {

// Place of a pool's digit in its word; the top pool of each word is read as
// the whole value over its place.
struct PoolPlace {
  bool second;  // in adAllowances2
  int place;
  bool whole;
};

// The tens digit of the second word belongs to no pool here, so kGameOver must be read as one
// digit and not as the rest below kPacket.
PoolPlace placeOf(AdPool pool) {
  switch (pool) {
    case AdPool::kCoin: return {false, 1000, true};
    case AdPool::kSignDouble: return {false, 100, false};
    case AdPool::kTask: return {false, 10, false};
    case AdPool::kSubsidy: return {false, 1, false};
    case AdPool::kCardCounter: return {true, 10000, true};
    case AdPool::kSeeBottomCards: return {true, 1000, false};
    case AdPool::kPacket: return {true, 100, false};
    case AdPool::kGameOver: return {true, 1, false};
  }
  return {false, 1, false};
}

// With the word 12345, kCoin reads 12345 / 1000 = 12, while kSignDouble reads 12345 % 1000 / 100 =
// 3.
int viewsIn(int word, const PoolPlace& p) {
  if (word <= 0) return 0;
  return p.whole ? word / p.place : word % (p.place * 10) / p.place;
}

// One pool a kind draws on and the views it needs there.
struct Draw {
  AdPool pool;
  int views;
};

// Two passes keep a double draw whole: if the second pool is short, the first has not been
// charged. Each draw is checked against the untouched words, so the draws of one call must name
// different pools. For kAdExit_4 the word 2031 becomes 2031 - 1 - 1000 = 1030.
bool take(std::initializer_list<Draw> draws, int& a, int& b) {
  for (const Draw& d : draws) {
    const PoolPlace p = placeOf(d.pool);
    if (viewsIn(p.second ? b : a, p) < d.views) return false;
  }
  for (const Draw& d : draws) {
    // The digit is known to cover the views, so the subtraction can't borrow from the next pool.
    const PoolPlace p = placeOf(d.pool);
    (p.second ? b : a) -= d.views * p.place;
  }
  return true;
}

}  // namespace

int adPoolViews(int allowances, int allowances2, AdPool pool) {
  const PoolPlace p = placeOf(pool);
  return viewsIn(p.second ? allowances2 : allowances, p);
}

AdTake takeAdViews(int kind, int& a, int& b) {
  bool taken = false;
  switch (kind) {
    case kAdSignDouble: taken = take({{AdPool::kSignDouble, 1}}, a, b); break;
    case kAdTask:
    case kAdCoin_1:
    case kAdShopGoods_1:
    case kAdExit_2: taken = take({{AdPool::kTask, 1}}, a, b); break;
    case kAdCoin:
    case kAdRecommend:
    case kAdShopGoods:
    case kAdExit_1: taken = take({{AdPool::kCoin, 1}}, a, b); break;
    case kAdExit:
    case kAdSubsidy: taken = take({{AdPool::kSubsidy, 1}}, a, b); break;
    // Needs both views at once: with a single one left the answer is kUsedUp and that view stays.
    case kAdExit_3: taken = take({{AdPool::kSubsidy, 2}}, a, b); break;
    case kAdExit_4: taken = take({{AdPool::kSubsidy, 1}, {AdPool::kCoin, 1}}, a, b); break;
    case kAdExit_5: taken = take({{AdPool::kSubsidy, 1}, {AdPool::kTask, 1}}, a, b); break;
    case kAdExit_6: taken = take({{AdPool::kCoin, 1}, {AdPool::kTask, 1}}, a, b); break;
    case kAdCardCounter:
    case kAdCardCounterAtTable: taken = take({{AdPool::kCardCounter, 1}}, a, b); break;
    case kAdSeeBottomCards:
    case kAdSeeBottomCardsAtTable: taken = take({{AdPool::kSeeBottomCards, 1}}, a, b); break;
    case kAdPacket: taken = take({{AdPool::kPacket, 1}}, a, b); break;
    case kAdDoubleWin:
    case kAdLossBack: taken = take({{AdPool::kGameOver, 1}}, a, b); break;
    // Returns at once, so a kind without a pool is never mistaken for one that is used up.
    default: return AdTake::kFree;
  }
  return taken ? AdTake::kTaken : AdTake::kUsedUp;
}

AdTake takeAdViews(int kind) {
  UserData* user = UserData::getInstance();
  return takeAdViews(kind, user->adAllowances, user->adAllowances2);
}
