// The store as a player uses it from the hall, against the fake game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/ui/DialogManager.h"
#include "app/state/ShopData.h"
#include "app/ui/ShopEvents.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/UserData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "hall/HallScene.h"
#include "platform/JavaStandIn.h"
#include "shop/CoinSaleShopNode.h"
#include "shop/ShopCoinList.h"
#include "shop/ShopLayer.h"
#include "shop/ShopPropList.h"
#include "screens/ShopThemeList.h"
#include "screens/ShopThemePreviewLayer.h"
#include "tests/shop/ShopFixture.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/OfferResponder.h"

namespace shop_test {
namespace {

int requestInt(const fake::Request* request, int k) {
  int32_t value = -12345;
  if (request != nullptr) request->record->GetInt(static_cast<unsigned short>(k), value);
  return value;
}

class ShopEndToEndTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    offers.install(server, &shop);
  }
  // Opens the store with the hall's store button.
  ShopLayer* openStore() {
    if (!drv::tapPath(hall()->getRootNode(), "bottomLeftNode/storeBtn")) return nullptr;
    run(0.5f);
    return store();
  }
  bool shown(const char* path) {
    eng::Node* node = drv::findNode(store()->getLayoutRoot(), path);
    return node != nullptr && node->isVisible();
  }
  ShopThemePreviewLayer* preview() const {
    return drv::findByClass<ShopThemePreviewLayer>(eng::Director::getInstance()->getRunningScene());
  }
  eng::Node* panel(const std::string& path) const {
    return drv::findNode(store()->getSalePanel()->getLayoutRoot(), path);
  }
  std::string panelAtlas(const std::string& path) const {
    auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(panel(path));
    return atlas != nullptr ? atlas->getString() : "<none>";
  }
  bool tapPanel(const std::string& path) {
    if (!drv::tapPath(store()->getSalePanel()->getLayoutRoot(), path)) return false;
    run(0.1f);
    return true;
  }

  // Answers the panel's offer request (2158): two packs of the catalogue's
  // bean goods 1 and 2.
  fake::OfferResponder offers;
};

TEST_F(ShopEndToEndTest, TheStoreOpensOnEveryTab) {
  reachHallWithGoods();
  UserData::getInstance()->adAllowances = 1112;
  ShopLayer* layer = openStore();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(dialogShown(ShopLayer::kDialogId));
  EXPECT_EQ(layer->getCurrentTab(), kShopTabCoinSale);
  EXPECT_TRUE(layer->getSalePanel()->isVisible());
  ASSERT_TRUE(runUntil([&] { return layer->getSalePanel()->hasPacks(); }, 2.f));
  EXPECT_EQ(panelAtlas("FileNode_1/AtlasLabel_coin"), "5");
  EXPECT_EQ(panelAtlas("FileNode_2/AtlasLabel_coin"), "20");
  EXPECT_FALSE(shown("contentBg"));

  ASSERT_TRUE(tapStore("bg_1/zuanshiBtn"));
  EXPECT_EQ(layer->getCurrentTab(), kShopTabDiamond);
  EXPECT_FALSE(layer->getSalePanel()->isVisible());
  EXPECT_TRUE(layer->getDiamondList()->isVisible());
  EXPECT_EQ(layer->getDiamondList()->getGoods().size(), 2u);
  EXPECT_EQ(layer->getDiamondList()->itemCellsOfRow(0).size(), 2u);
  EXPECT_FALSE(shown("leftBg"));

  ASSERT_TRUE(tapStore("bg_1/coinBtn"));
  EXPECT_TRUE(layer->getCoinList()->isVisible());
  EXPECT_FALSE(layer->getDiamondList()->isVisible());
  // The ad goods and the two bean packs.
  ASSERT_EQ(layer->getCoinList()->getGoods().size(), 3u);
  EXPECT_EQ(layer->getCoinList()->getGoods()[0].moneyPrice, 0.f);

  ASSERT_TRUE(tapStore("bg_1/propBtn"));
  EXPECT_TRUE(layer->getPropList()->isVisible());
  EXPECT_TRUE(shown("leftBg"));
  EXPECT_EQ(layer->getPropList()->getGroups().count(), 2);  // card counter, see-the-bottom-cards
  ASSERT_EQ(g_shopPropListData.size(), 2u);
  EXPECT_EQ(layer->getSelectIndex(), 1);  // the group opens on its second goods

  ASSERT_TRUE(tapStore("bg_1/skinBtn"));
  EXPECT_TRUE(shown("themeNode"));
  EXPECT_FALSE(shown("leftBg"));
  EXPECT_FALSE(layer->getPropList()->isVisible());
  ASSERT_TRUE(runUntil([&] { return layer->getThemeList()->getGroups().count() == 3; }, 2.f));
  EXPECT_EQ(server.count("c90"), 1u);
  EXPECT_TRUE(layer->getThemeList()->isVisible());

  // The back button closes it; the hall is back with nothing on it.
  ASSERT_TRUE(tapStore("title/backBtn"));
  EXPECT_EQ(store(), nullptr);
  EXPECT_FALSE(dialogShown(ShopLayer::kDialogId));
  // So does the back key, and the hall stays.
  ASSERT_NE(openStore(), nullptr);
  drv::pressBack();
  run(0.2f);
  EXPECT_EQ(store(), nullptr);
  EXPECT_NE(hall(), nullptr);
}

