// The special-offer bean packs and the diamond-pack offer on the launched
// client at the hall: shown, bought against the fake server, closed unbought
// with the subsidy follow-up.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/ui/DialogLoader.h"
#include "app/state/RoomData.h"
#include "app/state/ShopData.h"
#include "app/ui/ShopEvents.h"
#include "app/state/UserData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "net/proto/HallRecords.h"
#include "net/proto/QzDataX.h"
#include "shop/BeanPackOffers.h"
#include "shop/CoinSaleNode.h"
#include "shop/FirstPayLayer.h"
#include "shop/buyPropNode.h"
#include "engine/ui/ImageView.h"
#include "shop/LessZuanshiNode_2.h"
#include "shop/OfferDialogs.h"
#include "tests/hall/HallFixture.h"
#include "tools/driver/Driver.h"

namespace {

// The goods that atHall puts on the bean list and that the packs and offers below refer to. Cases
// that need an unlisted goods use 999 instead.
constexpr int kGoods = 3301;
// Counts as a small room once a test passes it to addSmallRoomList; the case outside a small room
// plays in room 2.
constexpr int kSmallRoom = 81;

// Reads one field of a request the fake server received. Keys are written as negative numbers and
// narrowed to unsigned short, so -408 is looked up as 65128. A null request gives -12345, so a
// missing order fails the comparison instead of crashing the test.
int requestInt(const fake::Request* request, int k) {
  int32_t value = -12345;
  if (request != nullptr) request->record->GetInt(static_cast<unsigned short>(k), value);
  return value;
}

// The item id and the sale id 7 are fixed because they come back in the order under -408 and -439.
// Beans and the current price are floats, as in the notice, which lets a test pass NaN or 1e30
// through the same helper.
tagTeJiaJinDouData pack(float beans, int oldPrice, float nowPrice, int bonus = 0) {
  tagTeJiaJinDouData p;
  p.nItemID = kGoods;
  p.nSaleID = 7;
  p.nJinDouNum = beans;
  p.fOldPrice = oldPrice;
  p.fNowPrice = nowPrice;
  p.nlimitNum = 2;
  p.nPayTypeRule = 3;
  p.nBonusPropId = 1011;
  p.nBonusNum = bonus;
  return p;
}

// Tests open dialogs through DialogLoader as the client does, then read the built layout, the fake
// server's request counts and the recorded dialog calls. Request counts add up within a test, so
// repeated steps compare against a count taken beforehand.
class OfferDialogTest : public hall_test::HallFixture {
 protected:
  // Call this first in each test that opens an offer. The goods costs 6 in money or 60 in diamonds
  // for 60000 beans, the numbers the expected labels derive from. The two recorded follow-ups
  // appear as text in dialogs.calls.
  void atHall() {
    reachHall();
    installOfferDialogs();
    ShopGoodsInfo goods;
    goods.goodsId = kGoods;
    goods.amount = 60000;
    goods.moneyPrice = 6.f;
    goods.diamondPrice = 60.f;
    ShopData::getInstance()->beanGoods.push_back(goods);
    dialogs.record(DialogLoader::addSubsidyNode);
    dialogs.record(DialogLoader::addAdNode);
  }
  // Searches the running scene, so a closed dialog gives null, and so does one in a scene that
  // another scene covers.
  template <typename T>
  T* shown() const {
    return drv::findByClass<T>(eng::Director::getInstance()->getRunningScene());
  }
  // The loaded layout is the root's first child. The dialog must be non-null and its layout
  // loaded, because front() on an empty list is undefined; tests assert the dialog before calling
  // this.
  static eng::Node* layout(DialogRoot* dialog) { return dialog->getRootNode()->getChildren().front(); }
  // Returns the label's raw characters, with the path naming nested widgets separated by slashes.
  // Expected strings such as 6:;<=> are a number followed by further characters of the label's
  // picture sheet.
  static std::string atlas(eng::Node* root, const std::string& path) {
    return eng::ui::findChildAs<eng::ui::TextAtlas>(root, path)->getString();
  }
  // The kind 157 is what a money order later carries under -659. The status stays at its default
  // here; tests of the subsidy follow-up set it to 1 themselves.
  OMsgTeJiaJinDouNotify sale(std::vector<tagTeJiaJinDouData> packs) {
    OMsgTeJiaJinDouNotify offer;
    offer.sceneNumber = 2157;
    offer.saleKind = 157;
    offer.packs = std::move(packs);
    return offer;
  }
  // The half second gives the dialog time to be built and shown before the lookup. Null therefore
  // means that no dialog opened.
  CoinSaleNode* open(OMsgTeJiaJinDouNotify offer) {
    DialogLoader::AddTeJiaJinDou(offer);
    run(0.5f);
    return shown<CoinSaleNode>();
  }
};

TEST_F(OfferDialogTest, CoinSaleShowsItsPacksPricesAndLayout) {
  atHall();
  // Mode 1 offers both buttons, money and diamonds; mode 2 further down leaves the diamond button
  // alone.
  UserData::getInstance()->coinSaleBuyMode = 1;
  CoinSaleNode* node = open(sale({pack(1200000, 30, 6, 5)}));
  ASSERT_NE(node, nullptr);
  eng::Node* root = layout(node);
  EXPECT_EQ(eng::ui::findChildAs<eng::Sprite>(root, "title_1")->getPicture(), "hallScene/coinSaleNode/title_1.png");
  // Beans are shown in units of ten thousand: 1200000 / 10000 = 120. Three digits are drawn at
  // 0.75 scale, while the 99 of the second offer keeps full size.
  EXPECT_EQ(atlas(root, "FileNode_1/AtlasLabel_coin"), "120");
  EXPECT_FLOAT_EQ(eng::ui::findChild(root, "FileNode_1/AtlasLabel_coin")->getScale(), 0.75f);
  EXPECT_EQ(atlas(root, "FileNode_1/AtlasLabel_oldPrice"), "30");
  EXPECT_EQ(atlas(root, "FileNode_1/AtlasLabel_newPrice"), "6");
  // The discount is the current price in tenths of the full one: 6 / 30 * 10 = 2.0.
  EXPECT_EQ(atlas(root, "FileNode_1/AtlasLabel_discount"), "2.0");
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::Text>(root, "FileNode_1/circleBg/textNumber")->getString(), "*5");
  EXPECT_EQ(atlas(root, "buyBtn/AtlasLabel_1"), "6:;<=>");
  // The diamond price is the money price times ten, 6 * 10 = 60, set between the sheet's other
  // characters.
  EXPECT_EQ(atlas(root, "zuanshiBuyBtn/AtlasLabel_1"), "?@60ABC");
  // One pack: 300 to the right, however often its row is tapped.
  eng::Node* row = eng::ui::findChild(root, "FileNode_1");
  // Taken after opening, when the single row has already been moved. The two taps then check that
  // selecting the row again does not add another shift; the 300 itself is not measured.
  const float x = row->getPositionX();
  ASSERT_TRUE(drv::tapPath(root, "FileNode_1/bg"));
  ASSERT_TRUE(drv::tapPath(root, "FileNode_1/bg"));
  EXPECT_FLOAT_EQ(row->getPositionX(), x);
  EXPECT_FALSE(eng::ui::findChild(root, "FileNode_2")->isVisible());
  ASSERT_TRUE(drv::tapPath(root, "closeBtn"));

