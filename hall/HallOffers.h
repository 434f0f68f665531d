#pragma once

// Rewarded-ad kinds the hall offers (the ad prompt's kinds).
enum HallAdKind {
  kAdNone = 0,
  kAdTask = 3,
  kAdCoin = 5,
  kAdExit = 6,
  kAdBackToHall = 13,
  kAdCoin_1 = 51,
  kAdExit_1 = 61,
  kAdExit_2 = 62,
  kAdExit_3 = 63,
  kAdExit_4 = 64,
  kAdExit_5 = 65,
  kAdExit_6 = 66,
};

// Offer points the hall asks the server about ("m76").
enum HallOfferPoint {
  kPointBeans = 130,
  kPointSaleBtn_1 = 2125,
  kPointSaleBtn_2 = 2129,
  kPointCoinSaleBtn = 2157,
  kPointStore = 2159,
};

// UserData::adAllowances holds one decimal digit per pool; the coin pool is
// tested as the whole value reaching kAdCoinPoolWhole.
enum AdAllowanceDigit { kAdDigitSubsidy = 1, kAdDigitTasks = 10, kAdDigitSignIn = 100, kAdDigitCoins = 1000 };
constexpr int kAdCoinPoolWhole = 1000;

// The digit of allowances at a place (1, 10, 100, 1000); negative values give 0.
inline int adAllowanceDigit(int allowances, int place) {
  return allowances <= 0 || place <= 0 ? 0 : allowances / place % 10;
}

// The exit ad the back key offers for the allowances, kAdNone for the plain exit.
inline int exitAdKind(int a) {
  if (a <= 0) return kAdNone;
  const int units = adAllowanceDigit(a, kAdDigitSubsidy);
  const bool coins = a >= kAdCoinPoolWhole;
  const bool tasks = adAllowanceDigit(a, kAdDigitTasks) > 0;
  if (units >= 2) return kAdExit_3;
  if (units == 1) return coins ? kAdExit_4 : tasks ? kAdExit_5 : kAdExit;
  if (coins) return tasks ? kAdExit_6 : kAdExit_1;
  return tasks ? kAdExit_2 : kAdNone;
}

// The bean offer of the "+" buttons: with the coin pool full the coin ad,
// else with a task allowance the second coin ad (both queued), else the
// server's offer for the point.
void openBeanOffer(int point);
