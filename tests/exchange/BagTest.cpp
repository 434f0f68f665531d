// The bag against the fake server: its pages, the item grid and detail
// panel, equipping dress-up items, and the profile page's rename and head
// choice, each answered and refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/state/LocalStore.h"
#include "app/state/TextHelpers.h"
#include "app/state/TimeHelpers.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "engine/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "exchange/BagList.h"
#include "exchange/BagNode.h"
#include "screens/ProfileChanges.h"
#include "exchange/ExchangeDialogs.h"
#include "hall/HallScene.h"
#include "tests/hall/HallFixture.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/ExchangeResponder.h"
#include "tools/fakeserver/GameServer.h"

namespace {

// The node inside a grid cell under which the tests find the background, the selection mark and
// the counter.
constexpr const char* kCell = "bagCellPropNode";

class BagTest : public hall_test::HallFixture {
 protected:
  // The base fixture is set up first, then the exchange answers are installed on its server. Tests
  // script those answers through exchange, for example with profileResult.
  void SetUp() override {
    HallFixture::SetUp();
    exchange.install(server);
    realDialogs = installExchangeDialogs;
  }
  // The hall, then the bag opened by a hall button.
  void openBag(const char* button, std::map<int, PropItem> props = {}) {
    // The props are replaced after the hall is reached and before the button is tapped, so the bag
    // is built from exactly these. A failed ASSERT returns from this helper but not from the
    // calling test.
    reachHall();
    UserPropData::getInstance()->props = std::move(props);
    ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), button));
    ASSERT_TRUE(runUntil([this] { return bag() != nullptr; }));
    // Lets the bag settle before it is touched.
    run(0.5f);
  }
  // A boy with head 6 opens the bag from the hall's head and its head choice.
  void openHeads() {
    // The head index counts from 0 while the pictures count from 1, so "5" is head 6. Both values
    // are set before the bag opens and are what a refused choice must restore.
    reachHall();
    UserData::getInstance()->sex = 'm';
    UserData::getInstance()->headIndex = "5";
    ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "topLeftNode/headNode"));
    ASSERT_TRUE(runUntil([this] { return bag() != nullptr; }));
    run(0.5f);
    ASSERT_TRUE(tap("Node_info/head"));
  }
  // Searched anew on each call, so it turns null once the bag closes. The helpers below use the
  // result unchecked and need an open bag.
  BagNode* bag() const { return drv::findByClass<BagNode>(eng::Director::getInstance()->getRunningScene()); }
  eng::Node* layout() const { return bag()->getRootNode()->getChildren().front(); }
  eng::Node* at(const std::string& path) const { return eng::ui::findChild(layout(), path); }
  // A missing node and a hidden one both give false, so expecting false does not prove that the
  // path exists.
  bool shown(const std::string& path) const { return at(path) != nullptr && at(path)->isVisible(); }
  bool tap(const std::string& path) { return drv::tapPath(layout(), path); }
  // Reads either kind of text node. The "?" for a missing node or another type makes a wrong path
  // fail the comparison and not look like an empty text.
  std::string textOf(const std::string& path) const {
    if (auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(at(path))) return atlas->getString();
    if (auto* label = dynamic_cast<eng::ui::Text*>(at(path))) return label->getString();
    return "?";
  }
  eng::TableView* grid() const { return bag()->bagList()->getTableView(); }
  // Gives null for a slot past the end of its row, which lets a test ask whether a further cell
  // exists.
  BagCell* cell(int row, int slot) const {
    return dynamic_cast<BagCell*>(bag()->bagList()->itemCellsOfRow(row).size() > static_cast<size_t>(slot)
                                      ? bag()->bagList()->itemCellsOfRow(row)[static_cast<size_t>(slot)]
                                      : nullptr);
  }
  bool marked(int row, int slot) const {
    BagCell* c = cell(row, slot);
    return c != nullptr && eng::ui::findChild(c, std::string(kCell) + "/select")->isVisible();
  }
  // Reads one field of the latest c80 request as text. "none" means that no request was sent and
  // an empty string that the request has no such field, so tests can check what was left out.
  std::string modifyRecord(int k) const {
    const fake::Request* request = server.last("c80");
    if (request == nullptr) return "none";
    int length = 0;
    // This field is stored as raw bytes and the others as UTF-8 strings, and the two are read by
    // different calls. In both cases a first call with a null buffer gets the length and a second
    // one fills the buffer.
    if (k == -387) {
      if (!request->record->GetBytes(static_cast<unsigned short>(k), nullptr, length)) return "";
      std::vector<unsigned char> bytes(static_cast<size_t>(length));
      request->record->GetBytes(static_cast<unsigned short>(k), bytes.data(), length);
      return std::string(bytes.begin(), bytes.end());
    }
    if (!request->record->GetUTF8String(static_cast<short>(k), nullptr, length)) return "";
    std::vector<char> chars(static_cast<size_t>(length));
    request->record->GetUTF8String(static_cast<short>(k), chars.data(), length);
    return std::string(chars.begin(), chars.end());
  }

  fake::ExchangeResponder exchange;
};

