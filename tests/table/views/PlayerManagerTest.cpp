/*
 * Exercises the players around the table: the seat each chair gets, the data kept per seat, the
 * name and bean panels, and the heads with their picture side and character side. PlayerManager
 * turns chairs into seats relative to the own chair and hands the result to its render layer,
 * whose HeadNodes the tests inspect. Head states are bits that combine: a role brings up the
 * character, while a trustee or an opened info brings the picture back. Animations and turns are
 * checked at chosen moments by moving time on with advance().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/state/GamePropData.h"
#include "app/state/SkeletonHelper.h"
#include "app/ui/DialogLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/Sprite.h"
#include "table/views/HeadNode.h"
#include "table/views/PlayerManager.h"
#include "table/views/PlayerRender.h"
#include "table/views/ViewEvents.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TouchHelpers.h"
#include "tests/table/views/TableViewTest.h"

namespace {

using eng::test::advance;

UserInfo player(int64_t id, short chair, const std::string& name, char sex, int64_t beans, const std::string& head) {
  UserInfo u;
  u.userId = id;
  u.chairId = chair;
  u.nickname = name;
  u.sex = sex;
  u.beans = beans;
  u.headIndex = head;
  return u;
}

// The animation the character of a head was last asked for; empty when none.
std::string characterAnimation(HeadNode* head) {
  // The result reads data:animation/times, such as girl:moren/-1 for the loop. It is empty if the
  // head has no character or the character no skeleton, since the cast of a null child gives null.
  eng::Node* character = head->getChildByTag(kCharacterNodeTag);
  if (character == nullptr) return "";
  auto* display = dynamic_cast<eng::ArmatureDisplay*>(character->getChildByName(kSkeletonNodeName));
  return display == nullptr ? ""
                            : display->getDataName() + ":" + display->getAnimationName() + "/" +
                                  std::to_string(display->getPlayTimes());
}

class PlayerManagerTest : public eng::test::TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    dialogs.record(DialogLoader::addUserInfoNode);
  }
  void TearDown() override {
    manager.reset();
    TableViewTest::TearDown();
  }
  // A three-player table (own chair 0) with everybody seated.
  void seatThree() {
    manager = std::make_unique<PlayerManager>(layer, 3);
    // The own chair comes first because the seats of the players added below are worked out from
    // it.
    manager->setSelfChairId(0);
    manager->updateData(player(11, 0, "me", 'm', 500, "0"));
    manager->updateData(player(12, 1, "left", 'f', 20000, "2"));
    manager->updateData(player(13, 2, "right", 'm', 123456789, "4"));
  }
  HeadNode* head(SeatType seat) const { return manager->getRender()->getHead(seat); }
  eng::Label* panelLabel(SeatType seat, const char* name) const {
    eng::Node* panel = manager->getRender()->getChildByName("infoBg_" + std::to_string(seat));
    return panel == nullptr ? nullptr : panel->getChildByName<eng::Label*>(name);
  }
  void tapHead(SeatType seat) { eng::test::tapAt(head(seat)->getPosition()); }

  eng::test::DialogRecorder dialogs;
  std::unique_ptr<PlayerManager> manager;
};

TEST_F(PlayerManagerTest, ChairsMapToSeatsFromTheOwnChair) {
  // With three players the seat is own chair minus chair, taken round the table: chair 0 seen from
  // chair 2 is 2. With four it is chair minus own chair: chair 0 seen from chair 3 is 0 - 3 + 4 =
  // 1. So chair 1 beside own chair 0 is seat 2 at the small table.
  PlayerManager three(layer, 3);
  three.setSelfChairId(2);
  EXPECT_EQ(three.getSeatType(2), 0);
  EXPECT_EQ(three.getSeatType(0), 2);
  EXPECT_EQ(three.getSeatType(1), 1);
  EXPECT_EQ(three.getSeatType(4), -1);
  EXPECT_EQ(three.getSeatType(-1), -1);
  PlayerManager four(layer, 4);
  four.setSelfChairId(3);
  EXPECT_EQ(four.getSeatType(0), 1);
  EXPECT_EQ(four.getSeatType(1), 2);
  EXPECT_EQ(four.getSeatType(2), 3);
  EXPECT_EQ(four.getSelfChairId(), 3);
}

TEST_F(PlayerManagerTest, PlayersAreKeptBySeatAndFoundById) {
  seatThree();
  EXPECT_EQ(manager->getUserInfo(2).nickname, "left");
  EXPECT_EQ(manager->getUserInfo(1).nickname, "right");
  EXPECT_EQ(manager->getUserInfoById(13).nickname, "right");
  EXPECT_EQ(manager->getSeatTypeByPlayerId(12), 2);
  // The addresses are compared: an unknown id gives the entry of the own seat itself, so a caller
  // cannot tell a miss by an empty result.
  EXPECT_EQ(&manager->getUserInfoById(99), &manager->getUserInfo(0));
  EXPECT_EQ(GamePropData::getInstance()->getUserInfo(1).userId, 13);
  // Only the low bits alike is another player.
  EXPECT_EQ(manager->getUserInfoById(13 + (int64_t{1} << 40)).userId, 11);
}

TEST_F(PlayerManagerTest, ChairsAndSeatsOffTheTableChangeNothing) {
  seatThree();
  manager->updateData(player(77, 4, "ghost", 'm', 1, "0"));
  // A bare remainder would turn chair -3 into 0 and overwrite the own player, so the range has to
  // be checked before the chair is mapped.
  manager->updateData(player(78, -3, "ghost", 'm', 1, "0"));
  for (SeatType s : {0, 1, 2}) EXPECT_NE(manager->getUserInfo(s).nickname, "ghost");
  manager->updateAllBean(9, 5);
  manager->updateAllBean(-1, 5);
  manager->updateData(SeatType{17});
  manager->setTrustee(7);
  manager->resetTrustee(-2);
  manager->playBombBlack(-1, true);
  manager->playMoeAnim(3);  // no fourth seat at three players
  manager->setLordChair(9);
  EXPECT_EQ(manager->getLordSeatType(), -1);
  // A seat off the table still gives a reference that can be written to. The next call has to
  // return it blank, so that one caller's write does not show up for another.
  UserInfo& none = manager->getUserInfo(6);
  none.nickname = "written";
  EXPECT_EQ(manager->getUserInfo(6).nickname, "");
  for (SeatType s : {0, 1, 2}) EXPECT_EQ(head(s)->getStatus() & ~HeaderStatus::Boy, 0) << s;
}

TEST_F(PlayerManagerTest, PanelsShowSlicedNamesAndBeansInWanAndYi) {
  manager = std::make_unique<PlayerManager>(layer, 3);
  EXPECT_EQ(panelLabel(1, "nameLabel")->getString(), "Morvessa");
  EXPECT_EQ(panelLabel(1, "coinLabel")->getString(), "0万");
  struct Case {
    int64_t beans;
    const char* text;
  };
  // Up to 10000 the number is shown as it is, below 100000000 it is divided by 10000 with one
  // decimal, and from there on by 100000000 with two. Decimals are rounded, so 99999999 becomes
  // 9999.9999 and shows as 10000.0万, not as 1.00亿.
  for (Case c :
       {Case{0, "0"}, Case{10000, "10000"}, Case{10001, "1.0万"}, Case{99999999, "10000.0万"},
        Case{100000000, "1.00亿"}, Case{123456789, "1.23亿"}, Case{9000000000000LL, "90000.00亿"},
        // A total below zero shows 0.
        Case{-5, "0"}}) {
    manager->updateSelfBean(c.beans);
    EXPECT_EQ(panelLabel(0, "coinLabel")->getString(), c.text) << c.beans;
  }
  manager->updateData(player(5, 0, "abcdefghijklmnop", 'm', 1, "0"));
  EXPECT_EQ(panelLabel(0, "nameLabel")->getString(), "abcdefghijkl...");
  eng::Node* panel = manager->getRender()->getChildByName("infoBg_0");
  EXPECT_EQ(panel->getPosition(), eng::Vec2(g_posHead3P[0].x - 20, g_posHead3P[0].y - 140));
}

TEST_F(PlayerManagerTest, HeadsShowTheAvatarBySexAndIndexUntilTheRolesAreKnown) {
  seatThree();
  // The picture is numbered one above headIndex, so 0 gives 1 and 4 gives 5. The sex chooses the
  // boy or girl set.
  EXPECT_EQ(head(0)->getPicture()->getPicture(), "common/headBoy_1.png");
  EXPECT_EQ(head(2)->getPicture()->getPicture(), "common/headGirl_3.png");
  EXPECT_EQ(head(1)->getPicture()->getPicture(), "common/headBoy_5.png");
  EXPECT_TRUE(head(1)->getPicture()->isFlippedX());
  EXPECT_FALSE(head(2)->getPicture()->isFlippedX());
  EXPECT_EQ(head(1)->getChildByTag(kCharacterNodeTag)->getScaleX(), -1.f);
  EXPECT_EQ(head(0)->getPosition(), g_posHead3P[0]);
  EXPECT_EQ(head(0)->getLocalZOrder(), 2);
  EXPECT_EQ(head(1)->getLocalZOrder(), 0);
  // A text that is no number reads as the first picture.
  manager->updateData(player(12, 1, "left", 'f', 1, "x"));
  EXPECT_EQ(head(2)->getPicture()->getPicture(), "common/headGirl_1.png");
  // Twenty nines do not fit into 64 bits; the overflow must fall back to the first picture like a
  // text that is no number.
  manager->updateData(player(12, 1, "left", 'f', 1, "99999999999999999999"));
  EXPECT_EQ(head(2)->getPicture()->getPicture(), "common/headGirl_1.png");
}

TEST_F(PlayerManagerTest, LandlordGetsTheCapAndEveryHeadExactlyOneRole) {
  seatThree();
  manager->setLordChair(1);  // seat 2
  EXPECT_EQ(manager->getLordSeatType(), 2);
  EXPECT_TRUE(manager->getRender()->getLordCap()->isVisible());
  EXPECT_EQ(manager->getRender()->getLordCap()->getPosition(), g_posCap3P[2]);
  EXPECT_TRUE(head(2)->isStatus(HeaderStatus::Lord));
  EXPECT_FALSE(head(2)->isStatus(HeaderStatus::Farmer));
  // A new landlord in the same game: nobody is both.
  manager->setLordChair(0);
  for (SeatType s : {0, 1, 2}) {
    EXPECT_NE(head(s)->isStatus(HeaderStatus::Lord), head(s)->isStatus(HeaderStatus::Farmer)) << s;
  }
  EXPECT_TRUE(head(0)->isStatus(HeaderStatus::Lord));
  EXPECT_EQ(manager->getRender()->getLordCap()->getPosition(), g_posCap3P[0]);

  manager->resetLordChair();
  EXPECT_EQ(manager->getLordChair(), -1);
  for (SeatType s : {0, 1, 2}) EXPECT_FALSE(head(s)->isStatus(HeaderStatus::Lord | HeaderStatus::Farmer)) << s;
  // Taking the roles away leaves the cap in view. It goes when hideLordFlag hides it and parks it
  // at -200, -200.
  EXPECT_TRUE(manager->getRender()->getLordCap()->isVisible());
  manager->hideLordFlag();
  EXPECT_FALSE(manager->getRender()->getLordCap()->isVisible());
  EXPECT_EQ(manager->getRender()->getLordCap()->getPosition(), eng::Vec2(-200, -200));
}

TEST_F(PlayerManagerTest, RolesShowTheCharacterWhichIdlesThenLoops) {
  seatThree();
  eng::random::setSource([] { return 0; });  // "suiji", then a 7 s countdown
  manager->setLordChair(2);                  // seat 1, a boy
  advance(0.05f);
  EXPECT_EQ(characterAnimation(head(1)), "lordBoy:suiji/1");
  EXPECT_EQ(characterAnimation(head(2)), "girl:suiji/1");
  EXPECT_EQ(characterAnimation(head(0)), "boy:suiji/1");
  EXPECT_FALSE(head(1)->getPicture()->isVisible());
  EXPECT_FALSE(head(1)->getBackground()->isVisible());
  EXPECT_TRUE(head(1)->getChildByTag(kCharacterNodeTag)->isVisible());
  EXPECT_EQ(head(1)->getChildByTag(kCharacterNodeTag)->getChildByName(kSkeletonNodeName)->getPosition(),
            eng::Vec2(0, -100));
  advance(2.f);
  EXPECT_EQ(characterAnimation(head(1)), "lordBoy:moren/-1");
  // The countdown falls by whole seconds: after 2.05 seconds two of the seven are gone. At 6.05
  // the loop still runs, at 7.05 the next idle has begun.
  EXPECT_EQ(head(1)->getIdleCountdown(), 7 - 2);
  // The next idle comes when the countdown runs out.
  advance(4.f);
  EXPECT_EQ(characterAnimation(head(1)), "lordBoy:moren/-1");
  advance(1.f);
  EXPECT_EQ(characterAnimation(head(1)), "lordBoy:suiji/1");
}

TEST_F(PlayerManagerTest, IdleCountdownIsSevenToTwelveSeconds) {
  manager = std::make_unique<PlayerManager>(layer, 3);
  HeadNode* h = head(0);
  // The largest int leaves 1 when divided by 6 and so gives 8. The remainder has to be taken
  // before 7 is added, or the sum would overflow.
  for (int r : {0, 5, 6, 11, 2147483647}) {
    eng::random::setSource([r] { return r; });
    h->resetTriggerMoeTime();
    EXPECT_EQ(h->getIdleCountdown(), r % 6 + 7);
  }
}

TEST_F(PlayerManagerTest, WithoutARoleTheIdleIsTriedEverySecondAndTheCountdownNeverWraps) {
  manager = std::make_unique<PlayerManager>(layer, 3);
  // Counting down from as much as 12 for 200 seconds would pass -128, where an eight-bit counter
  // jumps back to a positive value. With no role there is no character to animate, so the text
  // stays empty.
  advance(200.f);
  EXPECT_LE(head(0)->getIdleCountdown(), 0);
  EXPECT_EQ(characterAnimation(head(0)), "");
}

TEST_F(PlayerManagerTest, BombedCharacterFallsThenGoesBackToItsLoop) {
  seatThree();
  manager->setLordChair(0);
  advance(2.1f);
  manager->playBombBlack(2, false);
  // With false the fall comes late: the loop still runs at 1.35 seconds and has given way at 1.45.
  // With true, further down, it begins within 0.05 seconds.
  advance(1.35f);
  EXPECT_EQ(characterAnimation(head(2)), "girl:moren/-1");
  advance(0.1f);
  EXPECT_EQ(characterAnimation(head(2)), "girl:beizha/1");
  advance(4.f);
  EXPECT_EQ(characterAnimation(head(2)), "girl:moren/-1");
  manager->playBombBlack(1, true);
  advance(0.05f);
  EXPECT_EQ(characterAnimation(head(1)), "boy:beizha/1");
}

TEST_F(PlayerManagerTest, TrusteeOnAPlayerWithARoleShowsTheTrusteePicture) {
  seatThree();
  manager->setLordChair(0);
  // A role alone would show the character. The trustee state puts the picture in its place, and
  // resetTrustee gives the character back.
  manager->setTrustee(0);
  EXPECT_EQ(head(0)->getPicture()->getPicture(), "common/headTrustee_1.png");
  EXPECT_TRUE(head(0)->getPicture()->isVisible());
  EXPECT_FALSE(head(0)->getChildByTag(kCharacterNodeTag)->isVisible());
  manager->resetTrustee(0);
  EXPECT_FALSE(head(0)->getPicture()->isVisible());
  EXPECT_TRUE(head(0)->getChildByTag(kCharacterNodeTag)->isVisible());
}

TEST_F(PlayerManagerTest, TouchingAHeadTurnsItAndOpensTheInfoUntilTheInfoCloses) {
  seatThree();
  manager->setLordChair(0);
  manager->setTrustee(0);
  tapHead(0);
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"addUserInfoNode(0)"}));
  EXPECT_TRUE(head(0)->isTurning());
  tapHead(0);  // still turning
  EXPECT_EQ(dialogs.calls.size(), 1u);
  // The side changes part-way through the turn: at 0.15 seconds the avatar is in place, at 0.35
  // the turn is over. The avatar shows although the trustee state is still set.
  advance(0.15f);
  EXPECT_TRUE(head(0)->isStatus(HeaderStatus::HeadPicture));
  EXPECT_EQ(head(0)->getPicture()->getPicture(), "common/headBoy_1.png");
  advance(0.2f);
  EXPECT_FALSE(head(0)->isTurning());
  EXPECT_EQ(head(0)->getScaleX(), 1.f);

  // The closing of the info arrives as an event. It turns the head back, and the trustee picture
  // returns because that state was kept.
  eng::NotificationCenter::getInstance().postNotification(kEventCloseUserInfoDetail);
  advance(0.35f);
  EXPECT_FALSE(head(0)->isStatus(HeaderStatus::HeadPicture));
  EXPECT_EQ(head(0)->getPicture()->getPicture(), "common/headTrustee_1.png");

  // Before any role a touch flips the head at once.
  dialogs.calls.clear();
  manager->resetLordChair();
  // No advance follows this touch: with no role there is no character to turn away from, so the
  // picture side is set within the touch.
  tapHead(2);
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"addUserInfoNode(2)"}));
  EXPECT_TRUE(head(2)->isStatus(HeaderStatus::HeadPicture));
}

TEST_F(PlayerManagerTest, IgnoredTouchesOnlyTurnTheHeadsBack) {
  seatThree();
  tapHead(1);
  ASSERT_TRUE(head(1)->isStatus(HeaderStatus::HeadPicture));
  // While touches are ignored a tap opens no info but still turns back the head that was opened
  // before; the one recorded call is from the first tap.
  manager->setIgnoreTouch(true);
  tapHead(2);
  tapHead(1);
  EXPECT_EQ(dialogs.calls.size(), 1u);
  EXPECT_FALSE(head(1)->isStatus(HeaderStatus::HeadPicture));
  EXPECT_FALSE(head(2)->isStatus(HeaderStatus::HeadPicture));
  // A touch away from the heads is left to what lies below.
  manager->setIgnoreTouch(false);
  eng::test::tapAt(eng::Vec2(750, 400));
  EXPECT_EQ(dialogs.calls.size(), 1u);
}

TEST_F(PlayerManagerTest, EquippedHeadFrameShowsOnThePictureSideOnly) {
  // Set before the heads are built, so that the one at seat 2 starts with this frame. A later
  // change is picked up on kEventFreshSkin.
  g_selectHead[2] = 5403;
  seatThree();
  eng::Node* frame = head(2)->getChildByName(kSkeletonNodeName);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(head(0)->getChildByName(kSkeletonNodeName), nullptr);
  EXPECT_FALSE(head(0)->getChildByName("cap")->isVisible());
  manager->setLordChair(0);
  EXPECT_FALSE(head(2)->getChildByName(kSkeletonNodeName)->isVisible());
  // Back to the default frame on a skin refresh: nothing shows.
  g_selectHead[2] = kDefaultHead;
  manager->resetLordChair();
  eng::NotificationCenter::getInstance().postNotification(kEventFreshSkin);
  EXPECT_FALSE(head(2)->getChildByName("cap")->isVisible());
  eng::Node* old = head(2)->getChildByName(kSkeletonNodeName);
  EXPECT_TRUE(old == nullptr || !old->isVisible());
}

TEST_F(PlayerManagerTest, FourPlayerHeadsSitAtTheirSeats) {
  manager = std::make_unique<PlayerManager>(layer, 4);
  for (SeatType s : {0, 1, 2, 3}) EXPECT_EQ(head(s)->getPosition(), g_posHead4P[s]) << s;
  manager->setSelfChairId(1);
  manager->setLordChair(3);
  EXPECT_EQ(manager->getLordSeatType(), 2);
  EXPECT_EQ(manager->getRender()->getLordCap()->getPosition(), g_posCap4P[2]);
}

TEST_F(PlayerManagerTest, DeletingTheManagerTakesItsLayerOffTheTable) {
  manager = std::make_unique<PlayerManager>(layer, 3);
  EXPECT_EQ(layer->getChildrenCount(), 1u);
  manager.reset();
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  // Also after the table layer went first.
  manager = std::make_unique<PlayerManager>(layer, 3);
  // With its table already out of the scene for a frame, the manager must still be deletable. The
  // fixture's pointer is cleared afterwards, as the layer has been given up.
  layer->removeFromParent();
  eng::test::runFrames(1);
  manager.reset();
  layer = nullptr;
}

}  // namespace
