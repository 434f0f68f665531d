// The store's theme preview (options, arrows, strip, buying) and the
// read-only theme show, with the theme backgrounds they draw.
#include <gtest/gtest.h>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/state/ShopData.h"
#include "app/ui/ShopEvents.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/proto/IDataX.h"
#include "shop/ShopLayer.h"
#include "screens/ShopThemePreviewLayer.h"
#include "screens/ShopThemePreviewList.h"
#include "screens/ThemeBackground.h"
#include "shop/ThemePreviewLayer.h"
#include "tests/shop/ShopFixture.h"
#include "tools/driver/Driver.h"

namespace shop_test {
namespace {

// The picture expected for theme 5000 and for ids outside the themes.
constexpr const char* kDefaultPicture = "common/propIcon/bg_5000/bg.jpg";

// Builds a theme goods priced in diamonds alone; the money price is left unset, which is why the
// button's money label is expected to read 0.
fake::ShopGoods theme(int id, int prop, int days, float diamonds) {
  fake::ShopGoods g;
  g.goodsId = id;
  g.propId = prop;
  g.type = 50;
  g.amount = days;
  g.diamondPrice = diamonds;
  return g;
}

// Opens the preview without going through the store: the themes are read into the catalogue and
// one group is put in the global list by hand.
class ThemePreviewTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    // 5001 in three durations, 5002 in one, 5001 again apart from the first run.
    shop.themes = {theme(1, 5001, 7, 10.f), theme(2, 5001, 30, 30.f), theme(3, 5001, 10000, 100.f),
                   theme(4, 5002, 7, 10.f), theme(5, 5001, 9999, 50.f)};
  }
  // Must run once the hall is reached and before openPreview, which picks its group from the
  // catalogue. No request goes to the server.
  void readThemes() {
    std::unique_ptr<IDataX> answer(fake::ShopResponder::goodsAnswer(shop.themes));
    ShopData::getInstance()->readThemeAnswer(*answer);
  }
  // Opens the preview on the group that begins at an index of the theme list, not at a goods id.
  ShopThemePreviewLayer* openPreview(int firstGoods) {
    const std::vector<ShopGoodsInfo> themes = ShopData::getInstance()->getThemePropList(0);
    g_shopPropListData.clear();
    // Takes the run of equal prop ids and stops at the first other one. From index 0 that gives
    // goods 1, 2 and 3; goods 5 has the same prop but comes after 5002, so it stays a group of its
    // own.
    for (size_t i = static_cast<size_t>(firstGoods); i < themes.size(); ++i) {
      if (themes[i].propId != themes[static_cast<size_t>(firstGoods)].propId) break;
      g_shopPropListData.push_back(themes[i]);
    }
    // The preview takes its group from the global list, so the list has to be filled before this
    // call.
    DialogLoader::addThemePreviewLayer();
    run(0.5f);
    return drv::findByClass<ShopThemePreviewLayer>(eng::Director::getInstance()->getRunningScene());
  }
  eng::Node* node(ShopThemePreviewLayer* p, const std::string& path) { return drv::findNode(p->getLayoutRoot(), path); }
  bool shown(ShopThemePreviewLayer* p, const std::string& path) {
    eng::Node* n = node(p, path);
    return n != nullptr && n->isVisible();
  }
  // Time runs on even when nothing was tapped, so the result must be checked to know whether the
  // tap took place.
  bool tap(ShopThemePreviewLayer* p, const std::string& path) {
    const bool done = drv::tapPath(p->getLayoutRoot(), path);
    run(0.1f);
    return done;
  }
};

