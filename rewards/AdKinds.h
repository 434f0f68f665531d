#pragma once

// Rewarded-ad kinds: the number handed to xGetNativeAd comes back with
// "EVENT_AD_CALLBACK". See-the-bottom-cards is the table's own
// (table/views/CallorRobLord.h).
constexpr int kAdTask = 3;
constexpr int kAdCoin = 5;
constexpr int kAdExit = 6;
constexpr int kAdRecommend = 11;
constexpr int kAdCardCounterAtTable = 18;
constexpr int kAdDoubleWin = 31;
constexpr int kAdLossBack = 32;
constexpr int kAdSubsidy = 44;
constexpr int kAdCoin_1 = 51;
constexpr int kAdExit_1 = 61;
constexpr int kAdExit_2 = 62;
constexpr int kAdExit_3 = 63;
constexpr int kAdExit_4 = 64;
constexpr int kAdExit_5 = 65;
constexpr int kAdExit_6 = 66;
constexpr int kAdFreeCoin = 80;
// Claim kinds of the free-coin boxes.
constexpr int kAdFreeCoinBox1 = 81;
constexpr int kAdFreeCoinBox2 = 82;
constexpr int kAdFreeCoinBox3 = 83;