TEST_F(ShopEndToEndTest, TheSalePanelShowsTheStoresOfferAndSellsItsPacks) {
  reachHallWithGoods();
  ShopLayer* layer = openStore();
  ASSERT_NE(layer, nullptr);
  // Entering, the panel asks for the offer of its own point.
  ASSERT_TRUE(runUntil([&] { return layer->getSalePanel()->hasPacks(); }, 2.f));
  std::vector<std::pair<int, int>> asked;
  for (const fake::Request& r : server.requests()) {
    if (r.name == "m76") asked.emplace_back(requestInt(&r, -661), requestInt(&r, -194));
  }
  EXPECT_NE(std::find(asked.begin(), asked.end(), std::pair{2158, 0}), asked.end());
  // Two packs: both rows 145 to the right of their places, prices in
  // diamonds, the second with its bonus.
  EXPECT_FLOAT_EQ(panel("FileNode_1")->getPositionX(), -300.f + 145.f);
  EXPECT_FLOAT_EQ(panel("FileNode_2")->getPositionX(), 145.f);
  EXPECT_FALSE(panel("FileNode_3")->isVisible());
  EXPECT_EQ(panelAtlas("FileNode_1/AtlasLabel_newPrice"), "50");
  EXPECT_EQ(panelAtlas("FileNode_1/AtlasLabel_oldPrice"), "100");
  EXPECT_EQ(panelAtlas("FileNode_1/AtlasLabel_discount"), "5.0");
  EXPECT_EQ(panelAtlas("FileNode_1/AtlasLabel_buyTime"), "1");
  EXPECT_FALSE(panel("FileNode_1/circleBg")->isVisible());
  EXPECT_EQ(panelAtlas("FileNode_2/AtlasLabel_newPrice"), "180");
  EXPECT_EQ(panelAtlas("FileNode_2/AtlasLabel_oldPrice"), "300");
  EXPECT_EQ(panelAtlas("FileNode_2/AtlasLabel_discount"), "6.0");
  EXPECT_EQ(dynamic_cast<eng::ui::Text*>(panel("FileNode_2/circleBg/textNumber"))->getString(), "*2");
  EXPECT_TRUE(panel("FileNode_1/gou")->isVisible());
  EXPECT_FALSE(panel("FileNode_2/gou")->isVisible());
  EXPECT_EQ(panelAtlas("buyBtn/AtlasLabel_1"), "5:;<=>");
  EXPECT_EQ(panelAtlas("zuanshiBuyBtn/AtlasLabel_1"), "?@50ABC");

  // The second pack chosen, then bought with money: its order, then the payment.
  ASSERT_TRUE(tapPanel("FileNode_2/bg"));
  EXPECT_EQ(layer->getSalePanel()->selected(), 1);
  EXPECT_TRUE(panel("FileNode_2/gou")->isVisible());
  EXPECT_FALSE(panel("FileNode_1/gou")->isVisible());
  EXPECT_FLOAT_EQ(panel("FileNode_2")->getPositionX(), 145.f);  // a redraw moves no row
  EXPECT_EQ(panelAtlas("buyBtn/AtlasLabel_1"), "18:;<=>");
  EXPECT_EQ(panelAtlas("zuanshiBuyBtn/AtlasLabel_1"), "?@180ABC");
  ASSERT_TRUE(tapPanel("buyBtn"));
  ASSERT_TRUE(runUntil([&] { return javaCalls("payPlatform") == 1; }, 2.f));
  const fake::Request* order = server.last("c83");
  EXPECT_EQ(requestInt(order, -432), 1);
  EXPECT_EQ(requestInt(order, -408), 2);
  EXPECT_EQ(requestInt(order, -661), 2158);
  EXPECT_EQ(requestInt(order, -659), 101);
  EXPECT_EQ(requestInt(order, -439), 12);
  EXPECT_EQ(requestInt(order, -202), 1);
  EXPECT_EQ(plat::JavaStandIn::getInstance().callsTo("payPlatform")[0].args[3].asInt(), 1800);

  // With diamonds, tapped twice before the answer: one purchase.
  ASSERT_TRUE(drv::tapPath(layer->getSalePanel()->getLayoutRoot(), "zuanshiBuyBtn"));
  ASSERT_TRUE(drv::tapPath(layer->getSalePanel()->getLayoutRoot(), "zuanshiBuyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c107") == 1; }, 2.f));
  run(0.5f);
  EXPECT_EQ(server.count("c107"), 1u);
  EXPECT_EQ(requestInt(server.last("c107"), -408), 2);
  EXPECT_EQ(requestInt(server.last("c107"), -439), 12);
  // Answered, the next tap buys again.
  ASSERT_TRUE(tapPanel("zuanshiBuyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c107") == 2; }, 2.f));
}

