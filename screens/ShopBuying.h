#pragma once
#include <string>

struct ShopGoodsInfo;

// What the store's buy buttons decide, shared by the detail panel, the coin
// cells and the theme preview.

// Offer point of purchases made in the store.
constexpr int kPointShopGoods = 100;
// Pay type of a payment order for money, and its default pay rule.
constexpr int kPayTypeMoney = 1;
constexpr int kPayRuleDefault = -2;

constexpr const char* kToastOwned = "您已经拥有此主题或皮肤";
constexpr float kShopToastSeconds = 1.5f;

// Goods the store never sells (the VIP dialog opens instead), and the VIP
// mark of each: "vip_5", "vip_8", "vip_10"; null for other props.
const char* vipMarkOf(int propId);
inline bool isVipOnlyGoods(int propId) { return vipMarkOf(propId) != nullptr; }
// Every VIP mark a buy button carries.
constexpr const char* kVipMarks[] = {"vip_5", "vip_8", "vip_10"};

// Opens the VIP dialog for a VIP-only goods and clears the VIP red note.
void openVipForGoods();

// The free ad goods heads the coins list while the player has a coin-pool or
// task-pool view left.
bool isAdGoodsAllowed();
// The store's ad goods entry: every number 0, listed, no name.
ShopGoodsInfo adGoodsEntry();
// The beans its ad pays, as shown on the entry.
int adGoodsReward();
// Plays the ad of the free goods (kind 52 from the coin pool, else 53 from
// the task pool); nothing when both pools are empty.
void playAdGoods();

// A dress-up item the player owns: themes and card skins owned for good,
// other dress-up items with any time left. Props below 5000 never are.
bool isDressUpOwned(int propId);
// The owned test with its toast; true when the purchase stops here.
bool refuseOwned(int propId);

// A purchase for diamonds: too few open the not-enough-diamonds prompt,
// else "c107" goes out (an equal balance suffices).
void buyWithDiamonds(const ShopGoodsInfo& goods);
// A purchase for money: the payment order "c83".
void orderForMoney(const ShopGoodsInfo& goods);