// Walks through the groups with the arrows. The chosen option is kept from group to group, and
// falls back to the first when the new group is too short for it.
TEST_F(ThemePreviewTest, OptionsFollowTheGroupAndTheChosenOneCarriesOver) {
  reachHallWithGoods();
  readThemes();
  ShopThemePreviewLayer* p = openPreview(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getStrip()->getItemCount(), 3);  // 5001, 5002, 5001 again
  EXPECT_EQ(p->getGroupIndex(), 0);
  // The preview opens on the second option, counted from 0.
  EXPECT_EQ(p->getOptionIndex(), 1);
  // Three options are centred near 212, the place a single option takes.
  const float three[] = {130.f, 212.f, 296.f};
  for (int i = 0; i < 3; ++i) {
    const std::string b = "priceBg/selectBtn_" + std::to_string(i + 1);
    EXPECT_FLOAT_EQ(node(p, b)->getPositionX(), three[i]);
    EXPECT_EQ(dynamic_cast<eng::ui::Button*>(node(p, b))->getNormalPicture(),
              i == 1 ? "hallScene/storeNode/selectBtn.png" : "hallScene/storeNode/selectBtn_1.png");
    EXPECT_EQ(shown(p, b + "/yongjiu"), i == 2);  // 10000 days: permanent
  }
  EXPECT_EQ(dynamic_cast<eng::ui::TextAtlas*>(node(p, "priceBg/selectBtn_1/AtlasLabel_1"))->getString(), "7:;");
  EXPECT_EQ(dynamic_cast<eng::ui::TextAtlas*>(node(p, "priceBg/buyBtn/AtlasLabel_1"))->getString(), "0:;<=>");
  // The first group has nothing to its left, so only the right arrow shows.
  EXPECT_FALSE(shown(p, "Button_left"));
  EXPECT_TRUE(shown(p, "Button_right"));

  // The third option, then a group of one: its only option at 212, chosen.
  ASSERT_TRUE(tap(p, "priceBg/selectBtn_3"));
  EXPECT_EQ(p->getOptionIndex(), 2);
  ASSERT_TRUE(tap(p, "Button_right"));
  EXPECT_EQ(p->getGroupIndex(), 1);
  // Option 2 does not exist in a group of one, so the choice becomes 0.
  EXPECT_EQ(p->getOptionIndex(), 0);
  EXPECT_EQ(g_shopPropListData[0].propId, 5002);
  EXPECT_FLOAT_EQ(node(p, "priceBg/selectBtn_1")->getPositionX(), 212.f);
  EXPECT_FALSE(shown(p, "priceBg/selectBtn_2"));
  EXPECT_TRUE(shown(p, "Button_left"));
  // The last group (one goods of 9999 days: still a number); the right arrow goes.
  ASSERT_TRUE(tap(p, "Button_right"));
  EXPECT_EQ(p->getGroupIndex(), 2);
  EXPECT_FALSE(shown(p, "Button_right"));
  EXPECT_FALSE(shown(p, "priceBg/selectBtn_1/yongjiu"));
  // 9999 is one day under the 10000 that showed the permanent mark above, so it is still written
  // out.
  EXPECT_EQ(dynamic_cast<eng::ui::TextAtlas*>(node(p, "priceBg/selectBtn_1/AtlasLabel_1"))->getString(), "9999:;");
  // Back to the first: the first option stays chosen.
  ASSERT_TRUE(tap(p, "Button_left"));
  ASSERT_TRUE(tap(p, "Button_left"));
  EXPECT_EQ(p->getGroupIndex(), 0);
  // The choice fell to 0 in the short groups, and neither the earlier 2 nor the opening 1 comes
  // back.
  EXPECT_EQ(p->getOptionIndex(), 0);
  EXPECT_EQ(g_shopPropListData.size(), 3u);
  // The left arrow on the first group only clicks.
  ASSERT_TRUE(tap(p, "Button_left") || !shown(p, "Button_left"));
  EXPECT_EQ(p->getGroupIndex(), 0);
}