TEST_F(ShopEndToEndTest, TheSalePanelSellsForDiamondsOnlyGoodsTheCatalogueLists) {
  offers.sales[2158].packs.front().goodsId = 999;
  offers.sales[2158].packs.resize(1);
  reachHallWithGoods();
  ShopLayer* layer = openStore();
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(runUntil([&] { return layer->getSalePanel()->hasPacks(); }, 2.f));
  // One pack, 300 to the right; the buttons keep their laid-out prices.
  EXPECT_FLOAT_EQ(panel("FileNode_1")->getPositionX(), 0.f);
  EXPECT_FALSE(panel("FileNode_2")->isVisible());
  EXPECT_EQ(panelAtlas("zuanshiBuyBtn/AtlasLabel_1"), "0");
  ASSERT_TRUE(tapPanel("zuanshiBuyBtn"));
  run(0.5f);
  EXPECT_EQ(server.count("c107"), 0u);
  // Money still orders it; the server decides.
  ASSERT_TRUE(tapPanel("buyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c83") == 1; }, 2.f));
  EXPECT_EQ(requestInt(server.last("c83"), -408), 999);
}

TEST_F(ShopEndToEndTest, APropBoughtWithDiamondsClosesTheOffers) {
  reachHallWithGoods();
  UserData::getInstance()->diamonds = 100;
  int closings = 0;
  eng::NotificationCenter::getInstance().addObserver(this, [&](void*) { ++closings; }, kEventCloseBuyNode);
  ShopLayer* layer = openStore();
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(tapStore("bg_1/propBtn"));
  // The second card counter: 30 days for 100 diamonds; a double tap spends once.
  ASSERT_TRUE(drv::tapPath(layer->getLayoutRoot(), "leftBg/buyBtn"));
  ASSERT_TRUE(drv::tapPath(layer->getLayoutRoot(), "leftBg/buyBtn"));
  ASSERT_TRUE(runUntil([&] { return closings == 1; }, 2.f));
  const fake::Request* purchase = server.last("c107");
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(server.count("c107"), 1u);
  EXPECT_EQ(requestInt(purchase, -408), 202);
  EXPECT_EQ(requestInt(purchase, -439), 1);
  EXPECT_EQ(store(), layer);  // the store stays open

  // A refused purchase toasts and closes nothing.
  shop.purchaseResult = 3;
  ASSERT_TRUE(tapStore("leftBg/buyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c107") == 2; }, 2.f));
  run(0.3f);
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(drv::readScreen().toast, kToastDiamondPurchaseFailed);
  // Too few diamonds on the server's side: nothing is shown.
  run(2.f);
  shop.purchaseResult = 2;
  ASSERT_TRUE(tapStore("leftBg/buyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c107") == 3; }, 2.f));
  run(0.3f);
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(drv::readScreen().toast, "");
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(ShopEndToEndTest, DiamondsBoughtWithMoneyReachTheJavaPayment) {
  reachHallWithGoods();
  ShopLayer* layer = openStore();
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(tapStore("bg_1/zuanshiBtn"));
  // The second pack of the first row: 330 diamonds for 30 yuan.
  eng::TableView* table = layer->getDiamondList()->getTableView();
  std::vector<eng::Node*> cells = layer->getDiamondList()->itemCellsOfRow(0);
  ASSERT_EQ(cells.size(), 2u);
  auto* cell = dynamic_cast<ShopCoinCell*>(cells[1]);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(drv::tapPath(cell->getLayoutRoot(), "buyBtn"));
  ASSERT_TRUE(runUntil([&] { return javaCalls("payPlatform") == 1; }, 2.f));
  const fake::Request* order = server.last("c83");
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(requestInt(order, -432), 1);    // money
  EXPECT_EQ(requestInt(order, -408), 602);
  EXPECT_EQ(requestInt(order, -661), 100);  // the store's point
  EXPECT_EQ(requestInt(order, -659), 0);
  EXPECT_EQ(requestInt(order, -439), 1);
  EXPECT_EQ(requestInt(order, -202), -2);
  const auto pay = plat::JavaStandIn::getInstance().callsTo("payPlatform");
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_EQ(pay[0].args, (plat::JavaArgs{"order-1", "330钻石", "", 3000, 0}));
  (void)table;

  // A failed order toasts and pays nothing.
  shop.orderResult = 1;
  run(2.5f);  // past the order guard
  ASSERT_TRUE(drv::tapPath(cell->getLayoutRoot(), "buyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c83") == 2; }, 2.f));
  run(0.3f);
  EXPECT_EQ(javaCalls("payPlatform"), 1u);
  EXPECT_EQ(drv::readScreen().toast, kToastOrderFailed);
}

