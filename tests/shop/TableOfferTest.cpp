// The offers as a player meets them at a three-player table: the server
// answers the table's buttons with their offers or pushes one at the game's
// end, the table opens them at once or keeps them for the game over, and
// they are bought, or closed unbought with the subsidy follow-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "hall/HallDialogs.h"
#include "shop/BeanPackOffers.h"
#include "shop/FirstPayLayer.h"
#include "shop/LessZuanshiNode_2.h"
#include "shop/ShopDialogs.h"
#include "shop/buyPropNode.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/TableDialogs.h"
#include "tests/table/scenes/ThreeTableFixture.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/OfferResponder.h"
#include "tools/fakeserver/ShopResponder.h"

namespace three_test {
namespace {

// The game-over first-charge gift.
constexpr int kKindGameOverFirstPay = 2225;

class TableOfferTest : public ThreeTableFixture {
 protected:
  void SetUp() override {
    ThreeTableFixture::SetUp();
    shop.install(server, responder);
    offers.install(server, &shop);
    realDialogs = [] {
      installHallDialogs();
      installTableDialogs();
      installShopDialogs();
    };
  }
  // Seated in the small classic room with every buy button shown, no card
  // counter and no card-counter ad left.
  void seat() {
    enterRoom(kClassicRoom);
    UserData* user = UserData::getInstance();
    user->offerBuyMode = 1;
    user->packBuyMode = 1;
    user->adAllowances2 = 1425;
    user->cardCounterGames = 0;
    dialogs.record(DialogLoader::addSubsidyNode);
    dialogs.record(DialogLoader::addAdNode);
  }
  // Taps a button of the table's scene layout, or of its bottom layout.
  bool tapTable(const std::string& path, bool bottom = false) {
    if (!drv::tapPath(bottom ? scene()->getBottomNode() : scene()->getRootNode(), path)) return false;
    run(0.5f);
    return true;
  }
  // The round played out by trustee, to the game-over panel.
  void playOutByTrustee() {
    ASSERT_TRUE(runUntil([this] { return clientHand().size() == 17u; }, 5.f));
    ASSERT_TRUE(tapTable("topRightNode/tuoguanBtn"));
    ASSERT_TRUE(playRound(nullptr));
  }
  template <typename T>
  T* shown() const {
    return drv::findByClass<T>(eng::Director::getInstance()->getRunningScene());
  }
  static eng::Node* layout(DialogRoot* dialog) { return dialog->getRootNode()->getChildren().front(); }
  static std::string atlas(eng::Node* root, const std::string& path) {
    return eng::ui::findChildAs<eng::ui::TextAtlas>(root, path)->getString();
  }
  int requestInt(const std::string& name, int key) const {
    const fake::Request* request = server.last(name);
    int32_t value = -9999;
    if (request != nullptr) request->record->GetInt(static_cast<unsigned short>(key), value);
    return value;
  }

  fake::ShopResponder shop;
  fake::OfferResponder offers;
};

TEST_F(TableOfferTest, TheCardCounterButtonBringsThePropPackBoughtWithMoneyAndClosedByADiamondPurchase) {
  seat();
  ASSERT_TRUE(tapTable("bottomRightNode/jipaiqiBtn", true));
  EXPECT_EQ(requestInt("m76", -661), 107);
  buyPropNode* pack = shown<buyPropNode>();
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->kind(), 1702);
  EXPECT_EQ(atlas(layout(pack), "AtlasLabel_3"), "7:;");
  EXPECT_EQ(atlas(layout(pack), "AtlasLabel_2"), "3:;");

  ASSERT_TRUE(drv::tapPath(layout(pack), "buyBtn"));
  ASSERT_TRUE(runUntil([&] { return javaCalls("payPlatform") == 1; }, 2.f));
  EXPECT_EQ(requestInt("c83", -408), 201);
  EXPECT_EQ(requestInt("c83", -661), 1702);
  ASSERT_TRUE(drv::tapPath(layout(pack), "zuanshiBuyBtn"));
  ASSERT_TRUE(runUntil([&] { return shown<buyPropNode>() == nullptr; }, 2.f));
  EXPECT_EQ(requestInt("c107", -408), 201);
}

TEST_F(TableOfferTest, TheBeansPlusOfferWaitsForTheGameOverAndClosedUnboughtAsksForTheSubsidy) {
  seat();
  UserData::getInstance()->adAllowances = 1110;
  ASSERT_TRUE(tapTable("bottomLeftNode/coinBg/addBtn", true));
  EXPECT_EQ(requestInt("m76", -661), 114);
  EXPECT_EQ(requestInt("m76", -194), kClassicRoom);
  EXPECT_TRUE(scene()->isOfferPending());
  EXPECT_EQ(shown<ReturnCoinNode>(), nullptr);

  playOutByTrustee();
  ASSERT_TRUE(runUntil([&] { return shown<ReturnCoinNode>() != nullptr; }, 5.f));
  run(0.5f);
  ReturnCoinNode* pack = shown<ReturnCoinNode>();
  EXPECT_EQ(atlas(layout(pack), "AtlasLabel_coin_1"), "20");
  EXPECT_EQ(atlas(layout(pack), "AtlasLabel_price"), "18");
  // The kept offer holds the automatic play again back.
  EXPECT_TRUE(scene()->isNoticeUp());
  const size_t subsidies = server.count("c95");
  ASSERT_TRUE(drv::tapPath(layout(pack), "closeBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c95") == subsidies + 1; }, 1.f));
  EXPECT_EQ(shown<ReturnCoinNode>(), nullptr);
}

TEST_F(TableOfferTest, AGiftPushedAtTheGameOverShowsThenAndAShortDiamondPurchaseBringsTheDiamondPack) {
  fake::RecommendedOffer gift = offers.offers.at(2125);
  gift.kind = kKindGameOverFirstPay;
  server.addCue({"gameOver", 1, nlohmann::json::array({fake::OfferResponder::step(gift)})});
  shop.purchaseResult = 2;
  seat();
  UserData::getInstance()->adAllowances = 1111;
  playOutByTrustee();
  ASSERT_TRUE(runUntil([&] { return shown<FirstPayLayer>() != nullptr; }, 5.f));
  run(0.5f);
  FirstPayLayer* shownGift = shown<FirstPayLayer>();
  EXPECT_EQ(shownGift->kind(), kKindGameOverFirstPay);
  EXPECT_TRUE(eng::ui::findChild(layout(shownGift), "title_1")->isVisible());

  ASSERT_TRUE(drv::tapPath(layout(shownGift), "zuanshiBuyBtn"));
  ASSERT_TRUE(runUntil([&] { return shown<LessZuanshiNode_2>() != nullptr; }, 2.f));
  EXPECT_EQ(shown<FirstPayLayer>(), shownGift);
  // The back key closes the diamond pack, then the gift; a gift pressed to
  // buy has no follow-up.
  drv::pressBack();
  EXPECT_EQ(shown<LessZuanshiNode_2>(), nullptr);
  EXPECT_EQ(shown<FirstPayLayer>(), shownGift);
  dialogs.calls.clear();
  drv::pressBack();
  run(0.5f);
  EXPECT_EQ(shown<FirstPayLayer>(), nullptr);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{});
  EXPECT_EQ(server.count("c83"), 0u);
}

}  // namespace
}  // namespace three_test
