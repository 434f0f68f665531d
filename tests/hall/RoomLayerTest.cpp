// The room list dialog on its own: tabs, room cards and its buttons.
#include <gtest/gtest.h>

#include "app/state/AppGlobals.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "hall/HallDialogs.h"
#include "hall/RoomCell.h"
#include "hall/RoomLayer.h"
#include "hall/RoomList.h"
#include "net/link/SceneMessages.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/UiTest.h"
#include "tools/driver/Driver.h"

namespace {

// The arguments follow the order id, base score, people, min, max. They are five plain ints, so
// two swapped values still compile and only show up as wrong card text.
RoomCellData room(int id, int base, int people, int minBeans, int maxBeans) {
  RoomCellData r;
  r.roomId = id;
  r.baseScore = base;
  r.peopleCount = people;
  r.minBeans = minBeans;
  r.maxBeans = maxBeans;
  return r;
}

class RoomLayerTest : public eng::test::UiTest {
 protected:
  // The room lists are filled before any dialog opens. Their sizes differ (2, 1, 3 and 0) and no
  // room id appears twice, so a test can tell from a count or an id which list is on show.
  void SetUp() override {
    UiTest::SetUp();
    RoomData* rooms = RoomData::getInstance();
    rooms->setP3ListData({room(1, 100, 1200, 5000, RoomCell::kNoMaxBeans), room(2, 500, 80, 20000, 1000000)});
    rooms->setP3ListData_NoFresh({room(81, 50, 3, 0, 20000)});
    rooms->setSpecialRoomListData({room(63, 10, 1, 1, 2), room(83, 10, 1, 1, 2), room(93, 10, 1, 1, 2)});
    rooms->setP4ListData({});
    // The order matters: installHallDialogs runs after recordAll, so addRoomNodeLayer opens the
    // real dialog while loaders such as addPropNode and addShopLayer stay recorded.
    recorder.recordAll();
    installHallDialogs();
    // The rules dialog is recorded, not shown.
    recorder.record(DialogLoader::addGameRuleNode);
    // Each observer appends its payload to a list, so a test can check how often a message was
    // posted as well as its value.
    auto& centre = eng::NotificationCenter::getInstance();
    centre.addObserver(this, [this](void* o) { rules.push_back(static_cast<int>(sceneMsgDataInt(o))); },
                       "refreshRule");
    centre.addObserver(this, [this](void* o) { entered.push_back(static_cast<int>(sceneMsgDataInt(o))); },
                       "EVENT_ENTER_ROOM");
    centre.addObserver(this, [this](void* o) { quick.push_back(static_cast<int>(sceneMsgDataInt(o))); },
                       "kEventQuickStartGame");
  }
  // The 30 frames let the dialog load and settle before it is searched for by class. The result is
  // null when no such dialog is on the scene, so the first test asserts on it.
  RoomLayer* open(int location) {
    DialogLoader::addRoomNodeLayer(location);
    drv::runFrames(30);
    return drv::findByClass<RoomLayer>(scene());
  }
  // Returns null when the table has no cell at that index. The atlas is looked up from the named
  // node inside the card, because the same names occur in each card.
  eng::ui::TextAtlas* cellAtlas(RoomLayer* layer, ssize_t idx, const char* name) {
    eng::TableViewCell* cell = layer->getRoomList()->getTableView()->cellAtIndex(idx);
    return cell == nullptr ? nullptr : drv::findByClass<eng::ui::TextAtlas>(drv::findByName(cell, name));
  }
  eng::ui::Button* tab(RoomLayer* layer, const char* name) {
    return eng::ui::findChildAs<eng::ui::Button>(layer->getLayoutRoot(), std::string("bg_1/") + name);
  }