TEST_F(BagTest, PropsPageWithNothingOwnedShowsOnlyTheTip) {
  // One prop has a count of 0 and the other belongs to the themes page, so the props page ends up
  // empty for two different reasons.
  openBag("bottomLeftNode/bagBtn", {{1011, {1011, 0}}, {5001, {5001, 100}}});
  EXPECT_EQ(bag()->currentTab, kBagTabProp);
  EXPECT_TRUE(bag()->bagList()->items.empty());
  EXPECT_EQ(bag()->selectedPropId, 0);
  EXPECT_TRUE(shown("tip_1"));
  // With nothing selected, the whole detail panel and the grid's background stay hidden.
  for (const char* path : {"icon", "content", "timeBg", "useBtn", "using", "bg/bg", "itemBg"}) {
    EXPECT_FALSE(shown(path)) << path;
  }
}

TEST_F(BagTest, PropsPageSelectsTheLowestPropAndCountsOnItsSheet) {
  openBag("bottomLeftNode/bagBtn",
          {{1011, {1011, 7}}, {3001, {3001, 3}}, {4002, {4002, 5}}, {1004, {1004, 2}}, {5401, {5401, 1}}});
  std::vector<int> ids;
  for (const PropItem& item : bag()->bagList()->items) ids.push_back(item.propId);
  // The list is in order of id. 5401 is owned but is not a prop for this page, so it is left out.
  EXPECT_EQ(ids, std::vector<int>({1004, 1011, 3001, 4002}));
  EXPECT_EQ(bag()->selectedPropId, 1004);
  EXPECT_TRUE(marked(0, 0));
  EXPECT_FALSE(shown("useBtn"));
  EXPECT_FALSE(shown("using"));
  auto* counter = eng::ui::findChildAs<eng::ui::TextAtlas>(cell(0, 1), std::string(kCell) + "/AtlasLabel_1");
  // The count 7 stands between the sheet's extra characters "/" and ":;". The cell in slot 2 uses
  // the same form on a different sheet.
  EXPECT_EQ(counter->getString(), "/7:;");
  EXPECT_EQ(counter->getCharMap(), "hallScene/bagNode/number_tian.png");
  auto* bonus = eng::ui::findChildAs<eng::ui::TextAtlas>(cell(0, 2), std::string(kCell) + "/AtlasLabel_1");
  EXPECT_EQ(bonus->getString(), "/3:;");
  EXPECT_EQ(bonus->getCharMap(), "hallScene/bagNode/number_zhang.png");

  // The bonus card's detail shows the hall's count.
  g_sendCardForCount = 12;
  ASSERT_TRUE(drv::tapInTableCell(grid(), 0, std::string("slot_2/") + kCell + "/bg"));
  // The player owns 3 of this card, but the detail shows the 12 set just above, so the two numbers
  // come from different places.
  EXPECT_EQ(bag()->selectedPropId, 3001);
  EXPECT_FALSE(marked(0, 0));
  EXPECT_TRUE(marked(0, 2));
  EXPECT_TRUE(shown("content/AtlasLabel_1"));
  EXPECT_EQ(textOf("content/AtlasLabel_1"), "12");
  // The page shown already: nothing changes.
  ASSERT_TRUE(tap("Button_prop"));
  EXPECT_EQ(bag()->selectedPropId, 3001);
}