  // Four packs show three; a pack without a full price keeps the layout's
  // discount; diamond style shows prices times ten; no bonus hides the circle.
  UserData::getInstance()->coinSaleBuyMode = 2;
  // The first pack has a full price of 0, which would be the divisor of the discount, and its
  // 990000 beans give the two-digit 99.
  node = open(sale({pack(990000, 0, 6), pack(20000, 30, 6), pack(30000, 30, 6), pack(40000, 30, 6)}));
  ASSERT_NE(node, nullptr);
  root = layout(node);
  EXPECT_EQ(atlas(root, "FileNode_1/AtlasLabel_discount"), "10.0");
  EXPECT_EQ(atlas(root, "FileNode_1/AtlasLabel_newPrice"), "60");
  EXPECT_FLOAT_EQ(eng::ui::findChild(root, "FileNode_1/AtlasLabel_coin")->getScale(), 1.f);
  EXPECT_FALSE(eng::ui::findChild(root, "FileNode_1/circleBg")->isVisible());
  EXPECT_TRUE(eng::ui::findChild(root, "FileNode_3")->isVisible());
  EXPECT_FALSE(eng::ui::findChild(root, "buyBtn")->isVisible());
  // With the money button hidden, the remaining button moves to its own place.
  EXPECT_FLOAT_EQ(eng::ui::findChild(root, "zuanshiBuyBtn")->getPositionX(), 729.f);
  // In diamond style the row is tapped on bg_1 instead of bg. The selection counts from zero, so
  // the third row is 2, and the mark gou moves to it from the first row.
  ASSERT_TRUE(drv::tapPath(root, "FileNode_3/bg_1"));
  EXPECT_EQ(node->selected(), 2);
  EXPECT_TRUE(eng::ui::findChild(root, "FileNode_3/gou")->isVisible());
  EXPECT_FALSE(eng::ui::findChild(root, "FileNode_1/gou")->isVisible());
}

