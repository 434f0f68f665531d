#pragma once
#include <cstdint>

// Ad kinds: the number handed to xGetNativeAd, which comes back with
// "EVENT_AD_CALLBACK" once the Java part reports a rewarded ad watched. The
// plain ads (7, 13, 111) pay nothing.
constexpr int kAdNone = 0;
constexpr int kAdSignDouble = 2;
constexpr int kAdTask = 3;
constexpr int kAdCoin = 5;
constexpr int kAdExit = 6;
constexpr int kAdGameOver = 7;
constexpr int kAdCardCounter = 8;
constexpr int kAdSeeBottomCards = 9;
constexpr int kAdRecommend = 11;
constexpr int kAdBackToHall = 13;
constexpr int kAdCardCounterAtTable = 18;
constexpr int kAdSeeBottomCardsAtTable = 19;
constexpr int kAdDoubleWin = 31;
constexpr int kAdLossBack = 32;
constexpr int kAdPacket = 41;
constexpr int kAdSubsidy = 44;
constexpr int kAdCoin_1 = 51;
constexpr int kAdShopGoods = 52;    // from the coin pool
constexpr int kAdShopGoods_1 = 53;  // from the task pool
constexpr int kAdExit_1 = 61;
constexpr int kAdExit_2 = 62;
constexpr int kAdExit_3 = 63;
constexpr int kAdExit_4 = 64;
constexpr int kAdExit_5 = 65;
constexpr int kAdExit_6 = 66;
constexpr int kAdFreeCoin = 80;
constexpr int kAdAwardDouble = 85;
constexpr int kAdSignMakeUp = 86;
constexpr int kAdNewPlayerDouble = 90;
constexpr int kAdRecommendShow = 111;

// The kinds an ad reward claim ("c100") names for the pools; the other
// claims name the ad kind itself.
constexpr int kAdAwardCoin = 1;
constexpr int kAdAwardSignDouble = 2;
constexpr int kAdAwardTask = 3;
constexpr int kAdAwardSubsidy = 4;
// Claims of the free-coin dialog's boxes.
constexpr int kAdFreeCoinBox1 = 81;
constexpr int kAdFreeCoinBox2 = 82;
constexpr int kAdFreeCoinBox3 = 83;

// Gone to the background within this time of asking for an ad (g_adTime),
// the hall and the tables keep their connection: the ad's own activity
// covers the game while it plays.
constexpr int64_t kAdKeepsConnectionMs = 60000;
