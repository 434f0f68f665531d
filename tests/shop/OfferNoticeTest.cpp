// The offers as the hall meets them: the server answers the point a screen
// asks for with its notice, the hall opens the offer's dialog, the player
// buys with money (to the Java payment) or diamonds (closing the offers), or
// closes it unbought and the subsidy follow-up comes on the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "hall/HallScene.h"
#include "hall/RoomLayer.h"
#include "platform/JavaStandIn.h"
#include "shop/AddPropNode.h"
#include "shop/BeanPackOffers.h"
#include "shop/CoinSaleNode.h"
#include "shop/FirstPayLayer.h"
#include "shop/LessZuanshiNode_2.h"
#include "shop/buyPropNode.h"
#include "tests/shop/ShopFixture.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/OfferResponder.h"

namespace shop_test {
namespace {

// The small room of the fake hall's list ("s746").
constexpr int kSmallRoom = 1;

class OfferNoticeTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    offers.install(server, &shop);
  }
  // The hall with its catalogue, every buy button shown and the coin and
  // task ad pools empty, so the bean "+" asks the server for its offer.
  void atHall(int allowances = 1) {
    UserData* user = UserData::getInstance();
    reachHallWithGoods();
    user->offerBuyMode = 1;
    user->packBuyMode = 1;
    user->coinSaleBuyMode = 1;
    user->adAllowances = allowances;
    // The follow-ups' dialogs are recorded.
    dialogs.record(DialogLoader::addSubsidyNode);
    dialogs.record(DialogLoader::addAdNode);
  }
  bool tapHall(const std::string& path) {
    if (!drv::tapPath(hall()->getRootNode(), path)) return false;
    run(0.5f);
    return true;
  }
  int requestInt(const std::string& name, int key) const {
    const fake::Request* request = server.last(name);
    int32_t value = -9999;
    if (request != nullptr) request->record->GetInt(static_cast<unsigned short>(key), value);
    return value;
  }
  template <typename T>
  T* shown() const {
    return drv::findByClass<T>(eng::Director::getInstance()->getRunningScene());
  }
  // The dialog of that id on screen, or null.
  DialogRoot* dialogOf(int id) const {
    std::vector<DialogRoot*> all;
    drv::findAllByClass<DialogRoot>(eng::Director::getInstance()->getRunningScene(), all);
    for (DialogRoot* dialog : all) {
      if (dialog->getDialogId() == id) return dialog;
    }
    return nullptr;
  }
  static eng::Node* layout(DialogRoot* dialog) { return dialog->getRootNode()->getChildren().front(); }
  static std::string atlas(eng::Node* root, const std::string& path) {
    return eng::ui::findChildAs<eng::ui::TextAtlas>(root, path)->getString();
  }

  fake::OfferResponder offers;
};

// How a player reaches an offer at the hall, and what the offer orders.
struct HallOffer {
  const char* what;
  int payCount;
  const char* hallButton;
  const char* quickBuyButton;  // on the room list the hall button opened, or null
  int dialogId;
  int orderPoint;
  int goodsId;
};

void PrintTo(const HallOffer& c, std::ostream* os) { *os << c.what; }

class HallOfferTest : public OfferNoticeTest, public ::testing::WithParamInterface<HallOffer> {
 protected:
  // Asks for the case's offer as a player would.
  bool ask(const HallOffer& c) {
    if (!tapHall(c.hallButton)) return false;
    if (c.quickBuyButton == nullptr) return true;
    RoomLayer* rooms = shown<RoomLayer>();
    if (rooms == nullptr || !drv::tapPath(rooms->getLayoutRoot(), c.quickBuyButton)) return false;
    run(0.5f);
    AddPropNode* quickBuy = shown<AddPropNode>();
    if (quickBuy == nullptr || !drv::tapPath(layout(quickBuy), "buyBtn")) return false;
    run(0.5f);
    return true;
  }
};

