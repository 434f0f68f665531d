// The store's pages, detail panel, buying rules and red point, on the
// launched client with the fake server's store side.
#include <gtest/gtest.h>

#include "app/ui/DialogLoader.h"
#include "app/state/LocalStore.h"
#include "app/state/ShopData.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/ShopEvents.h"
#include "engine/core/NotificationCenter.h"
#include "net/proto/IDataX.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "platform/JavaStandIn.h"
#include "shop/CoinSaleShopNode.h"
#include "shop/ShopCoinList.h"
#include "shop/ShopLayer.h"
#include "shop/ShopPropList.h"
#include "screens/ShopThemeList.h"
#include "tests/shop/ShopFixture.h"
#include "tools/driver/Driver.h"

namespace shop_test {
namespace {

// Builds one goods as the fake server sells it. The tests rely on where it lands: type 60 with
// prop 1016 goes to the diamonds list, type 0 with prop 0 to the coins list, and type 20 with prop
// 1013 to the props.
fake::ShopGoods goods(int id, int prop, int type, int amount, float money, float diamonds) {
  fake::ShopGoods g;
  g.goodsId = id;
  g.propId = prop;
  g.type = type;
  g.amount = amount;
  g.moneyPrice = money;
  g.diamondPrice = diamonds;
  return g;
}

// Adds shortcuts for reading the open store. They look it up again on each call and use it without
// a null check, so a test must check the result of open() before calling them.
class ShopLayerTest : public ShopFixture {
 protected:
  // Needs the hall reached first. The 0.3 seconds let the store enter the scene and draw its tab;
  // the result is null if it did not open.
  ShopLayer* open(int tab) {
    DialogLoader::addShopLayer(tab);
    run(0.3f);
    return store();
  }
  eng::Node* node(const std::string& path) { return drv::findNode(store()->getLayoutRoot(), path); }
  // A missing node counts as not shown, so a check that something is hidden also passes when the
  // path names nothing.
  bool shown(const std::string& path) {
    eng::Node* n = node(path);
    return n != nullptr && n->isVisible();
  }
  // A missing node, or one that is no atlas label, gives a text no label holds, so a wrong path
  // ends as a failed comparison and not as a null access.
  std::string atlas(const std::string& path) {
    auto* a = dynamic_cast<eng::ui::TextAtlas*>(node(path));
    return a != nullptr ? a->getString() : "<none>";
  }
  // The kinds of the ads asked of the Java part.
  std::vector<int> adKinds() {
    std::vector<int> kinds;
    for (const auto& c : plat::JavaStandIn::getInstance().callsTo("showNativeStatic")) {
      kinds.push_back(c.args.at(0).asInt());
    }
    return kinds;
  }
  // Goes to a skins sub-tab (4..8).
  void subTab(int tab) {
    // The skins button comes first because the sub-tab buttons sit on the page it opens. A failed
    // assertion leaves only this helper, not the calling test.
    ASSERT_TRUE(tapStore("bg_1/skinBtn"));
    // The themes page itself needs no second tap. The buttons count from 1, so sub-tab 5 is
    // Button_2.
    if (tab > kShopTabSkin) {
      ASSERT_TRUE(tapStore("themeNode/Button_" + std::to_string(tab - 3)));
    }
  }
};

// Checks which tab is drawn as chosen, and which touches redraw a page or move to another one.
TEST_F(ShopLayerTest, OpeningOnATabDrawsTheSalePanelFirstAndTheShownTabIsNotRedrawn) {
  reachHallWithGoods();
  ShopLayer* layer = open(kShopTabDiamond);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getCurrentTab(), kShopTabDiamond);
  // The sale panel exists although another tab was asked for, and must be hidden by the time that
  // tab is up.
  EXPECT_FALSE(layer->getSalePanel()->isVisible());
  auto* tab = dynamic_cast<eng::ui::Button*>(node("bg_1/zuanshiBtn"));
  EXPECT_EQ(tab->getNormalPicture(), "hallScene/storeNode/zuanshiBtn_1.png");
  // The chosen tab's button has its own picture and is larger, 208 by 83, where the others stay at
  // 171 by 64.
  EXPECT_EQ(tab->getContentSize(), eng::Size(208.f, 83.f));
  EXPECT_EQ(dynamic_cast<eng::ui::Button*>(node("bg_1/coinSaleBtn"))->getContentSize(), eng::Size(171.f, 64.f));
  // Touching the shown tab changes nothing.
  layer->getDiamondList()->clearData();
  // The list was emptied by hand, so a redraw would show itself by filling it again.
  ASSERT_TRUE(tapStore("bg_1/zuanshiBtn"));
  EXPECT_TRUE(layer->getDiamondList()->getGoods().empty());
  // On a skins sub-tab the skins button goes back to the themes; a sub-tab redraws itself.
  subTab(kShopSubTabPoke);
  EXPECT_EQ(layer->getCurrentTab(), kShopSubTabPoke);
  EXPECT_TRUE(shown("leftBg"));
  // The detail panel belongs to the sub-tabs: it is up here and gone again once the themes page is
  // back.
  EXPECT_FLOAT_EQ(node("leftBg")->getPositionY(), 305.f);
  ASSERT_TRUE(tapStore("themeNode/Button_2"));
  EXPECT_EQ(layer->getCurrentTab(), kShopSubTabPoke);
  ASSERT_TRUE(tapStore("bg_1/skinBtn"));
  EXPECT_EQ(layer->getCurrentTab(), kShopTabSkin);
  EXPECT_FALSE(shown("leftBg"));
  // An unknown tab leaves the store as it is.
  layer->showTabPage(9);
  EXPECT_EQ(layer->getCurrentTab(), kShopTabSkin);
}

// The value in the note picks the tab that clears it. With 0 the sale page clears it on opening;
// with 3 it survives the sale page and the diamonds page, and goes when the coins page is shown.
TEST_F(ShopLayerTest, TheStoreRedNoteIsClearedByTheTabItNames) {
  reachHallWithGoods();
  const struct {
    int value;
    int clearingTab;  // the first tab shown that clears it
  } cases[] = {{0, kShopTabCoinSale}, {3, kShopTabCoin}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // A reference into the user's data, so the checks below see what the store writes there.
    RedNote& note = UserData::getInstance()->redNotes[3];
    note = RedNote{1, c.value, 0};
    // The case before leaves 1 under this key. Without the reset, the later check that the click
    // was saved would pass on that old value.
    setDataToLocal("rednote_clicked_3", 0);
    ShopLayer* layer = open(kShopTabCoinSale);
    ASSERT_NE(layer, nullptr);
    if (c.clearingTab != kShopTabCoinSale) {
      EXPECT_EQ(note.clicked, 0);
      EXPECT_TRUE(shown("bg_1/coinBtn/redpoint"));
      EXPECT_FALSE(shown("bg_1/zuanshiBtn/redpoint"));
      ASSERT_TRUE(tapStore("bg_1/zuanshiBtn"));
      EXPECT_EQ(note.clicked, 0);
      ASSERT_TRUE(tapStore("bg_1/coinBtn"));
    }
    EXPECT_EQ(note.clicked, 1);
    EXPECT_EQ(getDataFromLocal("rednote_clicked_3", 0), 1);
    EXPECT_FALSE(shown("bg_1/coinBtn/redpoint"));
    // Closes the store, so the next case opens a new one against its own note.
    ASSERT_TRUE(tapStore("title/backBtn"));
  }
}

// Follows the panel through groups of one and three goods, a VIP-only skin and a head frame. The
// same option and price nodes serve each group, so marks set for one group must be taken off for
// the next.
TEST_F(ShopLayerTest, TheDetailPanelDrawsTheChosenGroup) {
  shop.goods = {goods(1, 1013, 20, 5, 1.f, 10.f)};
  shop.themes = {goods(11, 5201, 50, 7, 1.f, 10.f), goods(12, 5201, 50, 30, 3.f, 30.f),
                 goods(13, 5201, 50, 99999, 9.f, 90.f), goods(14, 5401, 50, 7, 1.f, 10.f),
                 goods(15, 5205, 50, 7, 1.f, 10.f)};
  reachHallWithGoods();
  // Fills the themes straight into the catalogue, since the client asks for them only when the
  // themes page is visited. The answer is owned here and freed after the read.
  ShopData::getInstance()->readThemeAnswer(*std::unique_ptr<IDataX>(fake::ShopResponder::goodsAnswer(shop.themes)));
  ShopLayer* layer = open(kShopTabProp);
  ASSERT_NE(layer, nullptr);
  // A group of one: one option at 130, chosen though the panel opens on the second.
  EXPECT_EQ(layer->getSelectIndex(), 0);
  EXPECT_TRUE(shown("leftBg/selectBtn_1"));
  EXPECT_FALSE(shown("leftBg/selectBtn_2"));
  EXPECT_FLOAT_EQ(node("leftBg/selectBtn_1")->getPositionX(), 130.f);
  EXPECT_FLOAT_EQ(node("leftBg/selectBtn_1/AtlasLabel_1")->getScale(), 0.75f);  // see-the-bottom-cards
  // Characters after 9 select the extra glyphs of the atlas picture, so a unit is part of the
  // string. Here 5 is the amount; below, 1 is the money price and 10 the diamond price.
  EXPECT_EQ(atlas("leftBg/selectBtn_1/AtlasLabel_1"), "5:;");
  EXPECT_EQ(atlas("leftBg/buyBtn/AtlasLabel_1"), "1:;<=>");
  EXPECT_EQ(atlas("leftBg/zuanshiBuyBtn/AtlasLabel_1"), "?@10ABC");

  // Card skins: three options, the second chosen; only the long one is permanent.
  subTab(kShopSubTabPoke);
  EXPECT_EQ(layer->getSelectIndex(), 1);
  // The panel draws from this global list, which now holds goods 11, 12 and 13: one skin in three
  // durations.
  EXPECT_EQ(g_shopPropListData.size(), 3u);
  // Three options spread to both sides of 130, the place a lone option takes.
  const float xs[] = {46.f, 130.f, 213.f};
  for (int i = 0; i < 3; ++i) {
    const std::string b = "leftBg/selectBtn_" + std::to_string(i + 1);
    EXPECT_FLOAT_EQ(node(b)->getPositionX(), xs[i]);
    EXPECT_EQ(dynamic_cast<eng::ui::Button*>(node(b))->getNormalPicture(),
              i == 1 ? "hallScene/storeNode/selectBtn.png" : "hallScene/storeNode/selectBtn_1.png");
    // The amounts are 7, 30 and 99999 days, so the permanent mark belongs to the third option
    // alone.
    EXPECT_EQ(shown(b + "/yongjiu"), i == 2) << i;
  }
  // The picture is checked along with the text, because the same characters would draw other
  // glyphs from another picture.
  EXPECT_EQ(dynamic_cast<eng::ui::TextAtlas*>(node("leftBg/selectBtn_2/AtlasLabel_1"))->getCharMap(),
            "hallScene/storeNode/number_tian.png");
  EXPECT_EQ(atlas("leftBg/selectBtn_2/AtlasLabel_1"), "30:;");
  // The VIP-only skin: marks in place of the prices, then a plain one shows its prices again.
  g_shopPropListData = {ShopData::getInstance()->findGoods(15)};
  // The list is set by hand and the panel redrawn from it, without going through the grid. Goods
  // 15 is the VIP-only skin 5205, goods 11 the seven days of skin 5201.
  layer->updateLeftBg(false);
  EXPECT_TRUE(shown("leftBg/buyBtn/vip_10"));
  EXPECT_TRUE(shown("leftBg/zuanshiBuyBtn/vip_10"));
  EXPECT_FALSE(shown("leftBg/buyBtn/AtlasLabel_1"));
  g_shopPropListData = {ShopData::getInstance()->findGoods(11)};
  layer->updateLeftBg(false);
  EXPECT_FALSE(shown("leftBg/buyBtn/vip_10"));
  EXPECT_TRUE(shown("leftBg/buyBtn/AtlasLabel_1"));

  // Head frames: every option shows the permanent mark.
  ASSERT_TRUE(tapStore("themeNode/Button_3"));
  ASSERT_EQ(g_shopPropListData.size(), 1u);
  // Goods 14 has an amount of 7, yet a head frame shows the permanent mark in place of the number.
  EXPECT_TRUE(shown("leftBg/selectBtn_1/yongjiu"));
  EXPECT_FALSE(shown("leftBg/selectBtn_1/AtlasLabel_1"));
}

// Presses buy with one goods at a time and checks the outcome: a purchase request, a dialog, a
// toast or an ad.
TEST_F(ShopLayerTest, TheDetailPanelsBuyButtonFollowsTheRules) {
  reachHallWithGoods();
  // Leaves an ad to be had, so the case with no money price can ask for one.
  UserData::getInstance()->adAllowances = 1112;
  ShopLayer* layer = open(kShopTabProp);
  ASSERT_NE(layer, nullptr);
  ShopGoodsInfo g;
  g.goodsId = 77;
  g.count = 3;
  g.moneyPrice = 10.f;
  g.diamondPrice = 100.f;
  // The price is 100 diamonds: exactly 100 buys, 99 opens the prompt. A skin held for 864000000
  // seconds, which is 10000 days, counts as owned for good, while one second less may be bought
  // again. A head frame counts as owned as soon as one is held. The VIP and ad cases have diamonds
  // enough, so it is not the balance that stops them.
  const struct {
    const char* name;
    int propId;
    int owned;      // seconds or count held
    int64_t diamonds;
    float money;
    std::vector<std::string> dialogs;
    bool bought;
    const char* toast;
  } cases[] = {
      {"Enough", 1011, 0, 100, 10.f, {}, true, ""},
      {"OneShort", 1011, 0, 99, 10.f, {"addLessZuanshiNodeNode_1()"}, false, ""},
      {"SkinForGood", 5201, 864000000, 1000, 10.f, {}, false, "您已经拥有此主题或皮肤"},
      {"SkinForAWhile", 5201, 863999999, 1000, 10.f, {}, true, ""},
      {"HeadFrame", 5401, 1, 1000, 10.f, {}, false, "您已经拥有此主题或皮肤"},
      {"VipOnly", 5413, 0, 1000, 10.f, {"addVipNode()"}, false, ""},
      {"AdGoods", 1011, 0, 1000, 0.f, {}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with only its own holdings, or a skin owned in an earlier one would change
    // the result.
    UserPropData::getInstance()->props.clear();
    if (c.owned != 0) UserPropData::getInstance()->props[c.propId] = PropItem{c.propId, c.owned};
    UserData::getInstance()->diamonds = c.diamonds;
    UserData::getInstance()->redNotes[6].clicked = 0;
    g.propId = c.propId;
    g.moneyPrice = c.money;
    g_shopPropListData = {g};
    dialogs.calls.clear();
    plat::JavaStandIn::getInstance().clearCalls();
    // The server counts requests over the whole test, so a case compares with the count before its
    // press.
    const size_t before = server.count("c107");
    // Calls the handler directly with the event of a lifted finger. There is no sender, so the
    // handler must work without one.
    layer->onTouchBuyBtn(nullptr, eng::ui::TouchEventType::ENDED);
    run(0.1f);
    EXPECT_EQ(dialogs.calls, c.dialogs);
    EXPECT_EQ(server.count("c107"), before + (c.bought ? 1 : 0));
    if (c.bought) {
      int32_t goodsId = 0;
      int32_t count = 0;
      // Field keys are negative numbers carried in an unsigned short: -408 wraps to 65128 and -439
      // to 65097. The cast has to match the one used when the record was written.
      server.last("c107")->record->GetInt(static_cast<unsigned short>(-408), goodsId);
      server.last("c107")->record->GetInt(static_cast<unsigned short>(-439), count);
      EXPECT_EQ(goodsId, 77);
      EXPECT_EQ(count, 3);
    }
    EXPECT_EQ(drv::readScreen().toast, c.toast);
    if (c.propId == 5413) {
      EXPECT_EQ(UserData::getInstance()->redNotes[6].clicked, 1);
    }
    // A money price of 0 marks the ad goods: pressing buy asks for an ad of kind 52 and sends no
    // purchase.
    EXPECT_EQ(adKinds(), c.money == 0.f ? std::vector<int>{52} : std::vector<int>{});
    // Lets the toast run out, otherwise the next case would still read it on the screen.
    drv::advance(2.f);
  }
}

// The cases fit an allowance read digit by digit. A thousands digit gives kind 52 with the coin
// amount, a tens digit kind 53 with the task amount, and 1112, which has both, takes the first. In
// 102 both digits are 0, so no entry appears.
TEST_F(ShopLayerTest, TheAdGoodsHeadsTheCoinsListWhileAPoolIsLeft) {
  reachHallWithGoods();
  const struct {
    int allowances;
    bool entry;
    int kind;
    int reward;
  } cases[] = {{1112, true, 52, 3000}, {12, true, 53, 4000}, {1102, true, 52, 3000}, {102, false, 0, 0}};
  // The two rewards differ so that the number in the cell tells which one was used.
  UserData::getInstance()->adCoinAmount = 3000;
  UserData::getInstance()->adTaskAmount = 4000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.allowances);
    UserData::getInstance()->adAllowances = c.allowances;
    plat::JavaStandIn::getInstance().clearCalls();
    ShopLayer* layer = open(kShopTabCoin);
    ASSERT_NE(layer, nullptr);
    const std::vector<eng::Node*> cells = layer->getCoinList()->itemCellsOfRow(0);
    // The served catalogue has two coin goods; the ad goods makes a third cell in front of them.
    ASSERT_EQ(cells.size(), c.entry ? 3u : 2u);
    auto* first = dynamic_cast<ShopCoinCell*>(cells[0]);
    ASSERT_NE(first, nullptr);
    if (c.entry) {
      EXPECT_EQ(first->getGoods().moneyPrice, 0.f);
      EXPECT_TRUE(drv::findNode(first->getLayoutRoot(), "adBtn")->isVisible());
      EXPECT_FALSE(drv::findNode(first->getLayoutRoot(), "zuanshiBuyBtn")->isVisible());
      EXPECT_EQ(dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(first->getLayoutRoot(), "AtlasLabel_coin"))->getString(),
                std::to_string(c.reward));
      ASSERT_TRUE(drv::tapPath(first->getLayoutRoot(), "adBtn"));
      EXPECT_EQ(adKinds(), std::vector<int>{c.kind});
    }
    // The next case needs a store built anew under its own allowance.
    ASSERT_TRUE(tapStore("title/backBtn"));
  }
}

