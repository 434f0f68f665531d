/*
 * Decides what a buy, ad or VIP touch in the store leads to: a dialog, a toast, an ad or a server
 * request. The ad functions share one order, coin pool before task pool, so the reward shown and
 * the ad played belong to the same pool as long as the allowances stay the same in between. The
 * purchase functions only send requests; they change neither the balance nor the owned props.
 */
#include "app/state/AdKinds.h"
#include "screens/ShopBuying.h"

#include "app/java/JavaCalls.h"
#include "app/state/AdAllowance.h"
#include "app/state/PropIds.h"
#include "app/state/RedNotes.h"
#include "app/state/ShopData.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/Toast.h"
#include "net/SocketSend.h"

namespace {

struct VipGoods {
  int propId;
  const char* mark;
};
// Props may share a mark, but the search goes by prop id and takes the first match, so an id needs
// just one row.
constexpr VipGoods kVipGoods[] = {
    {5412, "vip_5"}, {5413, "vip_8"}, {5414, "vip_10"}, {5205, "vip_10"}, {5005, "vip_10"},
};

// Dress-up items from here on count as owned with any time left.
constexpr int kTimedDressUpFirst = kThemeRangeFirst + 2 * kThemeRangeSize;

// Read anew on each call, so the pool tests follow the current allowances.
int allowances() { return UserData::getInstance()->adAllowances; }
bool coinPoolLeft() { return adPoolViews(allowances(), 0, AdPool::kCoin) > 0; }
bool taskPoolLeft() { return adPoolViews(allowances(), 0, AdPool::kTask) > 0; }

}  // namespace

const char* vipMarkOf(int propId) {
  for (const VipGoods& v : kVipGoods) {
    if (v.propId == propId) return v.mark;
  }
  return nullptr;
}

void openVipForGoods() {
  DialogLoader::addVipNode();
  markRedNoteClicked(kRedNoteVip);
}

bool isAdGoodsAllowed() { return coinPoolLeft() || taskPoolLeft(); }

ShopGoodsInfo adGoodsEntry() { return ShopGoodsInfo(); }

int adGoodsReward() {
  const UserData* user = UserData::getInstance();
  if (coinPoolLeft()) return user->adCoinAmount;
  if (taskPoolLeft()) return user->adTaskAmount;
  return 0;
}

void playAdGoods() {
  if (coinPoolLeft()) {
    xGetNativeAd(kAdShopGoods);
  } else if (taskPoolLeft()) {
    xGetNativeAd(kAdShopGoods_1);
  }
}

bool isDressUpOwned(int propId) {
  if (propId < kThemeRangeFirst) return false;
  const int value = UserPropData::getInstance()->getValue(propId);
  // Below kTimedDressUpFirst the value must reach g_yongjiuTime; from that id on a value of 1 is
  // enough.
  return propId < kTimedDressUpFirst ? value >= g_yongjiuTime : value > 0;
}

bool refuseOwned(int propId) {
  if (!isDressUpOwned(propId)) return false;
  showToast(kToastOwned, kShopToastSeconds);
  return true;
}

void buyWithDiamonds(const ShopGoodsInfo& goods) {
  if (static_cast<float>(UserData::getInstance()->diamonds) < goods.diamondPrice) {
    DialogLoader::addLessZuanshiNodeNode_1();
    return;
  }
  SocketSend::instance().exchangeForZuanshi(goods.goodsId, goods.count);
}

void orderForMoney(const ShopGoodsInfo& goods) {
  SocketSend::instance().getOrderInfo(kPayTypeMoney, goods.goodsId, kPointShopGoods, 0, goods.count, kPayRuleDefault);
}