TEST_F(OfferDialogTest, CoinSaleWithoutPacksOpensNothing) {
  atHall();
  EXPECT_EQ(open(sale({})), nullptr);
}

TEST_F(OfferDialogTest, CoinSaleBuysWithMoneyOrDiamondsAndClosesOnADiamondPurchase) {
  atHall();
  UserData::getInstance()->coinSaleBuyMode = 1;
  CoinSaleNode* node = open(sale({pack(20000, 30, 6), pack(30000, 30, 6)}));
  ASSERT_NE(node, nullptr);
  // Both orders are sent from the same open dialog: the diamond press must leave it in place, or
  // the money button could not be tapped next.
  ASSERT_TRUE(drv::tapPath(layout(node), "zuanshiBuyBtn"));
  // The order needs some frames to reach the fake server, so the test runs the client until it is
  // counted, for at most two seconds.
  ASSERT_TRUE(runUntil([&] { return server.count("c107") == 1; }, 2.f));
  EXPECT_EQ(requestInt(server.last("c107"), -408), kGoods);
  EXPECT_EQ(requestInt(server.last("c107"), -439), 7);
  ASSERT_TRUE(drv::tapPath(layout(node), "buyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c83") == 1; }, 2.f));
  EXPECT_EQ(requestInt(server.last("c83"), -659), 157);
  EXPECT_NE(shown<CoinSaleNode>(), nullptr);
  // Stands for a completed diamond purchase. The dialog closes while the notification is being
  // delivered, so it is gone without running another frame.
  eng::NotificationCenter::getInstance().postNotification(kEventCloseBuyNode);
  EXPECT_EQ(shown<CoinSaleNode>(), nullptr);
}

// Closed unbought in a small room with the fallback on: the follow-up comes
// on the next frame, by the subsidy-ad digit and the subsidy times.
TEST_F(OfferDialogTest, CoinSaleClosedUnboughtFallsBackToTheSubsidyNextFrame) {
  // The allowances differ in the last digit, which stands for the subsidy ads: 0 asks the server
  // for the subsidy directly. With 1, the used times decide: 2 of 3 opens the subsidy dialog, 3 of
  // 3 the ad dialog. The last two fields are the expected dialog calls and the number of c95
  // requests.
  struct Case {
    const char* what;
    int allowances;
    int times;
    int limit;
    bool small;
    bool buy;
    std::vector<std::string> dialogs;
    size_t subsidyRequests;
  };
  const std::vector<Case> cases = {
      // The subsidy asked for at once; the hall shows the server's answer.
      {"no subsidy ad left", 1110, 0, 3, true, false, {"addBankruptSubsidyLayer(2, 3000, false)"}, 1},
      {"subsidy times left", 1111, 2, 3, true, false, {"addSubsidyNode()"}, 0},
      {"subsidy times used", 1111, 3, 3, true, false, {"addAdNode(44, false)"}, 0},
      {"not a small room", 1110, 0, 3, false, false, {}, 0},
      {"bought", 1110, 0, 3, true, true, {}, 0},
  };
  atHall();
  RoomData::getInstance()->addSmallRoomList(kSmallRoom);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserData::getInstance()->adAllowances = c.allowances;
    UserData::getInstance()->roomId = c.small ? kSmallRoom : 2;
    OMsgTeJiaJinDouNotify offer = sale({pack(20000, 30, 6)});
    // Each case has the follow-up switched on, so the cases expecting nothing show that the room
    // or the purchase held it back.
    offer.status = 1;
    offer.subsidyTimes = c.times;
    offer.subsidyLimit = c.limit;
    CoinSaleNode* node = open(offer);
    ASSERT_NE(node, nullptr);
    if (c.buy) {
      // There is no wait for the order here: the press alone counts as bought, before the close is
      // posted.
      ASSERT_TRUE(drv::tapPath(layout(node), "zuanshiBuyBtn"));
    }
    // Both baselines are taken after the dialog has opened, so what earlier cases or the opening
    // caused is not counted as part of this close.
    const size_t before = server.count("c95");
    dialogs.calls.clear();
    // Another offer's diamond purchase closes it: nothing follows during the
    // close itself.
    eng::NotificationCenter::getInstance().postNotification(kEventCloseBuyNode);
    EXPECT_EQ(shown<CoinSaleNode>(), nullptr);
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{});
    // The half second covers the next frame and, in the first case, the trip to the server and the
    // dialog that its answer opens.
    run(0.5f);
    EXPECT_EQ(dialogs.calls, c.dialogs);
    EXPECT_EQ(server.count("c95") - before, c.subsidyRequests);
  }
}

