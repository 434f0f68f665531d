// The exchange offers: the advertisement items, item groups and the checks of
// the exchange request that stop before anything is sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "exchange/ExchangeItem.h"
#include "screens/ShopBuying.h"
#include "platform/JavaStandIn.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/UiTest.h"
#include "tools/driver/Driver.h"

namespace {

// Order and duplicates are kept, so comparing the result with a literal list checks the sequence
// of the items as well as their presence.
std::vector<int> ids(const std::vector<ExchangeItemData>& items) {
  std::vector<int> out;
  for (const ExchangeItemData& item : items) out.push_back(item.exchangeId);
  return out;
}

// The prop id doubles as the exchange id, and the cost is fixed at 10 of currency 1014. Tests that
// go through the balance check need at least 10 tickets.
ExchangeItemData offer(int propId, int count = 1) { return {propId, propId, count, 1014, 10}; }

class ExchangeItemTest : public eng::test::UiTest {
 protected:
  // g_isAtHall is a global that tests change to 2, so each test starts by setting it back to 1.
  // The fail notice is recorded as a call string and does not open.
  void SetUp() override {
    UiTest::SetUp();
    g_isAtHall = 1;
    dialogs.record(DialogLoader::addExchangeFailNode);
  }
  // Reads the first argument of each recorded showNativeStatic call, in call order. The calls add
  // up over the test, so later expectations include the earlier ones.
  std::vector<int> adKinds() const {
    std::vector<int> kinds;
    for (const plat::JavaCall& call : plat::JavaStandIn::getInstance().callsTo("showNativeStatic")) {
      kinds.push_back(call.args.at(0).asInt());
    }
    return kinds;
  }
  eng::test::DialogRecorder dialogs;
};

// The ten-thousands digit lists the card counter and the thousands digit the bottom cards: 11425
// has both, 1425 only the second, 9999 has no fifth digit. A negative number lists nothing.
TEST_F(ExchangeItemTest, AdvertisementItemsFollowTheirAllowanceDigits) {
  const struct {
    int allowances2;
    std::vector<int> items;
  } cases[] = {
      {11425, {kExchangeIdAdCardCounter, kExchangeIdAdSeeBottomCards}},
      {1425, {kExchangeIdAdSeeBottomCards}},
      {10000, {kExchangeIdAdCardCounter}},
      {9999, {kExchangeIdAdSeeBottomCards}},
      {0, {}},
      {-1425, {}},
  };
  for (const auto& c : cases) {
    UserData::getInstance()->adAllowances2 = c.allowances2;
    EXPECT_EQ(ids(adExchangeItems()), c.items) << c.allowances2;
  }
  // The day count of the item comes from adCardCounterDays, so 7 must turn up as its third value.
  UserData::getInstance()->adCardCounterDays = 7;
  UserData::getInstance()->adAllowances2 = 10000;
  const ExchangeItemData expected{kExchangeIdAdCardCounter, 1011, 7, 1014, 0};
  EXPECT_EQ(adExchangeItems().front(), expected);
}

// Only neighbours with the same prop join. The last 5200 comes after 5201 and forms its own group,
// giving 2, 1, 1 and not 3, 1.
TEST_F(ExchangeItemTest, GroupsAreRunsOfOnePropInListOrder) {
  const std::vector<ExchangeItemData> list = {offer(5200), offer(5200, 2), offer(5201), offer(5200, 3)};
  EXPECT_EQ(itemGroupSizes(list), std::vector<int>({2, 1, 1}));
  EXPECT_EQ(firstItemGroup(list).size(), 2u);
  EXPECT_TRUE(itemGroupSizes({}).empty());
  EXPECT_TRUE(firstItemGroup({}).empty());
}

TEST_F(ExchangeItemTest, AdvertisementItemAsksForItsAdvertisementWhereThePlayerIs) {
  const ExchangeItemData counter{kExchangeIdAdCardCounter, 1011, 10, 1014, 0};
  const ExchangeItemData bottom{kExchangeIdAdSeeBottomCards, 1013, 10, 1014, 0};
  startItemExchange(counter);
  startItemExchange(bottom);
  g_isAtHall = 2;
  startItemExchange(counter);
  startItemExchange(bottom);
  EXPECT_EQ(adKinds(), std::vector<int>({8, 9, 18, 19}));
  // Used up: nothing at all, not even the notice.
  UserData::getInstance()->adAllowances2 = 425;
  startItemExchange(counter);
  startItemExchange(bottom);
  EXPECT_EQ(adKinds().size(), 4u);
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(ExchangeItemTest, TooLowABalanceOpensTheNoticeOfItsCurrency) {
  // Each balance is one below its cost, 99 against 100 and 4999 against 5000. The notice is passed
  // the currency id of the offer, 1014 for tickets and 0 for beans.
  UserData::getInstance()->tickets = 99;
  UserData::getInstance()->beans = 4999;
  startItemExchange({5, 0, 50000, 1014, 100});
  startItemExchange({6, 4001, 1, 0, 5000});
  EXPECT_EQ(dialogs.calls, std::vector<std::string>({"addExchangeFailNode(1014)", "addExchangeFailNode(0)"}));
}

TEST_F(ExchangeItemTest, OwnedDressUpItemsShowTheToast) {
  // Ten tickets exactly cover the offers, so a low balance cannot be what stops them. Prop 5001 is
  // held with g_yongjiuTime, while for 5401 a held time of 1 is already enough.
  UserData::getInstance()->tickets = 10;
  auto& props = UserPropData::getInstance()->props;
  props[5001] = {5001, g_yongjiuTime};
  props[5401] = {5401, 1};
  startItemExchange(offer(5001));
  EXPECT_EQ(toastText(), kToastOwned);
  // Two seconds let the first toast disappear. Without the wait the second check could pass on the
  // text left by the first.
  drv::advance(2.f);
  EXPECT_EQ(toastText(), "");
  startItemExchange(offer(5401));
  EXPECT_EQ(toastText(), kToastOwned);
  EXPECT_TRUE(dialogs.calls.empty());
}

}  // namespace