  // gtest builds a new fixture for each test, so the recorder and the three lists start empty
  // every time.
  eng::test::DialogRecorder recorder;
  std::vector<int> rules;
  std::vector<int> entered;
  std::vector<int> quick;
};

TEST_F(RoomLayerTest, OpeningShowsTheTabsRoomsAndTellsTheHallItsLocation) {
  RoomLayer* layer = open(kRoomLocationP3);
  ASSERT_NE(layer, nullptr);
  // A single entry shows that opening posts refreshRule exactly once.
  EXPECT_EQ(rules, std::vector<int>{kRoomLocationP3});
  EXPECT_EQ(layer->getRoomList()->getRooms().size(), 2u);
  // The tab on show uses the plain picture name and the other tabs the one ending in _1.
  EXPECT_EQ(tab(layer, "threeBtn")->getNormalPicture(), "hallScene/roomNode/threeBtn.png");
  EXPECT_EQ(tab(layer, "threeBtn")->getContentSize().width, 208.f);
  EXPECT_EQ(tab(layer, "laiziBtn")->getNormalPicture(), "hallScene/roomNode/laiziBtn_1.png");
  EXPECT_EQ(tab(layer, "laiziBtn")->getContentSize().height, 64.f);
  // Without the second classic list its tab is hidden and the rest sit higher.
  EXPECT_FALSE(tab(layer, "noFreshBtn")->isVisible());
  // The tab sits at y 460 in the layout and is raised by 50 to 510 while the second classic list
  // is not offered.
  EXPECT_EQ(tab(layer, "threeBtn")->getPositionY(), 460.f + 50.f);

  // Checked for null first, since the lines below dereference the result directly.
  ASSERT_NE(cellAtlas(layer, 0, "coinAtlasLabel"), nullptr);
  EXPECT_EQ(cellAtlas(layer, 0, "coinAtlasLabel")->getString(), "5000<=");
  EXPECT_EQ(cellAtlas(layer, 1, "coinAtlasLabel")->getString(), "2;:100;");
  EXPECT_EQ(cellAtlas(layer, 1, "baseAtlasLabel")->getString(), "500");
  EXPECT_EQ(cellAtlas(layer, 1, "peopleAtlasLabel")->getString(), "80");
  EXPECT_EQ(cellAtlas(layer, 1, "baseAtlasLabel")->getCharMap(), "hallScene/roomNode/number_2.png");
}

TEST_F(RoomLayerTest, TabsSwitchListsAndTheShownTabDoesNothing) {
  RoomLayer* layer = open(kRoomLocationP3);
  // This tab is already on show, so no second refreshRule may follow and the list stays at one
  // entry.
  ASSERT_TRUE(drv::tapPath(layer->getLayoutRoot(), "bg_1/threeBtn"));
  EXPECT_EQ(rules.size(), 1u);
  ASSERT_TRUE(drv::tapPath(layer->getLayoutRoot(), "bg_1/laiziBtn"));
  EXPECT_EQ(rules, (std::vector<int>{kRoomLocationP3, kRoomLocationSpecial}));
  EXPECT_EQ(layer->getCurrentTab(), kRoomLocationSpecial);
  // Room art by id: 63 and 93 the third, 83 none.
  auto art = [&](ssize_t idx) {
    // The rows follow the order in which SetUp filled the special list: row 0 is room 63, row 1 is
    // room 83 and row 2 is room 93.
    return drv::findByClass<eng::ui::ImageView>(
        drv::findByName(layer->getRoomList()->getTableView()->cellAtIndex(idx), "bg"));
  };
  EXPECT_EQ(art(0)->getPicture(), "hallScene/roomNode/roomBtn_3.png");
  EXPECT_EQ(art(1)->getPicture(), "hallScene/roomNode/roomBtn_1.png");  // the layout's own
  EXPECT_EQ(art(2)->getPicture(), "hallScene/roomNode/roomBtn_3.png");
  // The list for this tab was set empty, so the table must drop the three special rooms and end
  // with no cells.
  ASSERT_TRUE(drv::tapPath(layer->getLayoutRoot(), "bg_1/fourBtn"));
  EXPECT_EQ(layer->getRoomList()->getTableView()->getNumberOfCells(), 0);
}

TEST_F(RoomLayerTest, TheSecondClassicListShowsWhenTheJavaPartOffersIt) {
  // The flag is set before the dialog opens, as the tab's visibility and position are checked
  // straight after opening.
  g_isHaveNoFreshRoom = 1;
  RoomLayer* layer = open(kRoomLocationNoFresh);
  EXPECT_TRUE(tab(layer, "noFreshBtn")->isVisible());
  EXPECT_EQ(tab(layer, "threeBtn")->getPositionY(), 460.f);
  // Room 81 is only in the second classic list, so finding it first proves that the location
  // passed to open chose the list.
  EXPECT_EQ(layer->getRoomList()->getRooms().front().roomId, 81);
}

TEST_F(RoomLayerTest, ACardAsksToEnterItsRoomAndQuickStartUsesTheHallsLocation) {
  RoomLayer* layer = open(kRoomLocationP3);
  // Row 1 holds the room with id 2, so the expected value shows that the card posts its room id
  // and not its row index.
  ASSERT_TRUE(drv::tapTableCell(layer->getRoomList()->getTableView(), 1));
  EXPECT_EQ(entered, std::vector<int>{2});
  ASSERT_TRUE(drv::tapPath(layer->getLayoutRoot(), "quickBtn"));
  EXPECT_EQ(quick, std::vector<int>{-2});
  // Neither the card nor the quick start button closes the dialog: both only post a message.
  EXPECT_TRUE(DialogManager::instance()->isShowing(RoomLayer::kDialogId));
}

TEST_F(RoomLayerTest, PropsCurrencyAndTheOtherButtons) {
  // Only prop 1011 is given an amount here. After opening, an entry for 1013 must exist too, so
  // its presence in the map does not mean the player owns any.
  UserPropData::getInstance()->props[1011] = PropItem{1011, 3};
  UserData::getInstance()->beans = 123456;
  UserData::getInstance()->adAllowances = 100;
  RoomLayer* layer = open(kRoomLocationP3);
  auto atlas = [&](const char* path) {
    return eng::ui::findChildAs<eng::ui::TextAtlas>(layer->getLayoutRoot(), path)->getString();
  };
  EXPECT_EQ(atlas("propBg/propBtn_1/AtlasLabel_1"), "3");
  EXPECT_EQ(atlas("propBg/propBtn_2/AtlasLabel_1"), "0");
  EXPECT_EQ(UserPropData::getInstance()->props.count(1013), 1u);
  // Amounts of ten thousand and up are shown in units of ten thousand with one decimal: 123456
  // gives 12.3, followed by the glyphs for the unit. The 99 further down is below that and is
  // shown as it is.
  EXPECT_EQ(atlas("topRightNode/coinBg/coinTextAtlas"), "12.3:;");
  UserData::getInstance()->beans = 99;
  // The label is redrawn in answer to this notification, so the new amount has to be stored before
  // it is posted.
  eng::NotificationCenter::getInstance().postNotification("kEventFreshCoinAndTicket");
  EXPECT_EQ(atlas("topRightNode/coinBg/coinTextAtlas"), "99");

  // Calls recorded while the dialog opened are dropped, so the comparison below sees only the four
  // taps, in the order of the paths.
  recorder.calls.clear();
  for (const char* path : {"propBg/propBtn_2/icon", "ruleBtn", "topRightNode/ticketBg/addBtn",
                           "topRightNode/zuanshiBg/addBtn"}) {
    ASSERT_TRUE(drv::tapPath(layer->getLayoutRoot(), path)) << path;
  }
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"addPropNode(1)", "addGameRuleNode()", "addExchangeTipLayer()",
                                                      "addShopLayer(1)"}));
  ASSERT_TRUE(drv::tapPath(layer->getLayoutRoot(), "title/backBtn"));
  // Closing takes effect by the next frame, so one has to run before the dialog is looked up.
  drv::runFrames(1);
  EXPECT_FALSE(DialogManager::instance()->isShowing(RoomLayer::kDialogId));
}