// Compares a plain pack with a discounted one, then the coins page, where goods carry both prices
// but are sold for diamonds.
TEST_F(ShopLayerTest, CoinCellsShowAmountsPricesAndDiscounts) {
  shop.goods = {goods(601, 1016, 60, 60, 6.f, 0.f), goods(602, 1016, 60, 330, 30.f, 0.f),
                goods(1, 0, 0, 50000, 4.f, 40.f), goods(2, 0, 0, 15000, 2.f, 20.f)};
  // Five fillers bring the diamond packs to seven, enough to need a second row.
  for (int i = 0; i < 5; ++i) shop.goods.push_back(goods(700 + i, 1016, 60, 10, 1.f, 0.f));
  reachHallWithGoods();
  ShopLayer* layer = open(kShopTabDiamond);
  ASSERT_NE(layer, nullptr);
  eng::TableView* table = layer->getDiamondList()->getTableView();
  EXPECT_EQ(table->getNumberOfCells(), 2);  // seven packs, four to a row
  // Rows and places count from 0. A place beyond the row throws, which ends the test at once.
  auto cell = [&](ShopCoinList* list, int row, int k) {
    return dynamic_cast<ShopCoinCell*>(list->itemCellsOfRow(row).at(static_cast<size_t>(k)))->getLayoutRoot();
  };
  auto text = [](eng::Node* root, const char* path) {
    return dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(root, path))->getString();
  };
  eng::Node* small = cell(layer->getDiamondList(), 0, 0);
  eng::Node* large = cell(layer->getDiamondList(), 0, 1);
  EXPECT_EQ(text(small, "AtlasLabel_coin"), "60");
  EXPECT_FALSE(drv::findNode(small, "discount")->isVisible());
  EXPECT_TRUE(drv::findNode(large, "discount")->isVisible());
  // The small pack gives 60 for 6, or 10 a unit, and shows no discount. The large one gives 330
  // for 30, or 11 a unit, and 10 / 11 in tenths is 9.1.
  EXPECT_EQ(text(large, "discount/AtlasLabel_discount"), "9.1");
  EXPECT_EQ(text(large, "buyBtn/AtlasLabel_number"), "30:;");
  EXPECT_TRUE(drv::findNode(large, "buyBtn")->isVisible());
  EXPECT_FALSE(drv::findNode(large, "zuanshiBuyBtn")->isVisible());

  // With an ad left, the ad goods would take the first place and move the packs these checks read.
  UserData::getInstance()->adAllowances = 0;
  ASSERT_TRUE(tapStore("bg_1/coinBtn"));
  eng::Node* beans = cell(layer->getCoinList(), 0, 0);
  // Large amounts are written in ten thousands with unit glyphs: 50000 becomes 5 and 15000 becomes
  // 1.5, while 60 above stays plain.
  EXPECT_EQ(text(beans, "AtlasLabel_coin"), "5:;");
  EXPECT_EQ(text(cell(layer->getCoinList(), 0, 1), "AtlasLabel_coin"), "1.5:;");
  EXPECT_EQ(text(beans, "zuanshiBuyBtn/AtlasLabel_1"), "?@40");
  // This pack has a money price of 4 as well, but only the diamond button is shown for coins.
  EXPECT_FALSE(drv::findNode(beans, "buyBtn")->isVisible());
  EXPECT_TRUE(drv::findNode(beans, "zuanshiBuyBtn")->isVisible());
  // 50000 for 4 is 12500 a unit, and 10000 / 12500 in tenths is 8.0; the decimal stays even when
  // it is zero.
  EXPECT_EQ(text(beans, "discount/AtlasLabel_discount"), "8.0");
}