TEST_F(ShopEndToEndTest, AThemeIsPreviewedBrowsedAndBought) {
  reachHallWithGoods();
  UserData::getInstance()->diamonds = 1000;
  ShopLayer* layer = openStore();
  ASSERT_NE(layer, nullptr);
  ASSERT_TRUE(tapStore("bg_1/skinBtn"));
  ASSERT_TRUE(runUntil([&] { return layer->getThemeList()->getGroups().count() == 3; }, 2.f));
  // The second theme of the grid: 5001 in two durations.
  std::vector<eng::Node*> cells = layer->getThemeList()->itemCellsOfRow(0);
  ASSERT_EQ(cells.size(), 3u);
  ASSERT_TRUE(drv::tapPath(cells[1], "storeCellSkinNode/icon"));
  run(0.5f);
  ShopThemePreviewLayer* shownPreview = preview();
  ASSERT_NE(shownPreview, nullptr);
  EXPECT_TRUE(dialogShown(ShopThemePreviewLayer::kDialogId));
  ASSERT_EQ(g_shopPropListData.size(), 2u);
  EXPECT_EQ(g_shopPropListData[0].propId, 5001);
  EXPECT_EQ(shownPreview->getGroupIndex(), 1);
  EXPECT_EQ(shownPreview->getOptionIndex(), 1);
  auto* bg = eng::ui::findChildAs<eng::ui::ImageView>(shownPreview->getLayoutRoot(), "bg");
  EXPECT_NE(bg->getChildByName(kSkeletonNodeName), nullptr);  // theme 5001's animation

  // To the left: the default theme, a still picture.
  ASSERT_TRUE(drv::tapPath(shownPreview->getLayoutRoot(), "Button_left"));
  EXPECT_EQ(shownPreview->getGroupIndex(), 0);
  EXPECT_EQ(g_shopPropListData[0].propId, 5000);
  EXPECT_EQ(bg->getChildByName(kSkeletonNodeName), nullptr);
  EXPECT_EQ(bg->getPicture(), "common/propIcon/bg_5000/bg.jpg");
  // Twice to the right: the VIP theme sends to the VIP dialog.
  ASSERT_TRUE(drv::tapPath(shownPreview->getLayoutRoot(), "Button_right"));
  ASSERT_TRUE(drv::tapPath(shownPreview->getLayoutRoot(), "Button_right"));
  EXPECT_EQ(g_shopPropListData[0].propId, 5005);
  dialogs.calls.clear();
  ASSERT_TRUE(drv::tapPath(shownPreview->getLayoutRoot(), "priceBg/buyBtn"));
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"addVipNode()"}));
  EXPECT_EQ(server.count("c107"), 0u);
  // Back to 5001: its permanent option is bought.
  ASSERT_TRUE(drv::tapPath(shownPreview->getLayoutRoot(), "Button_left"));
  ASSERT_TRUE(drv::tapPath(shownPreview->getLayoutRoot(), "priceBg/selectBtn_2"));
  ASSERT_TRUE(drv::tapPath(shownPreview->getLayoutRoot(), "priceBg/buyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c107") == 1; }, 2.f));
  EXPECT_EQ(requestInt(server.last("c107"), -408), 502);
  run(0.3f);
  EXPECT_EQ(preview(), shownPreview);  // a purchase leaves it open

  ASSERT_TRUE(drv::tapPath(shownPreview->getLayoutRoot(), "closeBtn"));
  run(0.1f);
  EXPECT_EQ(preview(), nullptr);
  EXPECT_EQ(store(), layer);
}

}  // namespace
}  // namespace shop_test