TEST_F(ThemePreviewTest, AStripCellSelectsItsThemeWithoutScrolling) {
  reachHallWithGoods();
  readThemes();
  ShopThemePreviewLayer* p = openPreview(0);
  ASSERT_NE(p, nullptr);
  // Noted before the tap, to compare with the place of the strip afterwards.
  const eng::Vec2 offset = p->getStrip()->getTableView()->getContentOffset();
  std::vector<eng::Node*> cells = p->getStrip()->itemCellsOfRow(1);
  // The strip has one theme to a row, so row 1 is the group of 5002.
  ASSERT_EQ(cells.size(), 1u);
  ASSERT_TRUE(drv::tapPath(cells[0], "storeCellSkinNode/icon"));
  run(0.1f);
  EXPECT_EQ(g_shopPropListData[0].propId, 5002);
  EXPECT_EQ(p->getGroupIndex(), 1);
  EXPECT_EQ(p->getStrip()->getTableView()->getContentOffset(), offset);
  // The mark moves with the choice: the new cell has it and the first one loses it.
  EXPECT_TRUE(dynamic_cast<ShopThemePreviewCell*>(cells[0])->isSelectShown());
  EXPECT_FALSE(dynamic_cast<ShopThemePreviewCell*>(p->getStrip()->itemCellsOfRow(0).at(0))->isSelectShown());
}

// Buys with the option the preview opens on, goods 2 for 30 diamonds, then tries with too few
// diamonds and with the theme owned.
TEST_F(ThemePreviewTest, BuyingTakesTheChosenDurationAndStaysOpen) {
  reachHallWithGoods();
  readThemes();
  ShopThemePreviewLayer* p = openPreview(0);
  ASSERT_NE(p, nullptr);
  // Exactly the price buys; one short opens the prompt.
  UserData::getInstance()->diamonds = 30;
  ASSERT_TRUE(tap(p, "priceBg/buyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c107") == 1; }, 1.f));
  int32_t goodsId = 0;
  server.last("c107")->record->GetInt(static_cast<unsigned short>(-408), goodsId);
  EXPECT_EQ(goodsId, 2);
  // One short of the price of 30, which must open the prompt and not send a purchase.
  UserData::getInstance()->diamonds = 29;
  dialogs.calls.clear();
  ASSERT_TRUE(tap(p, "priceBg/buyBtn"));
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"addLessZuanshiNodeNode_1()"}));
  // Owned for good: the toast, nothing bought.
  UserPropData::getInstance()->props[5001] = PropItem{5001, 864000000};
  // The balance is far above the price, so only the ownership can refuse. The 864000000 seconds
  // held are 10000 days, which counts as for good.
  UserData::getInstance()->diamonds = 1000;
  ASSERT_TRUE(tap(p, "priceBg/buyBtn"));
  EXPECT_EQ(drv::readScreen().toast, "您已经拥有此主题或皮肤");
  // Gives a late purchase request time to arrive before the count is taken; the single one is from
  // the first press.
  run(0.5f);
  EXPECT_EQ(server.count("c107"), 1u);
  // The prompt's way to the diamond tab closes the preview.
  eng::NotificationCenter::getInstance().postNotification(kEventShowZuanshiTab);
  run(0.1f);
  EXPECT_EQ(drv::findByClass<ShopThemePreviewLayer>(eng::Director::getInstance()->getRunningScene()), nullptr);
}

// A VIP theme leads to the VIP dialog instead of a purchase, even when the diamonds would cover
// it.
TEST_F(ThemePreviewTest, TheVipThemeShowsItsMarkAndOpensTheVipDialog) {
  // Replaces the themes of SetUp before the hall is reached, leaving one group of one goods.
  shop.themes = {theme(9, 5005, 10000, 10.f)};
  reachHallWithGoods();
  readThemes();
  // A hundred times the price, so the prompt for missing diamonds cannot be the reason nothing is
  // bought.
  UserData::getInstance()->diamonds = 1000;
  ShopThemePreviewLayer* p = openPreview(0);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(shown(p, "priceBg/buyBtn/vip_10"));
  EXPECT_FALSE(shown(p, "priceBg/buyBtn/AtlasLabel_1"));
  // A single group: the right arrow shows but does nothing.
  EXPECT_TRUE(shown(p, "Button_right"));
  ASSERT_TRUE(tap(p, "Button_right"));
  EXPECT_EQ(p->getGroupIndex(), 0);
  dialogs.calls.clear();
  ASSERT_TRUE(tap(p, "priceBg/buyBtn"));
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"addVipNode()"}));
  // Sending the player to the VIP dialog also marks this red note as clicked.
  EXPECT_EQ(UserData::getInstance()->redNotes[6].clicked, 1);
  EXPECT_EQ(server.count("c107"), 0u);
}