// Only neighbours with the same prop id form a group. In 5201, 5201, 5202, 5201 the last one
// stands apart, giving sizes 2, 1 and 1. Four groups fill one row, a fifth starts another, and an
// empty list has no rows.
TEST_F(ShopLayerTest, PropListsShowOneCellAGroupFourToARow) {
  reachHallWithGoods();
  ShopLayer* layer = open(kShopTabProp);
  ASSERT_NE(layer, nullptr);
  ShopPropList* list = layer->getPropList();
  const struct {
    std::vector<int> props;
    std::vector<int> sizes;
    ssize_t rows;
  } cases[] = {{{5201, 5201, 5202, 5201}, {2, 1, 1}, 1},
               {{1, 2, 3, 4}, {1, 1, 1, 1}, 1},
               {{1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}, 2},
               {{}, {}, 0}};
  for (const auto& c : cases) {
    std::vector<ShopGoodsInfo> list_goods;
    for (int p : c.props) {
      // The prop id alone is filled in, as the grouping goes by nothing else here.
      ShopGoodsInfo g;
      g.propId = p;
      list_goods.push_back(g);
    }
    list->setData(list_goods);
    list->reload();
    EXPECT_EQ(list->getGroups().sizes(), c.sizes);
    EXPECT_EQ(list->getTableView()->getNumberOfCells(), c.rows);
  }
  // A touched cell selects its group for the panel; the marks follow it.
  list->setData(ShopData::getInstance()->propGoods);
  list->reload();
  list->showFirstSelect();
  const std::vector<eng::Node*> cells = list->itemCellsOfRow(0);
  // The catalogue's prop goods make two groups, so the second cell is a choice other than the
  // first one selected above.
  ASSERT_EQ(cells.size(), 2u);
  auto* second = dynamic_cast<ShopPropCell*>(cells[1]);
  ASSERT_TRUE(drv::tapPath(second->getLayoutRoot(), "bg"));
  // The touch replaces the global list with the group of the cell; the label check at the end
  // shows that the panel was redrawn from it.
  EXPECT_EQ(g_shopPropListData.size(), 1u);
  EXPECT_EQ(g_shopPropListData[0].propId, 1013);
  EXPECT_TRUE(second->isSelectShown());
  EXPECT_FALSE(dynamic_cast<ShopPropCell*>(cells[0])->isSelectShown());
  EXPECT_EQ(atlas("leftBg/selectBtn_1/AtlasLabel_1"), "10:;");
}

}  // namespace
}  // namespace shop_test