// The close button, and a table pushed over the hall (which only covers the
// dialog) running no follow-up.
TEST_F(OfferDialogTest, CoinSaleFallsBackOnItsCloseButtonButNotWhenOnlyCovered) {
  atHall();
  RoomData::getInstance()->addSmallRoomList(kSmallRoom);
  UserData::getInstance()->roomId = kSmallRoom;
  UserData::getInstance()->adAllowances = 1111;
  OMsgTeJiaJinDouNotify offer = sale({pack(20000, 30, 6)});
  offer.status = 1;
  offer.subsidyLimit = 3;
  CoinSaleNode* node = open(offer);
  ASSERT_NE(node, nullptr);
  dialogs.calls.clear();
  // Pushing a scene takes the hall and its dialog off the stage without closing the dialog. A
  // follow-up tied to leaving the stage would run here by mistake.
  eng::Director::getInstance()->pushScene(eng::Scene::create());
  run(0.5f);
  eng::Director::getInstance()->popScene();
  run(0.5f);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{});
  // The same dialog must return with the hall, still able to run its follow-up when it is really
  // closed below.
  ASSERT_EQ(shown<CoinSaleNode>(), node);
  ASSERT_TRUE(drv::tapPath(layout(node), "closeBtn"));
  run(0.5f);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addSubsidyNode()"});
}