TEST_F(ThemePreviewTest, TheThemeShowDrawsTheDefaultStillAndOtherThemesAnimated) {
  // This frame shape gives a negative horizontal offset. With an offset of 0, the check of the
  // layout's position would pass even if the layout were not moved.
  setFrameSize(1334.f, 750.f);
  reachHallWithGoods();
  ASSERT_LT(g_offsetWinSizeX, 0.f);
  // Opens the show for one theme and returns it, or null when it did not open.
  auto showOf = [&](int propId) {
    DialogLoader::addThemeShowNode(propId);
    run(0.5f);
    return drv::findByClass<ThemePreviewLayer>(eng::Director::getInstance()->getRunningScene());
  };
  ThemePreviewLayer* animated = showOf(5003);
  ASSERT_NE(animated, nullptr);
  EXPECT_FLOAT_EQ(animated->getLayoutRoot()->getPositionX(), g_offsetWinSizeX);
  auto* bg = eng::ui::findChildAs<eng::ui::ImageView>(animated->getLayoutRoot(), "bg");
  eng::Node* animation = bg->getChildByName(kSkeletonNodeName);
  ASSERT_NE(animation, nullptr);
  // The animation is centred on the window.
  EXPECT_EQ(animation->getPosition(), eng::Vec2(g_winSize.width / 2, g_winSize.height / 2));
  // The first show must be gone before the second opens, or the search by class could find the old
  // one.
  ASSERT_TRUE(drv::tapPath(animated->getLayoutRoot(), "closeBtn"));
  run(0.1f);
  EXPECT_EQ(drv::findByClass<ThemePreviewLayer>(eng::Director::getInstance()->getRunningScene()), nullptr);

  ThemePreviewLayer* still = showOf(5000);
  ASSERT_NE(still, nullptr);
  bg = eng::ui::findChildAs<eng::ui::ImageView>(still->getLayoutRoot(), "bg");
  // The default theme has no animation node, only its picture.
  EXPECT_EQ(bg->getChildByName(kSkeletonNodeName), nullptr);
  EXPECT_EQ(bg->getPicture(), kDefaultPicture);
}

// Ids 5001 to 5199 get an animation, the others the default picture. The list has both sides of
// the upper end, an id below the range, a negative one and the largest int.
TEST_F(ThemePreviewTest, ABackgroundOfAnIdOutsideTheThemesShowsTheDefaultPicture) {
  reachHallWithGoods();
  auto* bg = eng::ui::ImageView::create();
  eng::Director::getInstance()->getRunningScene()->addChild(bg);
  for (int id : {5003, 4999, 5200, -1, 2147483647, 5199}) {
    SCOPED_TRACE(id);
    showThemeBackground(bg, 5001);  // an animation the default must remove
    ASSERT_NE(bg->getChildByName(kSkeletonNodeName), nullptr);
    // A round with a bad id leaves the default picture behind. Loading another one first means the
    // check below can only pass if the call really sets it.
    bg->loadTexture("common/propIcon/bg_5001/bg.jpg");
    showThemeBackground(bg, id);
    const bool theme = id >= 5001 && id <= 5199;
    EXPECT_EQ(bg->getChildByName(kSkeletonNodeName) != nullptr, theme);
    if (!theme) {
      EXPECT_EQ(bg->getPicture(), kDefaultPicture);
    }
  }
  showThemeBackground(nullptr, 5001);  // nothing to draw on: nothing happens
}

}  // namespace
}  // namespace shop_test