TEST_P(HallOfferTest, TheServersNoticeOpensTheOfferWhichBuysWithMoneyThenClosesOnADiamondPurchase) {
  const HallOffer& c = GetParam();
  responder.payCount = c.payCount;
  atHall();
  ASSERT_TRUE(ask(c));
  DialogRoot* offer = dialogOf(c.dialogId);
  ASSERT_NE(offer, nullptr);

  ASSERT_TRUE(drv::tapPath(layout(offer), "buyBtn"));
  ASSERT_TRUE(runUntil([&] { return javaCalls("payPlatform") == 1; }, 2.f));
  EXPECT_EQ(requestInt("c83", -432), 1);
  EXPECT_EQ(requestInt("c83", -408), c.goodsId);
  EXPECT_EQ(requestInt("c83", -661), c.orderPoint);
  EXPECT_EQ(dialogOf(c.dialogId), offer);

  ASSERT_TRUE(drv::tapPath(layout(offer), "zuanshiBuyBtn"));
  ASSERT_TRUE(runUntil([&] { return dialogOf(c.dialogId) == nullptr; }, 2.f));
  EXPECT_EQ(server.count("c107"), 1u);
  EXPECT_EQ(requestInt("c107", -408), c.goodsId);
  // Bought: nothing follows the close.
  run(0.5f);
  EXPECT_EQ(server.count("c95"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, HallOfferTest,
    ::testing::Values(HallOffer{"first charge", 0, "leftNode/saleBtn_1", nullptr, 31, 1700, 1},
                      HallOffer{"first charge, second art", 2, "leftNode/saleBtn_2", nullptr, 31, 1707, 1},
                      HallOffer{"peak pack", 0, "topRightNode/coinBg/addBtn", nullptr, 31, 1705, 2},
                      HallOffer{"bean packs", 0, "leftNode/coinSaleBtn", nullptr, 42, 2157, 1},
                      HallOffer{"card-counter pack", 0, "middleNode/threeBtn", "propBg/propBtn_1/icon", 54, 1702, 201},
                      HallOffer{"see-the-bottom-cards pack", 0, "middleNode/threeBtn", "propBg/propBtn_2/icon", 54,
                                1703, 203}),
    [](const auto& info) { return "Offer" + std::to_string(info.index); });

TEST_F(OfferNoticeTest, TheServedOffersShowTheirGoodsKindAndArt) {
  responder.payCount = 2;
  atHall();
  ASSERT_TRUE(tapHall("leftNode/saleBtn_2"));
  FirstPayLayer* gift = shown<FirstPayLayer>();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->kind(), 1707);
  EXPECT_TRUE(eng::ui::findChild(layout(gift), "title_2")->isVisible());
  // 50000 beans for 5 yuan, worth 30: six times the price.
  EXPECT_EQ(atlas(layout(gift), "goodsNode_1/AtlasLabel"), "5:;");
  EXPECT_EQ(atlas(layout(gift), "AtlasLabel_price"), "5");
  EXPECT_EQ(atlas(layout(gift), "AtlasLabel_base"), "6");
  EXPECT_EQ(atlas(layout(gift), "zuanshiBuyBtn/AtlasLabel_1"), "?@50ABC");
  ASSERT_TRUE(drv::tapPath(layout(gift), "closeBtn"));
  run(0.5f);

  // The peak pack against the reference of 100000 beans: 200000 in the pack.
  ASSERT_TRUE(tapHall("topRightNode/coinBg/addBtn"));
  PeakNode* peak = shown<PeakNode>();
  ASSERT_NE(peak, nullptr);
  EXPECT_EQ(atlas(layout(peak), "AtlasLabel_coin_1"), "20.0");
  EXPECT_EQ(atlas(layout(peak), "AtlasLabel_coin_2"), "10.0");
  EXPECT_EQ(atlas(layout(peak), "AtlasLabel_coin_3"), "10.0");
  EXPECT_EQ(atlas(layout(peak), "AtlasLabel_price"), "18");
}

// Closed unbought in the small room the player last played: the follow-up
// by the subsidy-ad digit and the times the notice allows.
struct UnboughtClose {
  const char* what;
  const char* button;  // the hall button that asks for the offer
  int dialogId;
  int allowances;
  int subsidyTimes;
  bool backKey;
  std::vector<std::string> followUps;
  size_t subsidyRequests;
};

void PrintTo(const UnboughtClose& c, std::ostream* os) { *os << c.what; }

class UnboughtCloseTest : public OfferNoticeTest, public ::testing::WithParamInterface<UnboughtClose> {};

TEST_P(UnboughtCloseTest, ClosedUnboughtTheOfferFallsBackOnTheNextFrame) {
  const UnboughtClose& c = GetParam();
  for (auto& [point, offer] : offers.offers) offer.subsidyTimes = c.subsidyTimes;
  for (auto& [point, sale] : offers.sales) sale.subsidyTimes = c.subsidyTimes;
  atHall();
  UserData::getInstance()->roomId = kSmallRoom;
  // The ad pools set after the tap: an empty coin pool lets the bean "+" ask the server.
  ASSERT_TRUE(tapHall(c.button));
  UserData::getInstance()->adAllowances = c.allowances;
  DialogRoot* offer = dialogOf(c.dialogId);
  ASSERT_NE(offer, nullptr);
  dialogs.calls.clear();
  if (c.backKey) {
    // The key's own frame runs the follow-up after the close.
    drv::pressBack();
  } else {
    ASSERT_TRUE(drv::tapPath(layout(offer), "closeBtn"));
    // Nothing during the close itself.
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{});
  }
  EXPECT_EQ(dialogOf(c.dialogId), nullptr);
  run(0.5f);
  EXPECT_EQ(dialogs.calls, c.followUps);
  EXPECT_EQ(server.count("c95"), c.subsidyRequests);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, UnboughtCloseTest,
    ::testing::Values(
        UnboughtClose{"first charge by the back key, subsidy times left", "leftNode/saleBtn_1", 31, 1111, 1, true,
                      {"addSubsidyNode()"}, 0},
        UnboughtClose{"peak pack by its close button, no subsidy ad left", "topRightNode/coinBg/addBtn", 31, 1110, 1, false,
                      // The subsidy asked for is answered with the bankrupt-help notice.
                      {"addBankruptSubsidyLayer(2, 3000, false)"}, 1},
        UnboughtClose{"bean packs by the back key, subsidy times used", "leftNode/coinSaleBtn", 42, 1111, 2, true,
                      {"addAdNode(44, false)"}, 0}),
    [](const auto& info) { return "Close" + std::to_string(info.index); });