TEST_F(OfferDialogTest, DiamondPackOrdersItsGoodsOrNothingWhenTheGoodsIsUnknown) {
  atHall();
  int closes = 0;
  // The lambda holds a reference to the local counter, so the observer is removed at the end of
  // the test, while the counter still exists.
  eng::NotificationCenter::getInstance().addObserver(this, [&](void*) { ++closes; }, kEventCloseBuyNode);
  for (int goodsId : {kGoods, 999}) {
    SCOPED_TRACE(goodsId);
    closes = 0;
    OMsgRecommendItemNotify* offer = OMsgRecommendItemNotify::create();
    offer->offerKind = 2116;
    offer->goodsId = goodsId;
    offer->subPoint = 2116;
    offer->pointId = 33;
    offer->value599 = 4;
    // The last two arguments travel into the order: 33 under -439 and 4 under -449.
    DialogLoader::addLessZuanshiNodeNode_2(*offer, offer->pointId, offer->value599);
    run(0.5f);
    LessZuanshiNode_2* node = shown<LessZuanshiNode_2>();
    ASSERT_NE(node, nullptr);
    const size_t before = server.count("c83");
    // The labels are checked for the listed goods, whose 60000 beans are shown in full here, not
    // in units of ten thousand.
    if (goodsId == kGoods) {
      EXPECT_EQ(atlas(layout(node), "AtlasLabel_1"), "6");
      EXPECT_EQ(atlas(layout(node), "AtlasLabel_2"), "60000");
    }
    ASSERT_TRUE(drv::tapPath(layout(node), "okBtn"));
    EXPECT_EQ(shown<LessZuanshiNode_2>(), nullptr);
    // The run comes before either count is read. It lets the order arrive for the listed goods,
    // and gives a wrong order time to show up for the unknown one.
    run(0.5f);
    if (goodsId == kGoods) {
      EXPECT_EQ(server.count("c83"), before + 1);
      EXPECT_EQ(requestInt(server.last("c83"), -408), kGoods);
      EXPECT_EQ(requestInt(server.last("c83"), -439), 33);
      EXPECT_EQ(requestInt(server.last("c83"), -449), 4);
      // Ordering also tells the other open offers to close, once. For the unknown goods the dialog
      // still closes, but neither an order nor that notification goes out.
      EXPECT_EQ(closes, 1);
    } else {
      EXPECT_EQ(server.count("c83"), before);
      EXPECT_EQ(closes, 0);
    }
  }
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

// Builds an offer whose values can be told apart in an order: the point 5 goes under -439, the
// sub-point 9 under -659 and the pay rule 3 under -202. Each gift is a count followed by a prop
// id, the reverse of the order setLineText takes them in.
OMsgRecommendItemNotify* recommend(int kind, int goodsId, float worth) {
  OMsgRecommendItemNotify* offer = OMsgRecommendItemNotify::create();
  offer->offerKind = kind;
  offer->goodsId = goodsId;
  offer->value698 = worth;
  offer->pointId = 5;
  offer->subPoint = 9;
  offer->payRule = 3;
  offer->gifts = {{12000, 0}, {7, 1011}, {2, 1013}};
  return offer;
}

TEST_F(OfferDialogTest, FirstChargeArtPricesAndButtonsByKindAndStyle) {
  struct Case {
    short kind;
    int style;
    float worth;
    bool secondArt;
    const char* content;
    const char* price;
    const char* base;
    bool money;
    bool diamond;
  };
  // Style 1 shows both buttons, 0 money alone and 2 diamonds alone. The base is the worth over the
  // money price, cut to a whole number: 60 / 6 = 10 and 64 / 6 = 10.67, also 10. It stays 10 in
  // diamond style, although the price shown there is 60.
  const Case cases[] = {
      {1700, 1, 60, false, "hallScene/firstChargeNode/content_1.png", "6", "10", true, true},
      {2225, 0, 64, false, "hallScene/firstChargeNode/content_1.png", "6", "10", true, false},
      {1707, 2, 60, true, "hallScene/firstChargeNode/content_2_an.png", "60", "10", false, true},
  };
  atHall();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    UserData::getInstance()->offerBuyMode = c.style;
    DialogLoader::addFirstPayLayer(*recommend(c.kind, kGoods, c.worth), c.kind, false);
    run(0.5f);
    FirstPayLayer* node = shown<FirstPayLayer>();
    ASSERT_NE(node, nullptr);
    eng::Node* root = layout(node);
    EXPECT_EQ(eng::ui::findChild(root, "title_2")->isVisible(), c.secondArt);
    EXPECT_EQ(eng::ui::findChild(root, "title_1")->isVisible(), !c.secondArt);
    EXPECT_EQ(eng::ui::findChild(root, "newTip")->isVisible(), !c.secondArt);
    EXPECT_EQ(eng::ui::findChildAs<eng::ui::ImageView>(root, "content")->getPicture(), c.content);
    EXPECT_EQ(atlas(root, "AtlasLabel_price"), c.price);
    EXPECT_EQ(atlas(root, "AtlasLabel_base"), c.base);
    EXPECT_EQ(eng::ui::findChild(root, "buyBtn")->isVisible(), c.money);
    EXPECT_EQ(eng::ui::findChild(root, "zuanshiBuyBtn")->isVisible(), c.diamond);
    // A button left alone moves to 740. With both shown, their places are not checked.
    if (c.money != c.diamond) {
      EXPECT_FLOAT_EQ(eng::ui::findChild(root, c.money ? "buyBtn" : "zuanshiBuyBtn")->getPositionX(), 740.f);
    }
    // The first gift, 12000 with prop id 0, reads as 1.2 ten-thousands; the 7 of prop 1011 stays a
    // plain count. There are three gifts, so the fourth slot is hidden.
    EXPECT_EQ(atlas(root, "goodsNode_1/AtlasLabel"), "1.2:;");
    EXPECT_EQ(atlas(root, "goodsNode_2/AtlasLabel"), "7:;");
    EXPECT_FALSE(eng::ui::findChild(root, "goodsNode_4")->isVisible());
    // Both button texts are set whatever the style, even on the button that is hidden.
    EXPECT_EQ(atlas(root, "buyBtn/AtlasLabel_1"), "6:;<=>");
    EXPECT_EQ(atlas(root, "zuanshiBuyBtn/AtlasLabel_1"), "?@60ABC");
    ASSERT_TRUE(drv::tapPath(root, "closeBtn"));
  }
}

