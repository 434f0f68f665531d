#pragma once
#include "app/state/AdAllowance.h"
#include "app/state/AdKinds.h"

// Offer points the hall asks the server about ("m76").
enum HallOfferPoint {
  kPointBeans = 130,
  kPointSaleBtn_1 = 2125,
  kPointSaleBtn_2 = 2129,
  kPointCoinSaleBtn = 2157,
  kPointStore = 2159,
};

// The exit ad the back key offers for the allowances, kAdNone for the plain exit.
inline int exitAdKind(int a) {
  if (a <= 0) return kAdNone;
  const int units = adPoolViews(a, 0, AdPool::kSubsidy);
  const bool coins = adPoolViews(a, 0, AdPool::kCoin) > 0;
  const bool tasks = adPoolViews(a, 0, AdPool::kTask) > 0;
  if (units >= 2) return kAdExit_3;
  if (units == 1) return coins ? kAdExit_4 : tasks ? kAdExit_5 : kAdExit;
  if (coins) return tasks ? kAdExit_6 : kAdExit_1;
  return tasks ? kAdExit_2 : kAdNone;
}

// The bean offer of the "+" buttons: with the coin pool full the coin ad,
// else with a task allowance the second coin ad (both queued), else the
// server's offer for the point.
void openBeanOffer(int point);