TEST_F(BagTest, ThemesPageShowsTimeLeftAndEquipsLocally) {
  // The second number of each theme is the time left in seconds. 86400 is one day, so 86401 tests
  // the rounding just past it.
  openBag("bottomLeftNode/bagBtn",
          {{5001, {5001, 86401}}, {5002, {5002, g_yongjiuTime}}, {5003, {5003, 86400}}, {5004, {5004, 0}}});
  ASSERT_TRUE(tap("Button_cloth"));
  EXPECT_EQ(bag()->currentTab, kBagTabCloth);
  EXPECT_TRUE(shown("itemBg"));
  // Four props were given and five items are expected: slot 0 holds the default theme, which is
  // selected on opening.
  EXPECT_EQ(bag()->bagList()->items.size(), 5u);
  EXPECT_EQ(bag()->selectedPropId, kDefaultTheme);
  EXPECT_TRUE(marked(0, 0));
  EXPECT_TRUE(shown("using"));
  EXPECT_FALSE(shown("useBtn"));
  EXPECT_FALSE(shown("timeBg"));
  // Looks the counter up on each use, so it does not hold on to a cell that the grid may have
  // rebuilt.
  const auto label = [this](int slot) {
    return eng::ui::findChildAs<eng::ui::TextAtlas>(cell(0, slot), std::string(kCell) + "/AtlasLabel_1");
  };
  EXPECT_TRUE(eng::ui::findChild(cell(0, 0), std::string(kCell) + "/yongjiu")->isVisible());
  // Days are rounded up: 86401 seconds show as 2, while exactly 86400 in slot 3 show as 1. A theme
  // whose time is g_yongjiuTime shows its yongjiu mark in place of a number.
  EXPECT_EQ(label(1)->getString(), "/2:;");
  EXPECT_TRUE(eng::ui::findChild(cell(0, 2), std::string(kCell) + "/yongjiu")->isVisible());
  EXPECT_FALSE(label(2)->isVisible());
  EXPECT_EQ(label(3)->getString(), "/1:;");
  // Row 0 holds four cells, so the fifth item starts row 1.
  ASSERT_NE(cell(1, 0), nullptr);

  ASSERT_TRUE(drv::tapInTableCell(grid(), 0, std::string("slot_1/") + kCell + "/bg"));
  EXPECT_EQ(bag()->selectedPropId, 5001);
  EXPECT_TRUE(shown("timeBg"));
  // The expected text is the current time in seconds plus the time left, formatted by the same
  // helper the game code can use.
  EXPECT_EQ(textOf("timeBg/time"), getTimeByTimestamp(getTime() / 1000 + 86401));
  EXPECT_TRUE(shown("useBtn"));
  int posts = 0;
  // Its address serves as the observer's identity; the value is not used.
  int observer = 0;
  eng::NotificationCenter::getInstance().addObserver(&observer, [&](void*) { ++posts; }, "EVENT_UPDATE_HALL_USERINFO");
  ASSERT_TRUE(tap("useBtn"));
  // Equipping a theme changes the running value and the stored one and shows the using mark, all
  // without a request to the server or a refresh of the hall.
  EXPECT_EQ(g_selectTheme, 5001);
  EXPECT_EQ(getDataFromLocal("selectTheme", 0), 5001);
  EXPECT_TRUE(shown("using"));
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(server.count("c80"), 0u);

  // A head frame posts the hall's header refresh.
  UserPropData::getInstance()->props[5403] = {5403, 1};
  ASSERT_TRUE(tap("itemBg/Button_3"));
  EXPECT_EQ(bag()->currentTab, 3);
  ASSERT_TRUE(drv::tapInTableCell(grid(), 0, std::string("slot_1/") + kCell + "/bg"));
  ASSERT_TRUE(tap("useBtn"));
  EXPECT_EQ(g_selectHead[0], 5403);
  EXPECT_EQ(getDataFromLocal("selectHead", 0), 5403);
  // The count is still the total since the observer was added, so the theme posted nothing and the
  // head frame posted once.
  EXPECT_EQ(posts, 1);
  // The observer refers to locals of this test and must be gone before they are.
  eng::NotificationCenter::getInstance().removeObserver(&observer, "EVENT_UPDATE_HALL_USERINFO");
}