TEST_F(OfferNoticeTest, AShortDiamondPurchaseBringsTheDiamondPackWhoseOkOrdersItAndClosesTheOffers) {
  shop.purchaseResult = 2;
  atHall();
  ASSERT_TRUE(tapHall("leftNode/saleBtn_1"));
  FirstPayLayer* gift = shown<FirstPayLayer>();
  ASSERT_NE(gift, nullptr);
  ASSERT_TRUE(drv::tapPath(layout(gift), "zuanshiBuyBtn"));
  ASSERT_TRUE(runUntil([&] { return shown<LessZuanshiNode_2>() != nullptr; }, 2.f));
  run(0.5f);
  // Not enough diamonds leaves the gift open and shows no toast.
  EXPECT_EQ(shown<FirstPayLayer>(), gift);
  EXPECT_EQ(drv::readScreen().toast, "");
  LessZuanshiNode_2* pack = shown<LessZuanshiNode_2>();
  EXPECT_EQ(atlas(layout(pack), "AtlasLabel_1"), "6");
  EXPECT_EQ(atlas(layout(pack), "AtlasLabel_2"), "60");

  ASSERT_TRUE(drv::tapPath(layout(pack), "okBtn"));
  EXPECT_EQ(shown<LessZuanshiNode_2>(), nullptr);
  EXPECT_EQ(shown<FirstPayLayer>(), nullptr);
  ASSERT_TRUE(runUntil([&] { return javaCalls("payPlatform") == 1; }, 2.f));
  EXPECT_EQ(server.count("c83"), 1u);
  EXPECT_EQ(requestInt("c83", -408), 601);
  EXPECT_EQ(requestInt("c83", -661), 2116);
  EXPECT_EQ(requestInt("c83", -659), 0);
  EXPECT_EQ(requestInt("c83", -439), 1);
  EXPECT_EQ(requestInt("c83", -449), 1016);
  EXPECT_EQ(requestInt("c83", -202), -2);
}

}  // namespace
}  // namespace shop_test
