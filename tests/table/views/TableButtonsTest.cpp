/*
 * Taps the buttons of the bidding, play, show-cards and game-over widgets and checks what comes
 * out: scene messages, requests to a fake server, dialogs, a toast and click sounds. A test
 * typically puts a widget on the fixture's layer, presses a button found by name and then drains
 * the recorded messages and clicks. Draining empties the record, so a later check in the same test
 * sees just what happened since the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/state/PropIds.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/Toast.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/link/SceneMessages.h"
#include "table/views/BrightCardNode.h"
#include "table/views/CallorRobLord.h"
#include "table/views/GameoverBtnNode.h"
#include "table/views/OutCardNode.h"
#include "table/views/ViewEvents.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TouchHelpers.h"
#include "tests/table/views/ServerLink.h"
#include "tests/table/views/TableViewTest.h"

namespace {

using Messages = std::vector<std::pair<int, long>>;

class TableButtonsTest : public eng::test::TableViewTest {
 protected:
  template <typename T>
  T* put(T* widget) {
    widget->setPosition(750, 360);
    layer->addChild(widget);
    return widget;
  }
  // The named buttons sit below the widget's first child, so the search starts there.
  static eng::ui::Button* button(eng::Node* widget, const std::string& name) {
    return eng::ui::findChildAs<eng::ui::Button>(widget->getChildren().front(), name);
  }
  static void press(eng::Node* widget, const std::string& name) { eng::test::tap(button(widget, name)); }
  // A count of 0 still leaves an entry in the map, which the cases below keep apart from having no
  // entry.
  void ownSeeCardProps(int count) {
    UserPropData::getInstance()->props[kPropSeeBottomCards] = {kPropSeeBottomCards, count};
  }
};

TEST_F(TableButtonsTest, BiddingButtonsPostTheirMessageClickAndGo) {
  struct Case {
    bool call;
    const char* name;
    int message;
  };
  for (Case c : {Case{true, "okBtn", kSceneMsgCallLord}, Case{true, "cancleBtn", kSceneMsgNoCallLord},
                 Case{false, "okBtn", kSceneMsgRobLord}, Case{false, "cancleBtn", kSceneMsgNoRobLord}}) {
    CallorRobLord* widget = put(CallorRobLord::create(c.call));
    press(widget, c.name);
    EXPECT_EQ(takeMessages(), (Messages{{c.message, 0}})) << c.call << " " << c.name;
    EXPECT_EQ(takeClicks(), 1);
    // The widget has taken itself off the layer, which also leaves the layer empty for the next
    // case.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
  }
}

TEST_F(TableButtonsTest, OkButtonPicturesFollowTheMode) {
  CallorRobLord* call = CallorRobLord::create(true);
  EXPECT_EQ(button(call, "okBtn")->getNormalPicture(), "gameScene/jiaodizhuBtn.png");
  EXPECT_EQ(button(call, "okBtn")->getPressedPicture(), "gameScene/jiaodizhuBtn_1.png");
  CallorRobLord* rob = CallorRobLord::create(false);
  EXPECT_EQ(button(rob, "okBtn")->getNormalPicture(), "gameScene/qiangdizhuBtn.png");
  EXPECT_EQ(button(rob, "okBtn")->getPressedPicture(), "gameScene/qiangdizhuBtn_1.png");
  EXPECT_EQ(button(rob, "okBtn")->getDisabledPicture(), "");
}

TEST_F(TableButtonsTest, CountLabelShowsTheOwnedSeeCardProps) {
  CallorRobLord* widget = put(CallorRobLord::create(true));
  EXPECT_EQ(widget->getCountLabel()->getString(), "0");
  ownSeeCardProps(7);
  // The label holds a copy of the count, so a change in the data shows only after updatePropNum().
  EXPECT_EQ(widget->getCountLabel()->getString(), "0");
  widget->updatePropNum();
  EXPECT_EQ(widget->getCountLabel()->getString(), "7");
}

TEST_F(TableButtonsTest, SeeCardButtonSpendsAPropThenAnAdThenAsksForTheOffer) {
  struct Case {
    const char* what;
    bool hasEntry;
    int props;
    int ads;
    std::vector<std::string> dialogs;
    std::vector<std::string> requests;
  };
  // Without a prop to spend, the thousands digit of adAllowances2 decides: 11425 and 1000 have a 1
  // there and open the ad dialog, while 10425 and 0 have a 0 and send m76. A negative value counts
  // as no ads left.
  const Case cases[] = {
      {"owned prop", true, 2, 11425, {}, {"LookBeneathReq"}},
      {"entry of 0 props, default ads", true, 0, 11425, {"addAdNode(19, true)"}, {}},
      {"no entry, ads left", false, 0, 1000, {"addAdNode(19, true)"}, {}},
      {"thousands digit 0", false, 0, 10425, {}, {"m76"}},
      {"no ads at all", false, 0, 0, {}, {"m76"}},
      {"negative ads", false, 0, -9000, {}, {"m76"}},
  };
  for (const Case& c : cases) {
    // A new link for each case starts with an empty request list, so the names compared below
    // belong to this case alone.
    eng::test::ServerLink link;
    ASSERT_TRUE(link.connected());
    eng::test::DialogRecorder dialogs;
    dialogs.record(DialogLoader::addAdNode);
    UserPropData::getInstance()->props.clear();
    if (c.hasEntry) ownSeeCardProps(c.props);
    UserData::getInstance()->adAllowances2 = c.ads;
    UserData::getInstance()->roomId = 33;
    CallorRobLord* widget = put(CallorRobLord::create(true));
    press(widget, "seeCardBtn");
    EXPECT_EQ(dialogs.calls, c.dialogs) << c.what;
    EXPECT_EQ(link.requests(), c.requests) << c.what;
    if (c.requests == std::vector<std::string>{"LookBeneathReq"}) {
      EXPECT_EQ(link.lastInt("LookBeneathReq", -298), 33);
    }
    if (c.requests == std::vector<std::string>{"m76"}) {
      EXPECT_EQ(link.lastInt("m76", -661), 124);
      EXPECT_EQ(link.lastInt("m76", -194), 0);
    }
    // Unlike the bidding buttons, this one posts no scene message, makes no click sound and leaves
    // its widget up, so the loop has to remove the widget itself.
    EXPECT_EQ(takeMessages(), Messages{}) << c.what;
    EXPECT_EQ(takeClicks(), 0) << c.what;
    EXPECT_EQ(widget->getParent(), layer) << c.what;
    widget->removeFromParent();
  }
}

TEST_F(TableButtonsTest, SeeCardButtonOnlyToastsOnceTheBottomCardsAreSeen) {
  ownSeeCardProps(3);
  eng::test::DialogRecorder dialogs;
  dialogs.record(DialogLoader::addAdNode);
  CallorRobLord* widget = put(CallorRobLord::create(false));
  // Three props are owned, but once this flag is set the press ends in the toast, ahead of any
  // prop or ad.
  widget->updateIsSeeCard();
  press(widget, "seeCardBtn");
  EXPECT_EQ(toastText(), "底牌已经翻开");
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(TableButtonsTest, PassAndPlayPostAndGoHintStaysAndCountsItsPresses) {
  OutCardNode* pass = put(OutCardNode::create(false));
  press(pass, "cancleBtn");
  EXPECT_EQ(takeMessages(), (Messages{{kSceneMsgPass, 0}}));
  EXPECT_EQ(layer->getChildrenCount(), 0u);

  OutCardNode* play = put(OutCardNode::create(false));
  press(play, "okBtn");
  EXPECT_EQ(takeMessages(), (Messages{{kSceneMsgPlayCards, 0}}));
  // Covers both presses above, as the clicks were not drained after the first.
  EXPECT_EQ(takeClicks(), 2);

  for (bool leading : {true, false}) {
    OutCardNode* hint = put(OutCardNode::create(leading));
    for (int i = 0; i < 3; ++i) press(hint, "tipBtn");
    const long l = leading ? 1 : 0;
    // The hint's data has the number of earlier presses in the high byte and the leading flag in
    // the lowest bit, so the third press of a leading player gives 0x0201. A new widget counts
    // from 0 again.
    EXPECT_EQ(takeMessages(),
              (Messages{{kSceneMsgHint, 0x0000 + l}, {kSceneMsgHint, 0x0100 + l}, {kSceneMsgHint, 0x0200 + l}}));
    EXPECT_EQ(takeClicks(), 3);
    EXPECT_EQ(hint->getParent(), layer);
    hint->removeFromParent();
  }
}

// The word is the count times 256 plus the flag: -1 with the flag set gives -256 + 1 = -255, and
// 127 gives 0x7f01, the largest count before the sign turns.
TEST_F(TableButtonsTest, HintWordIsASigned16BitValueWhosePressCountWraps) {
  EXPECT_EQ(OutCardNode::hintWord(true, 127), 0x7f01);
  EXPECT_EQ(OutCardNode::hintWord(false, -128), -32768);
  EXPECT_EQ(OutCardNode::hintWord(true, -1), -255);
}

TEST_F(TableButtonsTest, DisabledPlayButtonTakesNoTouch) {
  OutCardNode* widget = put(OutCardNode::create(true));
  widget->setOutCardEnabled(false);
  widget->setNoOutEnabled(false);
  widget->setPromptEnable(false);
  press(widget, "okBtn");
  press(widget, "cancleBtn");
  press(widget, "tipBtn");
  EXPECT_TRUE(takeMessages().empty());
  // Turning play back on must leave pass off, as each button has its own switch.
  widget->setOutCardEnabled(true);
  EXPECT_TRUE(widget->getPlayButton()->isEnabled());
  EXPECT_FALSE(widget->getPassButton()->isEnabled());
}

TEST_F(TableButtonsTest, ACancelledTouchPostsNothing) {
  OutCardNode* widget = put(OutCardNode::create(false));
  eng::test::pressThenCancel(eng::test::centreOf(button(widget, "okBtn")));
  CallorRobLord* bid = put(CallorRobLord::create(true));
  // Both widgets were put at the same point, so this one moves up to keep its buttons apart from
  // the other's.
  bid->setPosition(750, 600);
  const eng::Vec2 start = eng::test::centreOf(button(bid, "okBtn"));
  // The finger goes down on the button and comes up 300 points below it, which must not count as a
  // press.
  eng::test::drag({start, eng::Vec2(start.x, start.y - 300)});
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_EQ(widget->getParent(), layer);
  EXPECT_EQ(bid->getParent(), layer);
}

TEST_F(TableButtonsTest, ShowCardsButtonPostsAndGoesAndFlashesUntilThen) {
  BrightCardNode* widget = put(BrightCardNode::create());
  EXPECT_EQ(widget->getButton()->getNormalPicture(), "gameScene/mingpaiBtn.png");
  EXPECT_EQ(widget->getButton()->getPressedPicture(), "gameScene/mingpaiBtn_1.png");
  widget->beginFlash();
  // The button is fully faded out after 0.1 s, back at full opacity at 0.3 s and fading again at
  // 0.5 s, so the flash repeats.
  eng::test::advance(0.1f);
  EXPECT_EQ(widget->getButton()->getOpacity(), 0);
  eng::test::advance(0.2f);
  EXPECT_EQ(widget->getButton()->getOpacity(), 255);
  eng::test::advance(0.2f);
  EXPECT_LT(widget->getButton()->getOpacity(), 255);  // still flashing
  EXPECT_TRUE(widget->getButton()->isVisible());
  eng::test::advance(0.3f);
  // The tap takes the widget off its parent, which drops the parent's reference. This extra one
  // keeps the widget alive for the checks after it.
  widget->retain();
  eng::test::tap(widget->getButton());
  EXPECT_EQ(takeMessages(), (Messages{{kSceneMsgShowCards, 0}}));
  EXPECT_EQ(takeClicks(), 1);
  EXPECT_EQ(widget->getParent(), nullptr);
  EXPECT_EQ(widget->getButton()->getNumberOfRunningActions(), 0u);
  widget->release();
}

TEST_F(TableButtonsTest, GameOverButtonsPostPlayAgainEachTimeAndStay) {
  std::vector<long> got;
  // The event's object pointer is really a number: 1 from mingpaiBtn and 0 from jixuBtn.
  eng::NotificationCenter::getInstance().addObserver(
      this, [&got](void* object) { got.push_back(reinterpret_cast<long>(object)); }, kEventPlayAgain);
  GameoverBtnNode* widget = put(GameoverBtnNode::create());
  press(widget, "mingpaiBtn");
  press(widget, "jixuBtn");
  press(widget, "mingpaiBtn");
  EXPECT_EQ(got, (std::vector<long>{1, 0, 1}));
  EXPECT_EQ(widget->getParent(), layer);
  EXPECT_EQ(takeClicks(), 0);
  EXPECT_TRUE(takeMessages().empty());
  // The observer writes to a local vector, so it must be gone before the test returns.
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

}  // namespace