TEST_F(BagTest, ProfilePageShowsThePlayer) {
  reachHall();
  UserData* user = UserData::getInstance();
  // Fourteen characters, longer than the page shows: the first twelve are kept and "..." is added.
  // These fields are set before the bag opens because the page is filled from them.
  user->nickname = "abcdefghijklmn";
  user->winCount = 3;
  user->loseCount = 1;
  user->headIndex = "9";
  user->sex = 'm';
  g_vipLevel = 2;
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "topLeftNode/headNode"));
  ASSERT_TRUE(runUntil([this] { return bag() != nullptr; }));
  EXPECT_EQ(bag()->currentTab, kBagTabInfo);
  EXPECT_TRUE(shown("Node_info"));
  EXPECT_TRUE(shown("title_2"));
  EXPECT_FALSE(shown("title_1"));
  EXPECT_EQ(textOf("Node_info/nameText"), "abcdefghijkl...");
  EXPECT_EQ(textOf("Node_info/AtlasLabel_count"), "4");
  // Three wins in four games give 75. The ":" after it and the ";" between wins and losses are
  // characters of the atlas font.
  EXPECT_EQ(textOf("Node_info/AtlasLabel_winrate"), "75:");
  EXPECT_EQ(textOf("Node_info/AtlasLabel_winlose"), "3;1");
  // A head index outside 0..7 shows the first picture.
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::ImageView>(layout(), "Node_info/head")->getPicture(), "common/headBoy_1.png");
  EXPECT_FALSE(shown("Node_info/vip_wu"));
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::ImageView>(layout(), "Node_info/vipMark")->getPicture(),
            "hallScene/vipNode/vip_2.png");
}

TEST_F(BagTest, RenameIsAnsweredAndRefused) {
  reachHall();
  UserData::getInstance()->nickname = "player";
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "topLeftNode/headNode"));
  ASSERT_TRUE(runUntil([this] { return bag() != nullptr; }));
  run(0.5f);
  ASSERT_TRUE(tap("Node_info/Image_modifyName"));
  EXPECT_TRUE(shown("Node_info/Node_modify"));
  auto* field = eng::ui::findChildAs<eng::ui::TextField>(layout(), "Node_info/Node_modify/TextField");
  EXPECT_EQ(field->getString(), "player");
  // The field still holds the present name, so the change is turned down on the spot.
  ASSERT_TRUE(tap("Node_info/Node_modify/Button_ok"));
  EXPECT_EQ(toastText(), "昵称不能为空或者没有修改");
  // Allows time for a request to reach the server, so the count of 0 means that none was sent.
  run(0.2f);
  EXPECT_EQ(server.count("c80"), 0u);

  // The result -10 has a message of its own, while 3 stands for the other failures and gets the
  // general one. The two texts differ, so the wait in the loop cannot be met by the toast of the
  // round before.
  const struct {
    int result;
    const char* toast;
  } refusals[] = {{-10, "您设置的昵称含有非法字符，换个试试吧"}, {3, "修改个人信息失败了，重新试试吧"}};
  for (const auto& r : refusals) {
    exchange.profileResult = r.result;
    field->setString("bad name");
    ASSERT_TRUE(tap("Node_info/Node_modify/Button_ok"));
    ASSERT_TRUE(runUntil([&] { return toastText() == r.toast; })) << r.result;
    // A refused name is not stored, and the editor stays open for another try.
    EXPECT_EQ(UserData::getInstance()->nickname, "player");
    EXPECT_TRUE(shown("Node_info/Node_modify"));
  }
  EXPECT_EQ(modifyRecord(-398), "bad name");
  // A rename sends the name alone; the field that carries the sex in a head change is absent.
  EXPECT_EQ(modifyRecord(-387), "");

  exchange.profileResult = 0;
  field->setString("新名字");
  ASSERT_TRUE(tap("Node_info/Node_modify/Button_ok"));
  ASSERT_TRUE(runUntil([] { return toastText() == "修改信息成功"; }));
  EXPECT_EQ(UserData::getInstance()->nickname, "新名字");
  EXPECT_FALSE(shown("Node_info/Node_modify"));
  EXPECT_EQ(textOf("Node_info/nameText"), "新名字");
}

