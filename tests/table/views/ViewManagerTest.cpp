/*
 * Drives a ViewManager on a bare table layer and checks which widgets it adds, where they stand
 * and when they go. The tests find the widgets through the layer, by tag for controls, clock,
 * prompts and covers and by name for the card counter, so they see what the table would show.
 * Positions depend on the seat, the number of players and the window offset, and time passes only
 * through advance() or frames run by the helpers. Messages posted by pressed widgets are read back
 * through the fixture's scene. The last fixture repeats some placements on a narrower window.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/GameApp.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/ui/DialogRoot.h"
#include "app/state/RoomData.h"
#include "net/link/SceneMessages.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/UserData.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "table/views/BrightCardNode.h"
#include "table/views/CallorRobLord.h"
#include "table/views/CardHelpNode.h"
#include "table/views/ClockNode.h"
#include "table/views/GameoverBtnNode.h"
#include "table/views/OutCardNode.h"
#include "table/views/TrusteeNode.h"
#include "table/views/ViewManager.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TouchHelpers.h"
#include "tests/table/views/TableViewTest.h"

namespace {

using eng::test::advance;
using Messages = std::vector<std::pair<int, long>>;

// Stands in for the table's bankruptcy-help dialog.
class BankruptStandIn : public DialogRoot {
 public:
  static BankruptStandIn* create() { return eng::createWithInit<BankruptStandIn>(); }
  bool init() override {
    if (!DialogRoot::init()) return false;
    initDialog(kBankruptHelpDialogId, false, 0, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
    return true;
  }
};

class ViewManagerTest : public eng::test::TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    // Needs the layer made by the base setup, so it has to come after it. The manager starts with
    // three players.
    views = std::make_unique<ViewManager>(layer, false);
  }
  // The new manager works on the same layer, and widgets put there by the old one can still be on
  // it.
  void useFourPlayers() { views = std::make_unique<ViewManager>(layer, true); }
  template <typename T>
  T* at(int tag) const {
    return dynamic_cast<T*>(layer->getChildByTag(tag));
  }
  // Prompt tags run on from the first one by seat, so each seat can have one prompt. Gives null
  // when the seat shows none.
  eng::Sprite* prompt(SeatType seat) const { return at<eng::Sprite>(kTagOperPromptFirst + seat); }
  static eng::ui::Button* button(eng::Node* widget, const std::string& name) {
    return eng::ui::findChildAs<eng::ui::Button>(widget->getChildren().front(), name);
  }
  // Chat bubbles are held by nodes with neither tag nor name, which tells them from the other
  // widgets here. They come in the layer's child order, so back() is the newest.
  std::vector<eng::Node*> holders() const {
    std::vector<eng::Node*> out;
    for (eng::Node* c : layer->getChildren())
      if (c->getTag() == eng::Node::INVALID_TAG && c->getName().empty()) out.push_back(c);
    return out;
  }

  std::unique_ptr<ViewManager> views;
};

TEST_F(ViewManagerTest, OneOperationControlAtATimeAtTheCentre) {
  views->showCallorRobLordControl(true);
  auto* bid = at<CallorRobLord>(kTagCallorRobLord);
  ASSERT_NE(bid, nullptr);
  EXPECT_TRUE(bid->isCallMode());
  EXPECT_EQ(bid->getPosition(), eng::Vec2(750, 360));
  EXPECT_EQ(bid->getLocalZOrder(), 1);
  EXPECT_EQ(views->getShowingCardOperationControl(), kTagCallorRobLord);

  // Showing the play buttons takes the bidding buttons away first, so at most one of the two is
  // up.
  views->showOutCardControl(false, true);
  EXPECT_EQ(layer->getChildByTag(kTagCallorRobLord), nullptr);
  auto* play = at<OutCardNode>(kTagOutCardNode);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(views->getShowingCardOperationControl(), kTagOutCardNode);
  // Play starts disabled even when the player may pass, and waits for setOutCardIsEnable().
  EXPECT_FALSE(play->getPlayButton()->isEnabled());
  EXPECT_TRUE(play->getPassButton()->isEnabled());
  EXPECT_TRUE(play->getHintButton()->isEnabled());
  views->setOutCardIsEnable(true);
  EXPECT_TRUE(play->getPlayButton()->isEnabled());

  views->clearCardOperationControls();
  EXPECT_EQ(views->getShowingCardOperationControl(), 0);
  // With no control up, this call and the next must do nothing.
  views->setOutCardIsEnable(true);  // nothing to enable
  views->updatePropNum();
}

TEST_F(ViewManagerTest, LeadingPlayerCannotPassNorPlayYetAndHintsOnlyWhenAllowed) {
  for (bool hint : {true, false}) {
    views->showOutCardControl(true, hint);
    auto* play = at<OutCardNode>(kTagOutCardNode);
    EXPECT_FALSE(play->getPassButton()->isEnabled());
    EXPECT_FALSE(play->getPlayButton()->isEnabled());
    // The second argument decides the hint button alone; pass and play stay off for a leading
    // player either way.
    EXPECT_EQ(play->getHintButton()->isEnabled(), hint);
  }
  useFourPlayers();
  views->showCallorRobLordControl(false);
  // With four players the controls stand 70 points lower, at 290 and not 360.
  EXPECT_EQ(at<CallorRobLord>(kTagCallorRobLord)->getPosition(), eng::Vec2(750, 290));
}

TEST_F(ViewManagerTest, PressedControlIsGoneFromTheLayer) {
  views->showCallorRobLordControl(false);
  eng::test::tap(button(at<CallorRobLord>(kTagCallorRobLord), "okBtn"));
  EXPECT_EQ(takeMessages(), (Messages{{kSceneMsgRobLord, 0}}));
  // The control removed itself when pressed, without a call to the manager, so the manager's
  // answer has to follow what is on the layer.
  EXPECT_EQ(views->getShowingCardOperationControl(), 0);
}

TEST_F(ViewManagerTest, ClockStandsBySeatAndTheOwnPlayTurnHasItsOwnSlot) {
  struct Case {
    bool four;
    SeatType seat;
    signed char type;
    eng::Vec2 where;
  };
  // A seat normally uses the slot of its own number. Seat 0 moves to the extra last slot for
  // OutCard and NoBig, which is slot 3 with three players and slot 4 with four, while for bidding
  // it keeps slot 0.
  const Case cases[] = {
      {false, 0, ClockType::CallLord, g_posClock3P[0]}, {false, 0, ClockType::OutCard, g_posClock3P[3]},
      {false, 0, ClockType::NoBig, g_posClock3P[3]},    {false, 2, ClockType::OutCard, g_posClock3P[2]},
      {true, 0, ClockType::RobLord, g_posClock4P[0]},   {true, 0, ClockType::OutCard, g_posClock4P[4]},
      {true, 3, ClockType::OutCard, g_posClock4P[3]},
  };
  for (const Case& c : cases) {
    views = std::make_unique<ViewManager>(layer, c.four);
    views->showClock(c.seat, c.type, 20);
    auto* clock = at<ClockNode>(kTagClock);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getPosition(), c.where) << c.four << " " << c.seat << " " << int(c.type);
    EXPECT_EQ(clock->getLocalZOrder(), 2);
    views->hideClock();
    EXPECT_EQ(layer->getChildByTag(kTagClock), nullptr);
  }
}

TEST_F(ViewManagerTest, NextClockSlidesOnFromWhereTheLastWasHeading) {
  views->showClock(1, ClockType::CallLord, 20);
  views->showClock(2, ClockType::CallLord, 20);  // slides from seat 1 to seat 2
  // Stops partway through the slide from slot 1 to slot 2.
  advance(0.1f);
  views->showClock(0, ClockType::CallLord, 20);
  auto* clock = at<ClockNode>(kTagClock);
  // The third clock starts at slot 2, the target of the unfinished slide, and reaches slot 0
  // within 0.3 s. The old clock is gone by then, so the layer has one child.
  EXPECT_EQ(clock->getPosition(), g_posClock3P[2]);  // not the mid-slide point
  advance(0.3f);
  EXPECT_EQ(clock->getPosition(), g_posClock3P[0]);
  EXPECT_EQ(layer->getChildrenCount(), 1u);

  // Seat -1 removes the clock and forgets where it stood, so the next one appears straight at its
  // slot with no slide.
  views->showClock(-1, ClockType::CallLord, 20);
  EXPECT_EQ(layer->getChildByTag(kTagClock), nullptr);
  views->showClock(1, ClockType::CallLord, 20);
  EXPECT_EQ(at<ClockNode>(kTagClock)->getPosition(), g_posClock3P[1]);
  EXPECT_EQ(at<ClockNode>(kTagClock)->getNumberOfRunningActions(), 0u);
}

TEST_F(ViewManagerTest, ClockForASeatOffTheTableChangesNothing) {
  views->showClock(1, ClockType::CallLord, 20);
  ClockNode* shown = at<ClockNode>(kTagClock);
  // Seats off the table are ignored, and only -1 hides the clock. Comparing the pointer shows that
  // the old clock was kept and not replaced by an equal one.
  for (SeatType seat : {3, 4, -2, 100}) views->showClock(seat, ClockType::OutCard, 20);
  EXPECT_EQ(at<ClockNode>(kTagClock), shown);
}

TEST_F(ViewManagerTest, ShownClockReportsItsTicksToTheTable) {
  views->showClock(1, ClockType::OutCard, 2);
  // Slightly more than the clock's three ticks, so that rounding of frame times cannot lose the
  // last one.
  advance(3.05f);
  std::vector<long> seconds;
  // The seconds left are in bits 16 to 23 of the data, so 2 seconds add 0x20000. A clock of 2
  // ticks at 2, 1 and 0 and then removes itself.
  for (const auto& m : takeMessages())
    if (m.first == kSceneMsgClockTick) seconds.push_back((m.second >> 16) & 0xff);
  EXPECT_EQ(seconds, (std::vector<long>{2, 1, 0}));
  EXPECT_EQ(layer->getChildByTag(kTagClock), nullptr);
}

TEST_F(ViewManagerTest, PromptPicturesBySeatAndKind) {
  const char* pictures[] = {"gameScene/jiaodizhu.png", "gameScene/bujiao.png", "gameScene/qiangdizhu.png",
                            "gameScene/buqiang.png", "gameScene/buchu.png"};
  // Kinds 0 to 4 follow the order of the pictures. A new prompt replaces the seat's old one, so
  // one child is left after five calls.
  for (int kind = 0; kind < 5; ++kind) {
    views->showOperPrompt(0, kind);
    EXPECT_EQ(prompt(0)->getPicture(), pictures[kind]);
    EXPECT_EQ(prompt(0)->getPosition(), g_posOutTip3P[0]);
    EXPECT_EQ(prompt(0)->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
  }
  EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(ViewManagerTest, SidePromptsComeInFromOutsideAndRestTenPointsInward) {
  views->showOperPrompt(1, OperPromptType::NotOut);
  views->showOperPrompt(2, OperPromptType::NotCall);
  // Seat 1 is anchored at its right edge and seat 2 at its left, so their texts grow toward the
  // middle of the table.
  EXPECT_EQ(prompt(1)->getAnchorPoint(), eng::Vec2(1.f, 0.5f));
  EXPECT_EQ(prompt(2)->getAnchorPoint(), eng::Vec2(0.f, 0.5f));
  // After one frame the prompts are still small and about 100 points outside their slots. The
  // margin of 16 allows for the distance covered in that frame.
  advance(1.f / 60);
  EXPECT_NEAR(prompt(1)->getPositionX(), g_posOutTip3P[1].x + 100, 16);
  EXPECT_NEAR(prompt(2)->getPositionX(), g_posOutTip3P[2].x - 100, 16);
  EXPECT_LT(prompt(1)->getScale(), 0.5f);
  advance(0.2f);
  EXPECT_NEAR(prompt(1)->getScale(), 1.f, 0.01);
  advance(0.2f);
  // The resting place is 10 points past the slot toward the middle: x - 10 for seat 1 and x + 10
  // for seat 2.
  EXPECT_EQ(prompt(1)->getPosition(), eng::Vec2(g_posOutTip3P[1].x - 10, g_posOutTip3P[1].y));
  EXPECT_EQ(prompt(2)->getPosition(), eng::Vec2(g_posOutTip3P[2].x + 10, g_posOutTip3P[2].y));
}

TEST_F(ViewManagerTest, NothingBiggerStandsAtItsOwnSlotOnlyForTheExactValue) {
  views->showOperPrompt(1, OperPromptType::NoBig);
  EXPECT_EQ(prompt(1)->getPicture(), "gameScene/noBig.png");
  EXPECT_EQ(prompt(1)->getPosition(), g_posOutTip3P[3]);
  // The value 11 gets the same picture as NoBig but slides to the seat's ordinary place, while
  // NoBig stands at the extra slot, number 3 with three players and 4 with four.
  views->showOperPrompt(1, 11);
  EXPECT_EQ(prompt(1)->getPicture(), "gameScene/noBig.png");
  advance(0.5f);
  EXPECT_EQ(prompt(1)->getPosition(), eng::Vec2(g_posOutTip3P[1].x - 10, g_posOutTip3P[1].y));
  useFourPlayers();
  views->showOperPrompt(3, OperPromptType::NoBig);
  EXPECT_EQ(prompt(3)->getPosition(), g_posOutTip4P[4]);
}

TEST_F(ViewManagerTest, ClearingPromptsOfOneSeatOrAllLeavesTheOtherWidgets) {
  useFourPlayers();
  for (SeatType s : {0, 1, 2, 3}) views->showOperPrompt(s, OperPromptType::NotOut);
  views->showBrightView();
  // A seat on the table clears its own prompt and no other.
  views->clearOperPrompt(2);
  EXPECT_EQ(prompt(2), nullptr);
  EXPECT_NE(prompt(3), nullptr);
  // Taken as unsigned, every value past seat 3 clears all four.
  for (SeatType all : {-1, 4, 9, -7}) {
    // The prompts are shown again on every pass, as the call before has cleared them.
    for (SeatType s : {0, 1, 2, 3}) views->showOperPrompt(s, OperPromptType::NotOut);
    views->clearOperPrompt(all);
    for (SeatType s : {0, 1, 2, 3}) EXPECT_EQ(prompt(s), nullptr) << all << " seat " << s;
  }
  // Clearing goes by the prompt tags, so the show-cards button outlasts all the calls above.
  EXPECT_NE(at<BrightCardNode>(kTagBrightCard), nullptr);
}

TEST_F(ViewManagerTest, PromptsForSeatsOffTheTableOrUnknownKindsShowNothing) {
  views->showOperPrompt(3, OperPromptType::NotOut);  // no fourth seat at three players
  // Here -1 does not stand for all seats as it does when clearing; it shows nothing.
  views->showOperPrompt(-1, OperPromptType::NotOut);
  views->showOperPrompt(7, OperPromptType::NotOut);
  views->showOperPrompt(0, -1);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ViewManagerTest, ChatBubbleSitsBySeatAndGoesAfterThreeSeconds) {
  useFourPlayers();
  struct Case {
    SeatType seat;
    eng::Vec2 at;
    float scaleX;
  };
  // The bubble of seat 1 is mirrored by a scale of -1, but its phrase is a separate sprite and
  // stays readable. The phrase stands 5 points above the bubble's centre.
  for (Case c : {Case{0, {440, 330}, 1}, Case{1, {1020, 580}, -1}, Case{2, {950, 630}, 1}, Case{3, {480, 580}, 1}}) {
    views->showShortcutText(c.seat, 2);
    eng::Node* holder = holders().back();
    auto* bubble = dynamic_cast<eng::ui::ImageView*>(holder->getChildren().front());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getPicture(), "gameScene/chatNode/bubbleBg.png");
    EXPECT_EQ(bubble->getPosition(), c.at) << c.seat;
    EXPECT_EQ(bubble->getScaleX(), c.scaleX);
    auto* phrase = dynamic_cast<eng::Sprite*>(holder->getChildren().back());
    // Phrase numbers start at 0 and picture names at 1, so phrase 2 shows 3.png.
    EXPECT_EQ(phrase->getPicture(), "gameScene/chatNode/3.png");
    EXPECT_EQ(phrase->getPosition(), eng::Vec2(c.at.x, c.at.y + 5));
    EXPECT_EQ(phrase->getColor(), eng::Color3B(106, 70, 70));
  }
  // With three players seat 2 takes the place that seat 3 has with four, at 480, 580.
  views = std::make_unique<ViewManager>(layer, false);
  views->showShortcutText(2, 0);
  EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(holders().back()->getChildren().front())->getPosition(),
            eng::Vec2(480, 580));
  // Four bubbles from the old manager and one from the new: bubbles pile up and do not depend on
  // the manager that made them.
  EXPECT_EQ(holders().size(), 5u);
  advance(3.05f);
  EXPECT_TRUE(holders().empty());
  // Neither seat exists at three players, so no holder is added.
  views->showShortcutText(3, 0);
  views->showShortcutText(-1, 0);
  EXPECT_TRUE(holders().empty());
}

TEST_F(ViewManagerTest, ChatBubbleSkinTintsThePhrase) {
  // The skin is looked up by seat. 5803 has a phrase colour of its own, while 5899 leaves the
  // phrase white, which differs from the brown used without a skin.
  g_selectBubble[1] = 5803;
  g_selectBubble[2] = 5899;
  views->showShortcutText(1, 0);
  eng::Node* skinned = holders().back();
  EXPECT_NE(skinned->getChildByName(kSkeletonNodeName), nullptr);
  EXPECT_EQ(dynamic_cast<eng::Sprite*>(skinned->getChildren().back())->getColor(), eng::Color3B(245, 255, 253));
  views->showShortcutText(2, 0);
  eng::Node* untinted = holders().back();
  EXPECT_EQ(dynamic_cast<eng::Sprite*>(untinted->getChildren().back())->getColor(), eng::Color3B(255, 255, 255));
}

TEST_F(ViewManagerTest, ShowCardsButtonIsOneAndFlashesUntilHidden) {
  views->showBrightView();
  // The second call must not add another button, as the child count below shows.
  views->showBrightView();
  auto* bright = at<BrightCardNode>(kTagBrightCard);
  ASSERT_NE(bright, nullptr);
  EXPECT_EQ(bright->getPosition(), eng::Vec2(750, 130));
  EXPECT_EQ(layer->getChildrenCount(), 1u);
  views->flashBrightView();
  EXPECT_EQ(bright->getButton()->getNumberOfRunningActions(), 1u);
  views->hideBrightView();
  EXPECT_EQ(layer->getChildByTag(kTagBrightCard), nullptr);
  // With the button gone, flashing and hiding must do nothing.
  views->flashBrightView();
  views->hideBrightView();
}

TEST_F(ViewManagerTest, GameOverButtonsAreMadeOnceAndOnlyShownOrHidden) {
  views->showBtnAtDesk(false);
  auto* buttons = at<GameoverBtnNode>(kTagGameoverBtn);
  ASSERT_NE(buttons, nullptr);
  EXPECT_FALSE(buttons->isVisible());
  EXPECT_EQ(buttons->getPosition(), eng::Vec2(750, 330));
  EXPECT_EQ(buttons->getLocalZOrder(), 4);
  // Shows the node made above again; the same pointer proves that it was not rebuilt.
  views->showBtnAtDesk(true);
  EXPECT_EQ(at<GameoverBtnNode>(kTagGameoverBtn), buttons);
  EXPECT_TRUE(buttons->isVisible());
}

TEST_F(ViewManagerTest, TrusteeCoverKeepsTheTableFromTouchesUntilCancelled) {
  views->showOutCardControl(false, true);
  views->showTrustee();
  // A second call while the cover is up adds nothing, so one cancel below is enough to clear it.
  views->showTrustee();
  auto* cover = at<TrusteeNode>(kTagTrustee);
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->getLocalZOrder(), 3);
  EXPECT_EQ(cover->getDialogId(), TrusteeNode::kDialogId);
  EXPECT_TRUE(DialogManager::instance()->isShowing(TrusteeNode::kDialogId));
  // The pass button lies under the cover and must not get this tap. The same tap after the cancel
  // posts its message, which shows that the cover alone was in the way.
  eng::test::tap(button(at<OutCardNode>(kTagOutCardNode), "cancleBtn"));
  EXPECT_TRUE(takeMessages().empty());

  // The cancel button has no name to search for here, so it is taken as the cover's third child. A
  // change in the order of the children breaks this line.
  auto* cancel = dynamic_cast<eng::ui::Button*>(layer->getChildByTag(kTagTrustee)->getChildren().at(2));
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->getNormalPicture(), "gameScene/noTrusteeBtn.png");
  EXPECT_EQ(cancel->getPosition(), eng::Vec2(750, 250));
  advance(0.5f);  // the dialog's slide-in moves nothing of the cover
  EXPECT_EQ(cancel->getPosition(), eng::Vec2(750, 250));
  eng::test::tap(cancel);
  EXPECT_EQ(takeMessages(), (Messages{{kSceneMsgCancelTrustee, 0}}));
  EXPECT_EQ(takeClicks(), 1);
  EXPECT_EQ(layer->getChildByTag(kTagTrustee), nullptr);
  EXPECT_FALSE(DialogManager::instance()->isShowing(TrusteeNode::kDialogId));
  eng::test::tap(button(at<OutCardNode>(kTagOutCardNode), "cancleBtn"));
  EXPECT_EQ(takeMessages(), (Messages{{kSceneMsgPass, 0}}));
}

TEST_F(ViewManagerTest, BackKeyOnTheTrusteeCoverCancelsTrusteeToo) {
  views->showTrustee();
  // Closing through the dialog manager has to end trustee mode just as the cover's own button
  // does, or the table would stay in it with no cover.
  DialogManager::instance()->closeFrontDialog();  // what the back key does
  eng::test::runFrames(1);
  EXPECT_EQ(takeMessages(), (Messages{{kSceneMsgCancelTrustee, 0}}));
  EXPECT_EQ(layer->getChildByTag(kTagTrustee), nullptr);
}

TEST_F(ViewManagerTest, HidingTheTrusteeCoverPostsNothing) {
  views->showTrustee();
  // Hiding is the table's own step and not the player's, so no cancel message may go out. The
  // second call finds no cover and does nothing.
  views->hideTrustee();
  views->hideTrustee();
  advance(0.05f);
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_EQ(layer->getChildByTag(kTagTrustee), nullptr);
}

TEST_F(ViewManagerTest, UnloadingRemovesControlsClockAndCoverButNotPrompts) {
  views->showCallorRobLordControl(true);
  views->showClock(0, ClockType::CallLord, 20);
  views->showTrustee();
  views->showOperPrompt(1, OperPromptType::CallLord);
  views->unloadAllViews();
  // Relies on the tags from kTagCallorRobLord to kTagTrustee following one another. The prompt
  // tags are outside that range, so the prompt survives.
  for (int tag = kTagCallorRobLord; tag <= kTagTrustee; ++tag) EXPECT_EQ(layer->getChildByTag(tag), nullptr) << tag;
  EXPECT_NE(prompt(1), nullptr);
}

TEST_F(ViewManagerTest, CardCounterIsMadeOnceHiddenAndDrivenByName) {
  views->setLeftCardData(nullptr);  // no counter yet: nothing
  views->showCardHelpNode(true);
  EXPECT_FALSE(views->isCardHelpShowing());
  views->createCardHelpNode(false);
  auto* counter = dynamic_cast<CardHelpNode*>(layer->getChildByName(kCardCalculatorName));
  ASSERT_NE(counter, nullptr);
  EXPECT_FALSE(counter->isVisible());
  EXPECT_EQ(counter->getPosition(), eng::Vec2(840, 36));
  EXPECT_EQ(counter->getLocalZOrder(), 3);
  views->showCardHelpNode(true);
  EXPECT_TRUE(views->isCardHelpShowing());
  // The counter exists already, so the call builds nothing new, but it does hide the counter
  // again.
  views->createCardHelpNode(false);
  EXPECT_EQ(layer->getChildByName(kCardCalculatorName), counter);
  EXPECT_FALSE(views->isCardHelpShowing());

  signed char remaining[15];
  for (signed char& r : remaining) r = 2;
  views->setLeftCardData(remaining);
  EXPECT_EQ(counter->getRemaining(1), 2);
  // Cards 3 and 16 both count in slot 1, so playing the two takes it from 2 to 0.
  const signed char play[] = {3, 16};
  views->subLeftCard(play, 2);
  EXPECT_EQ(counter->getRemaining(1), 0);
  views->resetCardCalcData();
  EXPECT_EQ(counter->getRemaining(1), 4);
  const signed char hand[] = {3};
  // The own hand is kept on the class and not on the counter, so the label changes only with
  // updateCardData(). One 3 in hand leaves 4 - 1 = 3.
  CardHelpNode::setSelfCardData(hand, 1);
  views->updateCardData();
  EXPECT_EQ(counter->getLabel(1)->getString(), "3");
}

TEST_F(ViewManagerTest, CardCounterMovesWithTheScreenOffset) {
  for (float offset : {62.f, -83.f}) {
    // An existing counter would be kept where it is, so the layer is emptied to have it built with
    // the new offset.
    layer->removeAllChildren();
    g_offsetWinSizeX = offset;
    views->createCardHelpNode(true);
    // A positive offset is added once and a negative one twice: 840 + 62 = 902, but 840 - 166 =
    // 674.
    EXPECT_EQ(layer->getChildByName(kCardCalculatorName)->getPositionX(), offset > 0 ? 840 + offset : 840 + 2 * offset);
  }
  // The offset is global, so it goes back to 0 for the tests that follow.
  g_offsetWinSizeX = 0;
}

TEST_F(ViewManagerTest, BankruptcyHelpOpensOnceAboveTheTable) {
  eng::test::DialogRecorder dialogs;
  BankruptStandIn* help = BankruptStandIn::create();
  dialogs.record(DialogLoader::createBankruptHelpNode, static_cast<DialogRoot*>(help));
  views->showBankruptSubsidyLayer(2, 3000, 41, true);
  // The first dialog is still open, so the loader is not called again. The recorded call has three
  // values, as the last argument is not passed on to the loader.
  views->showBankruptSubsidyLayer(2, 3000, 41, false);
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"createBankruptHelpNode(2, 3000, 41)"}));
  // The dialog hangs on the scene and not on the table layer, which puts it above the table's
  // widgets.
  EXPECT_EQ(help->getParent(), scene);
  EXPECT_EQ(help->getLocalZOrder(), kBankruptHelpZ);
}

TEST_F(ViewManagerTest, BankruptcyHelpThatCannotBeBuiltOpensNothing) {
  eng::test::DialogRecorder dialogs;
  // Two ways to fail: the loader returns null, and after the uninstall below there is no recorder
  // behind it at all.
  dialogs.record(DialogLoader::createBankruptHelpNode, static_cast<DialogRoot*>(nullptr));
  views->showBankruptSubsidyLayer(1, 1, 0, false);
  dialogs.uninstall(DialogLoader::createBankruptHelpNode);
  views->showBankruptSubsidyLayer(1, 1, 0, false);
  EXPECT_TRUE(DialogManager::instance()->isDialogEmpty());
}

TEST_F(ViewManagerTest, TooManyBeansNoticeIsNotShownInTheHighestRoom) {
  eng::test::DialogRecorder dialogs;
  dialogs.record(DialogLoader::addBeanTooMuchLayer);
  RoomCellData low, high;
  low.roomId = 1;
  low.minBeans = 1000;
  high.roomId = 2;
  high.minBeans = 500000;
  RoomData::getInstance()->setP3ListData({low, high});
  // Room 2 is the last in the list and has the largest minBeans, so there is no higher room to
  // send the player to and the notice stays away.
  UserData::getInstance()->roomId = 2;
  views->showBeanTooMuchLayer(5, true);
  EXPECT_TRUE(dialogs.calls.empty());
  UserData::getInstance()->roomId = 1;
  views->showBeanTooMuchLayer(5, true);
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"addBeanTooMuchLayer(5, true)"}));
  // The room list is shared, so it is emptied again.
  RoomData::getInstance()->setP3ListData({});
}

}  // namespace

namespace {

class NarrowScreenViewManagerTest : public ViewManagerTest {
 protected:
  void SetUp() override {
    ViewManagerTest::SetUp();
    setFrameSize(1334, 750);
    // The window is 166 points narrower than the 1500 design width, so each side loses 83. The
    // slot tables were filled for the wide window and have to be filled again, and the manager is
    // made anew after that.
    g_offsetWinSizeX = (1334 - 1500) / 2.f;
    initGameData();
    views = std::make_unique<ViewManager>(layer, false);
  }
};

TEST_F(NarrowScreenViewManagerTest, WidgetsFollowTheWindowAndItsOffset) {
  views->showOutCardControl(false, true);
  // Controls stand at the middle of the window, 1334 / 2 = 667, while clock and bubbles keep their
  // design position and move by the offset of -83.
  EXPECT_EQ(at<OutCardNode>(kTagOutCardNode)->getPosition(), eng::Vec2(667, 360));
  views->showClock(1, ClockType::OutCard, 20);
  EXPECT_EQ(at<ClockNode>(kTagClock)->getPosition(), g_posClock3P[1]);
  EXPECT_EQ(g_posClock3P[1].x, 1100 - 83);
  views->showShortcutText(0, 0);
  EXPECT_EQ(holders().back()->getChildren().front()->getPosition(), eng::Vec2(440 - 83, 330));
  views->showBtnAtDesk(true);
  EXPECT_EQ(at<GameoverBtnNode>(kTagGameoverBtn)->getPosition(), eng::Vec2(667, 330));
}

}  // namespace