namespace shop_test {
namespace {

// Checks that the balances follow the notice, and where each plus button leads.
TEST_F(ShopLayerTest, TheCurrencyBarShowsBalancesAndItsPlusButtonsOffer) {
  reachHallWithGoods();
  UserData* user = UserData::getInstance();
  user->diamonds = 250000;
  user->tickets = 12;
  ShopLayer* layer = open(kShopTabCoinSale);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(atlas("topRightNode/zuanshiBg/zuanshiTextAtlas"), "25:;");
  EXPECT_EQ(atlas("topRightNode/ticketBg/ticketTextAtlas"), "12");
  // Writing the balance draws nothing by itself; the notice posted next makes the bar read it
  // again.
  user->tickets = 13;
  eng::NotificationCenter::getInstance().postNotification("kEventFreshCoinAndTicket");
  EXPECT_EQ(atlas("topRightNode/ticketBg/ticketTextAtlas"), "13");

  ASSERT_TRUE(tapStore("topRightNode/zuanshiBg/addBtn"));
  EXPECT_EQ(layer->getCurrentTab(), kShopTabDiamond);
  // With no ad to be had the plus button asks the server for an offer. 1000 has a thousands digit
  // and opens the ad dialog with 5, 12 has a tens digit and opens it with 51, and 2 has neither,
  // so it asks for the offer just as 0 does.
  const struct {
    int allowances;
    std::vector<std::string> dialogs;
    size_t offers;  // "m76" for the bean offer 130
  } beans[] = {{0, {}, 1}, {1000, {"addAdNode(5, true)"}, 0}, {12, {"addAdNode(51, true)"}, 0}, {2, {}, 1}};
  for (const auto& c : beans) {
    SCOPED_TRACE(c.allowances);
    user->adAllowances = c.allowances;
    dialogs.calls.clear();
    const size_t before = server.count("m76");
    ASSERT_TRUE(tapStore("topRightNode/coinBg/addBtn"));
    EXPECT_EQ(dialogs.calls, c.dialogs);
    ASSERT_TRUE(runUntil([&] { return server.count("m76") == before + c.offers; }, 1.f));
  }
  dialogs.calls.clear();
  ASSERT_TRUE(tapStore("topRightNode/ticketBg/addBtn"));
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"addExchangeTipLayer()"}));
}