TEST_F(BagTest, LongNicknameGoesOutCutOnAWholeCharacter) {
  reachHall();
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "topLeftNode/headNode"));
  ASSERT_TRUE(runUntil([this] { return bag() != nullptr; }));
  run(0.5f);
  ASSERT_TRUE(tap("Node_info/Image_modifyName"));
  std::string name;
  for (int i = 0; i < 100; ++i) name += "名";  // 300 bytes
  auto* field = eng::ui::findChildAs<eng::ui::TextField>(layout(), "Node_info/Node_modify/TextField");
  // With its own limit on, the field would cut the name before it reached the code that builds the
  // request.
  field->setMaxLengthEnabled(false);
  field->setString(name);
  ASSERT_EQ(field->getString(), name);
  ASSERT_TRUE(tap("Node_info/Node_modify/Button_ok"));
  ASSERT_TRUE(runUntil([this] { return server.count("c80") == 1; }));
  const std::string sent = modifyRecord(-398);
  // At three bytes a character, 255 bytes are 85 whole characters of the 100.
  EXPECT_EQ(sent.size(), 255u);
  EXPECT_EQ(sent, name.substr(0, 255));
  // Covers a limit that falls inside a character: the string has five bytes, and cutting at four
  // would split the last one, so it is dropped whole.
  EXPECT_EQ(utf8Prefix("ab名", 4), "ab");
}

TEST_F(BagTest, HeadChoiceSetsHeadAndSexAndARefusalPutsThemBack) {
  UserData* user = UserData::getInstance();
  // A failed ASSERT inside openHeads only leaves that helper, so this wrapper ends the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(openHeads());
  EXPECT_TRUE(shown("Node_info/Node_modify_head"));
  // gou_2 marks the head in use and gou_1 the sex being viewed.
  EXPECT_EQ(at("Node_info/Node_modify_head/gou_2")->getPosition(), eng::Vec2(-36, -174));
  EXPECT_FLOAT_EQ(at("Node_info/Node_modify_head/gou_1")->getPositionX(), -109.f);
  ASSERT_TRUE(tap("Node_info/Node_modify_head/girlBtn"));
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::ImageView>(layout(), "Node_info/Node_modify_head/head_1")->getPicture(),
            "common/headGirl_1.png");
  // The head in use is a boy's, so none of the girls' heads carries the mark. Switching the view
  // moves gou_1 but sends nothing until a head is tapped.
  EXPECT_FALSE(shown("Node_info/Node_modify_head/gou_2"));
  EXPECT_FLOAT_EQ(at("Node_info/Node_modify_head/gou_1")->getPositionX(), 64.f);
  run(0.2f);
  EXPECT_EQ(server.count("c80"), 0u);

  // Refused: the head and the sex come back.
  exchange.profileResult = 1;
  ASSERT_TRUE(tap("Node_info/Node_modify_head/head_3"));
  // Both values change at once, before the server answers, and have to be put back if it refuses.
  // The third head is stored as "2".
  EXPECT_EQ(user->sex, 'f');
  EXPECT_EQ(user->headIndex, "2");
  ASSERT_TRUE(runUntil([this] { return server.count("c80") == 1; }));
  EXPECT_EQ(modifyRecord(-387), "f");
  EXPECT_EQ(modifyRecord(-535), "2");
  // The head change carries the sex and the index but no name.
  EXPECT_EQ(modifyRecord(-398), "");
  ASSERT_TRUE(runUntil([] { return toastText() == "修改个人信息失败了，重新试试吧"; }));
  EXPECT_EQ(user->sex, 'm');
  EXPECT_EQ(user->headIndex, "5");

  // Taken: they stay.
  exchange.profileResult = 0;
  // The refusal set the sex back to 'm', so the girls' heads are chosen again before the tap.
  ASSERT_TRUE(tap("Node_info/Node_modify_head/girlBtn"));
  ASSERT_TRUE(tap("Node_info/Node_modify_head/head_3"));
  ASSERT_TRUE(runUntil([] { return toastText() == "修改信息成功"; }));
  EXPECT_EQ(user->sex, 'f');
  EXPECT_EQ(user->headIndex, "2");
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::ImageView>(layout(), "Node_info/head")->getPicture(),
            "common/headGirl_3.png");
}