// These functions are static and need no scene, so the test runs without the fixture. Values from
// 10000 up are divided by 10000 and get a unit glyph: 20000 becomes "2;" and 1000000 becomes
// "100;". Smaller ones, such as 9999 and 0, are printed in full.
TEST(RoomCellText, BeanWindowsInTheCardsGlyphs) {
  EXPECT_EQ(RoomCell::beanRangeText(5000, RoomCell::kNoMaxBeans), "5000<=");
  EXPECT_EQ(RoomCell::beanRangeText(20000, 1000000), "2;:100;");
  EXPECT_EQ(RoomCell::beanRangeText(0, 9999), "0:9999");
  // The division drops the remainder, so 15000 becomes 1. A minimum above the maximum is neither
  // swapped nor refused.
  EXPECT_EQ(RoomCell::beanRangeText(15000, 10000), "1;:1;");
  // Zero means there is no art for the room: the card then keeps the picture from the layout, as
  // room 83 does in the tab test.
  EXPECT_EQ(RoomCell::artForRoom(83), 0);
  EXPECT_EQ(RoomCell::artForRoom(93), 3);
  EXPECT_EQ(RoomCell::artForRoom(95), 5);
  EXPECT_EQ(RoomCell::artForRoom(0), 0);
}

}  // namespace