TEST_F(OfferDialogTest, FirstChargeOfAGoodsWithoutPriceOrListingKeepsTheLayoutsText) {
  atHall();
  ShopGoodsInfo free;
  free.goodsId = 77;
  ShopData::getInstance()->beanGoods.push_back(free);
  // Goods 77 is listed but has no price to divide the worth of 60 by; goods 999 is not in the
  // list. In both, the base of 10 is the layout's own text, not a computed 60 / 6.
  for (int goodsId : {77, 999}) {
    SCOPED_TRACE(goodsId);
    DialogLoader::addFirstPayLayer(*recommend(1700, goodsId, 60), 1700, false);
    run(0.5f);
    FirstPayLayer* node = shown<FirstPayLayer>();
    ASSERT_NE(node, nullptr);
    eng::Node* root = layout(node);
    EXPECT_EQ(atlas(root, "AtlasLabel_base"), "10");
    EXPECT_EQ(atlas(root, "buyBtn/AtlasLabel_1"), "0:;<=>");
    EXPECT_EQ(atlas(root, "zuanshiBuyBtn/AtlasLabel_1"), "?@0ABC");
    ASSERT_TRUE(drv::tapPath(root, "closeBtn"));
  }
}

TEST_F(OfferDialogTest, PackLineCounts) {
  struct Case {
    int propId;
    int count;
    const char* text;
    const char* sheet;
    bool unitShown;
    bool atlasShown;
  };
  // The first two rows sit on either side of the limit: 9999 is written in full, 10000 becomes 1
  // with the unit characters. Props 0 and 1016 count in ten-thousands, while the other ids choose
  // a sheet with their own unit. For 5201, a count of 10000 replaces the number with the unit
  // picture.
  const Case cases[] = {
      {0, 9999, "9999", "hallScene/vipNode/number_3.png", false, true},
      {0, 10000, "1:;", "hallScene/vipNode/number_3.png", false, true},
      {1016, 12000, "1.2:;", "hallScene/vipNode/number_3.png", false, true},
      {1004, 3, "3:;", "hallScene/vipNode/number_zhang.png", false, true},
      {4003, 2, "2:;", "hallScene/vipNode/number_ge.png", false, true},
      {1011, 7, "7:;", "hallScene/vipNode/number_tian.png", false, true},
      {5201, 30, "30:;", "hallScene/vipNode/number_tian.png", false, true},
      {5201, 10000, "", "hallScene/vipNode/number_tian.png", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.propId) + " " + std::to_string(c.count));
    eng::ui::TextAtlas* atlasNode = eng::ui::TextAtlas::create();
    eng::ui::ImageView* unit = eng::ui::ImageView::create();
    // Starts as the opposite of the expected state, so the check fails if setLineText leaves the
    // picture's visibility alone.
    unit->setVisible(!c.unitShown);
    OfferNode::setLineText(atlasNode, c.propId, c.count, unit);
    EXPECT_EQ(atlasNode->getString(), c.text);
    EXPECT_EQ(atlasNode->getCharMap(), c.sheet);
    EXPECT_EQ(unit->isVisible(), c.unitShown);
    EXPECT_EQ(atlasNode->isVisible(), c.atlasShown);
  }
}