TEST_F(BagTest, AHeadChoiceRefusedAfterTheBagClosedIsPutBack) {
  UserData* user = UserData::getInstance();
  ASSERT_NO_FATAL_FAILURE(openHeads());
  exchange.profileResult = 1;
  ASSERT_TRUE(tap("Node_info/Node_modify_head/girlBtn"));
  ASSERT_TRUE(tap("Node_info/Node_modify_head/head_3"));
  // The choice is already in the player's data, so closing the bag now leaves a change that waits
  // for its answer.
  EXPECT_EQ(user->headIndex, "2");
  // The bag closes before the answer comes.
  drv::pressBack();
  ASSERT_EQ(bag(), nullptr);
  // The count shows that the request arrived. The run after it leaves time for the refusal to
  // travel back and be handled without a bag.
  ASSERT_TRUE(runUntil([this] { return server.count("c80") == 1; }));
  run(0.3f);
  EXPECT_EQ(user->sex, 'm');
  EXPECT_EQ(user->headIndex, "5");
  // The answered change is taken off the list, so a later answer cannot be matched with it.
  EXPECT_EQ(ProfileChanges::getInstance().size(), 0u);
  // The hall's own picture returns to head 6 too, so the undo reaches the screen and not just the
  // data.
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::ImageView>(hall()->getRootNode(), "topLeftNode/headNode/head")->getPicture(),
            "common/headBoy_6.png");
}

TEST_F(BagTest, AnswersComeInRequestOrderSoARenameIsNotTakenForTheHead) {
  reachHall();
  UserData* user = UserData::getInstance();
  user->nickname = "player";
  user->sex = 'm';
  user->headIndex = "0";
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "topLeftNode/headNode"));
  ASSERT_TRUE(runUntil([this] { return bag() != nullptr; }));
  run(0.5f);
  // The rename is taken, the head choice then refused.
  exchange.profileResults = {0, 1};
  ASSERT_TRUE(tap("Node_info/Image_modifyName"));
  eng::ui::findChildAs<eng::ui::TextField>(layout(), "Node_info/Node_modify/TextField")->setString("another");
  ASSERT_TRUE(tap("Node_info/Node_modify/Button_ok"));
  // The head is chosen without waiting for the rename's answer, so both requests can be open at
  // the same time.
  ASSERT_TRUE(tap("Node_info/head"));
  ASSERT_TRUE(tap("Node_info/Node_modify_head/head_4"));
  ASSERT_TRUE(runUntil([this] { return server.count("c80") == 2; }));
  run(0.3f);
  // Answers matched in the wrong order would undo the rename and keep the new head. In order, the
  // name stays and the head returns to "0".
  EXPECT_EQ(user->nickname, "another");
  EXPECT_EQ(user->headIndex, "0");
  EXPECT_EQ(user->sex, 'm');
}

}  // namespace