// Posts the notices other parts of the client send and checks that the right page reacts, then
// lets a theme answer arrive while its page is not shown.
TEST_F(ShopLayerTest, NoticesRedrawTheListsTheyConcern) {
  reachHallWithGoods();
  UserData::getInstance()->adAllowances = 1112;
  ShopLayer* layer = open(kShopTabCoin);
  ASSERT_NE(layer, nullptr);
  // Two coin goods and the ad goods, which the allowance still permits.
  ASSERT_EQ(layer->getCoinList()->getGoods().size(), 3u);
  // An ad settled: the coins list is rebuilt, without the ad goods once the pools are empty.
  UserData::getInstance()->adAllowances = 0;
  eng::NotificationCenter::getInstance().postNotification(kEventFreshAdGoods);
  EXPECT_EQ(layer->getCoinList()->getGoods().size(), 2u);
  // The not-enough-diamonds prompt sends the store to its diamonds.
  eng::NotificationCenter::getInstance().postNotification(kEventShowZuanshiTab);
  EXPECT_EQ(layer->getCurrentTab(), kShopTabDiamond);
  // Themes asked for on the themes page and answered after leaving it fill the
  // grid without showing it over the page shown.
  ASSERT_TRUE(tapStore("bg_1/skinBtn"));
  EXPECT_EQ(server.count("c90"), 1u);
  ASSERT_TRUE(tapStore("bg_1/zuanshiBtn"));
  // The answer arrives while the diamonds page is up: three groups are filled in, and the grid
  // must stay hidden.
  ASSERT_TRUE(runUntil([&] { return layer->getThemeList()->getGroups().count() == 3; }, 2.f));
  EXPECT_FALSE(layer->getThemeList()->isVisible());
  // Back on the themes page the grid shows at once, with no new request.
  ASSERT_TRUE(tapStore("bg_1/skinBtn"));
  EXPECT_TRUE(layer->getThemeList()->isVisible());
  run(0.3f);
  // The count covers the whole test, so 1 means the second visit used the themes already read.
  EXPECT_EQ(server.count("c90"), 1u);
}

}  // namespace
}  // namespace shop_test