TEST_F(OfferDialogTest, FirstChargeBoughtOrClosedUnboughtAndThePropPackClosesOnly) {
  atHall();
  RoomData::getInstance()->addSmallRoomList(kSmallRoom);
  UserData::getInstance()->roomId = kSmallRoom;
  UserData::getInstance()->adAllowances = 1112;
  UserData::getInstance()->offerBuyMode = 1;
  // Each offer made here meets the conditions for a follow-up: status 1 and one of two subsidy
  // times used, in a small room with a subsidy ad left. Where nothing follows, the purchase or the
  // kind of pack is the reason.
  auto fallingBack = [&](int kind) {
    OMsgRecommendItemNotify* offer = recommend(kind, kGoods, 60);
    offer->status = 1;
    offer->subsidyTimes = 1;
    offer->subsidyLimit = 2;
    return offer;
  };
  // A money press, then the close: the order carries the kind as its point
  // and nothing follows.
  DialogLoader::addFirstPayLayer(*fallingBack(1700), 1700, false);
  run(0.5f);
  ASSERT_NE(shown<FirstPayLayer>(), nullptr);
  ASSERT_TRUE(drv::tapPath(layout(shown<FirstPayLayer>()), "buyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c83") == 1; }, 2.f));
  // The order's fields trace back to the offer: the kind 1700 under -661, then the sub-point 9,
  // the point 5 and the pay rule 3.
  EXPECT_EQ(requestInt(server.last("c83"), -661), 1700);
  EXPECT_EQ(requestInt(server.last("c83"), -659), 9);
  EXPECT_EQ(requestInt(server.last("c83"), -439), 5);
  EXPECT_EQ(requestInt(server.last("c83"), -202), 3);
  dialogs.calls.clear();
  ASSERT_TRUE(drv::tapPath(layout(shown<FirstPayLayer>()), "closeBtn"));
  run(0.5f);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{});

  // Closed unbought: the subsidy dialog.
  DialogLoader::addFirstPayLayer(*fallingBack(1700), 1700, false);
  run(0.5f);
  ASSERT_TRUE(drv::tapPath(layout(shown<FirstPayLayer>()), "closeBtn"));
  run(0.5f);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addSubsidyNode()"});

  // The prop pack: its title, its kind as the point, and no fallback.
  dialogs.calls.clear();
  DialogLoader::addPropPayLayer(*fallingBack(1703), 1703);
  run(0.5f);
  buyPropNode* pack = shown<buyPropNode>();
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::ImageView>(layout(pack), "title")->getPicture(),
            "hallScene/addPropNode/title_2.png");
  EXPECT_EQ(atlas(layout(pack), "AtlasLabel_2"), "6:;");
  EXPECT_EQ(atlas(layout(pack), "AtlasLabel_1"), "60:;");
  ASSERT_TRUE(drv::tapPath(layout(pack), "zuanshiBuyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c107") == 1; }, 2.f));
  EXPECT_EQ(requestInt(server.last("c107"), -439), 5);
  eng::NotificationCenter::getInstance().postNotification(kEventCloseBuyNode);
  EXPECT_EQ(shown<buyPropNode>(), nullptr);
  // The other prop pack is closed unbought with the same settings that opened the subsidy dialog
  // for kind 1700. The recorded calls were cleared before the first prop pack, so the final check
  // covers both.
  DialogLoader::addPropPayLayer(*fallingBack(1702), 1702);
  run(0.5f);
  ASSERT_TRUE(drv::tapPath(layout(shown<buyPropNode>()), "closeBtn"));
  run(0.5f);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{});
}

TEST_F(OfferDialogTest, PeakAndReturnCoinPacksShowTheDifferenceAndFallBack) {
  atHall();
  // Sets up the difference the pack shows: 150000 beans in the goods against 100000 in the offer
  // gives 15.0, 10.0 and 5.0 ten-thousands. The goods is reached as the first entry of the bean
  // list.
  ShopData::getInstance()->beanGoods.front().amount = 150000;
  UserData::getInstance()->packBuyMode = 2;
  RoomData::getInstance()->addSmallRoomList(kSmallRoom);
  UserData::getInstance()->roomId = kSmallRoom;
  UserData::getInstance()->adAllowances = 1110;
  OMsgRecommendItemNotify* offer = recommend(1705, kGoods, 0);
  offer->beans = 100000;
  offer->status = 1;
  DialogLoader::addPeakLayer(*offer);
  run(0.5f);
  PeakNode* peak = shown<PeakNode>();
  ASSERT_NE(peak, nullptr);
  eng::Node* root = layout(peak);
  EXPECT_EQ(atlas(root, "AtlasLabel_coin_1"), "15.0");
  EXPECT_EQ(atlas(root, "AtlasLabel_coin_2"), "10.0");
  EXPECT_EQ(atlas(root, "AtlasLabel_coin_3"), "5.0");
  EXPECT_EQ(atlas(root, "AtlasLabel_price"), "60");
  EXPECT_FALSE(eng::ui::findChild(root, "bg")->isVisible());
  EXPECT_TRUE(eng::ui::findChild(root, "bg_1")->isVisible());
  EXPECT_FLOAT_EQ(eng::ui::findChild(root, "zuanshiBuyBtn")->getPositionX(), 840.f);
  const size_t before = server.count("c95");
  ASSERT_TRUE(drv::tapPath(root, "closeBtn"));
  // With the last digit of the allowances at 0, closing unbought asks the server for the subsidy
  // itself, which is seen as one more c95 request.
  ASSERT_TRUE(runUntil([&] { return server.count("c95") == before + 1; }, 2.f));

  UserData::getInstance()->packBuyMode = 1;
  offer = recommend(1706, kGoods, 0);
  offer->beans = 100000;
  offer->status = 1;
  DialogLoader::addReturnCoinLayer(*offer);
  run(0.5f);
  ReturnCoinNode* back = shown<ReturnCoinNode>();
  ASSERT_NE(back, nullptr);
  root = layout(back);
  // This pack writes the same 150000 beans without a decimal, 15 where the peak pack has 15.0. In
  // mode 1 the price is the money price of 6.
  EXPECT_EQ(atlas(root, "AtlasLabel_coin_1"), "15");
  EXPECT_EQ(atlas(root, "AtlasLabel_price"), "6");
  ASSERT_TRUE(drv::tapPath(root, "buyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c83") == 1; }, 2.f));
  EXPECT_EQ(requestInt(server.last("c83"), -661), 1706);
  ASSERT_TRUE(drv::tapPath(root, "closeBtn"));
  run(0.5f);
  // The money press counts as a purchase, so this close adds no request: the one above before is
  // still the peak pack's.
  EXPECT_EQ(server.count("c95"), before + 1);
}

// Server floats and 64-bit totals far beyond an int, or not numbers at all,
// are shown clamped or as 0, never wrapped.
TEST_F(OfferDialogTest, OffersShowAmountsBeyondAnIntClampedAndNonNumbersAsZero) {
  atHall();
  UserData::getInstance()->coinSaleBuyMode = 1;
  // The local variable hides the helper of the same name, even in its own initializer, hence
  // this->. NaN goes in as the beans and 1e30 as the current price.
  CoinSaleNode* sale = open(this->sale({pack(std::numeric_limits<float>::quiet_NaN(), 30, 1e30f)}));
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(atlas(layout(sale), "FileNode_1/AtlasLabel_coin"), "0");
  // The same price is clamped to two limits: the row's label stops at the largest 64-bit integer,
  // the button's text at the largest 32-bit one.
  EXPECT_EQ(atlas(layout(sale), "FileNode_1/AtlasLabel_newPrice"), "9223372036854775807");
  EXPECT_EQ(atlas(layout(sale), "buyBtn/AtlasLabel_1"), "2147483647:;<=>");
  ASSERT_TRUE(drv::tapPath(layout(sale), "closeBtn"));

  // A worth over a tiny price.
  ShopData::getInstance()->beanGoods.front().moneyPrice = 1e-30f;
  DialogLoader::addFirstPayLayer(*recommend(1700, kGoods, 60), 1700, false);
  run(0.5f);
  FirstPayLayer* first = shown<FirstPayLayer>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(atlas(layout(first), "AtlasLabel_base"), "2147483647");
  ASSERT_TRUE(drv::tapPath(layout(first), "closeBtn"));

  // Three thousand million beans in the return-coin pack.
  ShopData::getInstance()->beanGoods.front().moneyPrice = 6.f;
  OMsgRecommendItemNotify* offer = recommend(1706, kGoods, 0);
  offer->beans = 3000000000LL;
  DialogLoader::addReturnCoinLayer(*offer);
  run(0.5f);
  ReturnCoinNode* back = shown<ReturnCoinNode>();
  ASSERT_NE(back, nullptr);
  const std::string beans = atlas(layout(back), "AtlasLabel_coin_2");
  // 3000000000 / 10000 = 300000, and the text need only begin with that. Wrapped to 32 bits, the
  // total would be -1294967296 and the text would begin differently.
  EXPECT_EQ(beans.rfind("300000", 0), 0u) << beans;
}

}  // namespace
