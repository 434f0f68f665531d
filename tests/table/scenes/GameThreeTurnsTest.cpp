// The three-player table's bidding and play turns message by message: the
// server seats the player and stays silent, the test speaks for it and reads
// what the client sends back (voices, prompts, clocks, hints, automatic
// answers after expired clocks, trustee).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/state/RoomData.h"
#include "app/frame/SceneManagerNode.h"
#include "net/link/SceneMessages.h"
#include "app/state/UserData.h"
#include "net/SocketSend.h"
#include "table/scenes/GameThreeScene.h"
#include "table/views/CallorRobLord.h"
#include "table/views/CardManager.h"
#include "table/views/ClockNode.h"
#include "table/views/HandCards.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"
#include "tests/table/scenes/ThreeMessagesFixture.h"
#include "engine/ui/Button.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/ThreeTable.h"

namespace three_test {
namespace {

using fake::ThreeTableMessages;
// Bid levels and choices of the table messages.
constexpr int kCallLevel = 3;
constexpr int kChoiceNone = 0;
constexpr int kChoiceRob = 4;
// Cards: seq = suit block * 13 + face (1 A ... 13 K), 53 and 54 the jokers.
constexpr CardSeq kThree = 3;
constexpr CardSeq kFour = 4;
constexpr CardSeq kNine = 9;
constexpr CardSeq kSmallJoker = 53;
constexpr CardSeq kBigJoker = 54;

class GameThreeTurnsTest : public ThreeMessagesFixture {
 protected:
  void SetUp() override {
    ThreeMessagesFixture::SetUp();
    addVoices({"call_lord.mp3", "rob_lord1.mp3", "rob_lord2.mp3", "call_no_lord.mp3", "rob_no_lord.mp3",
               "no_afford.mp3", "pass.mp3", "left_one_card.mp3", "left_two_cards.mp3"});
  }
  int seatOf(int chair) const { return scene()->getPlayerManager()->getSeatType(chair); }
  // The deal with the first call at the given chair.
  void dealFrom(int firstChair) {
    postAction(ThreeTableMessages::deal(hand, firstChair));
    run(3.f);
  }
  // The landlord at the chair after the player, who leads with these cards.
  void lordLeads(const fake::Cards& lead) {
    deal();
    postAction(ThreeTableMessages::order(chair(1), kCallLevel, false, chair(1), 1));
    postAction(ThreeTableMessages::showBeneath(chair(1), {12, 25, 38}, 1, 1));
    postAction(ThreeTableMessages::giveCard(chair(2), chair(1), false, lead, 1, false, {}));
  }
  // The landlord's lead stands and the seat before the player passed: the
  // player follows.
  void followLead(const fake::Cards& lead) {
    lordLeads(lead);
    postAction(ThreeTableMessages::giveCard(own, chair(2), false, {}, 1, false, {}));
  }
  // A play turn of the player's, rebuilt from a snapshot with this hand:
  // the seat before the player passes next, so the player leads.
  void leadWith(const fake::Cards& ownHand) {
    fake::ThreeSnapshot s = ownLeadSnapshot(ownHand);
    s.turnChair = chair(2);
    s.lordChair = chair(1);
    s.standingChair = chair(1);
    postAction(ThreeTableMessages::snapshot(s));
    postAction(ThreeTableMessages::giveCard(own, chair(2), true, {}, 1, false, {}));
  }
  static bool isPass(const std::string& play) { return play.size() >= 5 && play[4] == 0; }
  static std::vector<int> cardsOf(const std::string& play) {
    std::vector<int> out;
    if (play.size() < 5) return out;
    const int n = static_cast<unsigned char>(play[4]);
    for (int i = 0; i < n && 5 + i < static_cast<int>(play.size()); ++i) out.push_back(play[static_cast<size_t>(5 + i)]);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string lastPlay() const {
    const auto plays = sent(kPlayType);
    return plays.empty() ? std::string() : plays.back();
  }
  int lastTrustee() const {
    const auto flags = sent(kTrusteeType);
    return flags.empty() ? -1 : flags.back()[1];
  }
  bool handTouchable() const { return scene()->getCardManager()->getHand()->getTouchable(); }
  void seatAtLaiziTable() {
    SocketSend::instance().exePlayAgain(1, kLaiziRoom);
    ASSERT_TRUE(runUntil([] { return UserData::getInstance()->roomId == kLaiziRoom; }, 3.f));
    run(0.5f);
    own = table()->clientChair();  // a new table
  }
};

// Each bidding answer is voiced by its level against the previous one; the
// answer that ends the bidding with the acting chair named as next voices
// the bidder the previous answer named.
TEST_F(GameThreeTurnsTest, BiddingAnswersAreVoicedByTheirLevel) {
  deal();
  struct Step {
    int chair;
    int level;
    bool open;
    int next;
    const char* voice;
    int promptSeat;
  };
  const Step steps[] = {
      {chair(1), 0, true, chair(2), "call_no_lord.mp3", seatOf(chair(1))},
      {chair(2), kCallLevel, true, own, "call_lord.mp3", seatOf(chair(2))},
      {own, 4, true, chair(1), "rob_lord1.mp3", 0},
      {chair(1), 5, true, chair(2), "rob_lord2.mp3", seatOf(chair(1))},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.voice);
    const size_t before = effects(s.voice);
    postAction(ThreeTableMessages::order(s.chair, s.level, s.open, s.next, 1));
    EXPECT_EQ(effects(s.voice), before + 1);
    EXPECT_TRUE(prompt(s.promptSeat));
    if (s.next == own) {
      // A rob turn: the rob buttons, whose yes robs.
      auto* buttons = dynamic_cast<CallorRobLord*>(widget(kTagCallorRobLord));
      ASSERT_NE(buttons, nullptr);
      EXPECT_FALSE(buttons->isCallMode());
      ASSERT_TRUE(press(kTagCallorRobLord, "okBtn"));
      run(0.1f);
      ASSERT_FALSE(sent(kBidType).empty());
      EXPECT_EQ(sent(kBidType).back()[1], kChoiceRob);
    }
  }
  // The last word: the bidder named next passes, the landlord's chair is
  // both the actor and the next; the voice and prompt are the passer's.
  scene()->getPlayerManager()->getUserInfo(seatOf(chair(2))).sex = 'f';
  postAction(ThreeTableMessages::order(chair(1), 5, false, chair(1), 4));
  EXPECT_EQ(effects("voice_girl_rob_no_lord.mp3"), 1u);
  EXPECT_TRUE(prompt(seatOf(chair(2))));
  EXPECT_FALSE(prompt(seatOf(chair(1))));
  EXPECT_EQ(scene()->getGameState(), GameStatus::Playing);
  EXPECT_EQ(scene()->getTotalMultiple(), 4);
}

// Following with nothing bigger: the 5 s clock, the prompt and an untouched
// hand; when that clock runs out the table passes a second later without
// counting it toward trustee; a hint press there passes at once.
TEST_F(GameThreeTurnsTest, NothingBiggerShowsTheShortClockAndPassesASecondAfterItRunsOut) {
  followLead({kSmallJoker, kBigJoker});
  ASSERT_NE(clock(), nullptr);
  EXPECT_EQ(clock()->getSeat(), 0);
  EXPECT_EQ(clock()->getClockType(), ClockType::NoBig);
  EXPECT_EQ(clock()->getSeconds(), GameThreeScene::kNoBigClockSeconds);
  EXPECT_TRUE(prompt(0));
  EXPECT_FALSE(handTouchable());
  const size_t plays = sent(kPlayType).size();
  // A clock of N seconds runs out at N + 1 s.
  run(GameThreeScene::kNoBigClockSeconds + 1.5f);
  EXPECT_EQ(sent(kPlayType).size(), plays);
  run(1.f);
  ASSERT_EQ(sent(kPlayType).size(), plays + 1);
  EXPECT_TRUE(isPass(lastPlay()));
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
  // The next play notice gives the hand its touch back.
  postAction(ThreeTableMessages::giveCard(chair(2), chair(1), true, {kThree}, 1, false, {}));
  EXPECT_TRUE(handTouchable());

  // The same turn again, answered by the hint: a pass at once, the next
  // seat's clock.
  postAction(ThreeTableMessages::giveCard(own, chair(2), false, {kSmallJoker, kBigJoker}, 1, false, {}));
  ASSERT_TRUE(press(kTagOutCardNode, "tipBtn"));
  run(0.1f);
  ASSERT_EQ(sent(kPlayType).size(), plays + 2);
  EXPECT_TRUE(isPass(lastPlay()));
  EXPECT_EQ(widget(kTagOutCardNode), nullptr);
  ASSERT_NE(clock(), nullptr);
  EXPECT_EQ(clock()->getSeat(), seatOf(chair(1)));
  // The short clock's expiry was not counted: the first full clock that
  // runs out, at a turn that can beat a four, still answers only once.
  postAction(ThreeTableMessages::giveCard(own, chair(2), false, {kFour}, 1, false, {}));
  ASSERT_NE(clock(), nullptr);
  EXPECT_EQ(clock()->getClockType(), ClockType::OutCard);
  run(GameThreeScene::kClockSeconds + 2.5f);
  ASSERT_EQ(sent(kPlayType).size(), plays + 3);
  EXPECT_TRUE(isPass(lastPlay()));
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
}

// Repeated hints walk the candidates and start again after the last; a
// hand that is one play is raised whole.
TEST_F(GameThreeTurnsTest, HintsWalkTheCandidatesAndRaiseAWholeHandThatIsOnePlay) {
  followLead({kThree});
  std::vector<std::vector<int>> seen;
  for (int press = 0; press < 12; ++press) {
    ASSERT_TRUE(this->press(kTagOutCardNode, "tipBtn"));
    run(0.05f);
    seen.push_back(raised());
    ASSERT_FALSE(seen.back().empty());
  }
  std::vector<DdzCard> candidates;
  ASSERT_GT(scene()->hintCandidates(false, candidates), 1);
  const size_t period = candidates.size();
  ASSERT_LT(period, seen.size());
  for (size_t i = period; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - period]) << i;
  EXPECT_NE(seen[0], seen[1]);

  leadWith({5, 18});
  ASSERT_TRUE(press(kTagOutCardNode, "tipBtn"));
  run(0.05f);
  EXPECT_EQ(raised(), (std::vector<int>{5, 18}));
}

// Bidding over, the clock is the landlord's lead clock, whichever seat the
// landlord is and at whatever level the bidding closed.
TEST_F(GameThreeTurnsTest, TheClockShowsTheLeadOnceTheLandlordIsNamed) {
  struct Case {
    const char* name;
    int lastBidder;
    int level;
    int lord;
  };
  for (const Case& c : {Case{"called, at the next seat", chair(2), kCallLevel, chair(1)},
                        Case{"robbed, at the seat before", chair(1), kCallLevel + 1, chair(2)},
                        Case{"called, the player", chair(2), kCallLevel, own}}) {
    SCOPED_TRACE(c.name);
    deal();
    postAction(ThreeTableMessages::order(c.lastBidder, c.level, false, c.lord, 1));
    ASSERT_NE(clock(), nullptr);
    EXPECT_EQ(clock()->getSeat(), seatOf(c.lord));
    EXPECT_EQ(clock()->getClockType(), ClockType::OutCard);
  }
}

// A server that times the player's rob turn out puts the seat in trustee
// and answers for it in the same breath: the client sends no bid of its
// own. A trustee notice alone, the turn still open, answers "no" a moment
// later; trustee off again within that moment brings the rob buttons back.
TEST_F(GameThreeTurnsTest, TrusteeFromTheServerBidsOnlyWhileTheBiddingTurnIsStillOpen) {
  enum class Then { kServerAnswers, kServerWaits, kTrusteeOff };
  struct Case {
    const char* name;
    Then then;
  };
  for (const Case& c : {Case{"the server answers for the seat", Then::kServerAnswers},
                        Case{"the server waits", Then::kServerWaits},
                        Case{"trustee goes off again", Then::kTrusteeOff}}) {
    SCOPED_TRACE(c.name);
    deal();
    postAction(ThreeTableMessages::order(chair(1), kCallLevel, true, chair(2), 1));
    postAction(ThreeTableMessages::order(chair(2), kCallLevel, true, own, 1));
    ASSERT_NE(widget(kTagCallorRobLord), nullptr);
    const size_t bids = sent(kBidType).size();
    postAction(ThreeTableMessages::trustee(own, 1));
    if (c.then == Then::kServerAnswers) postAction(ThreeTableMessages::order(own, kCallLevel, false, chair(1), 1));
    if (c.then == Then::kTrusteeOff) postAction(ThreeTableMessages::trustee(own, 0));
    run(2.f);
    if (c.then == Then::kServerWaits) {
      ASSERT_EQ(sent(kBidType).size(), bids + 1);
      EXPECT_EQ(sent(kBidType).back()[1], kChoiceNone);
      EXPECT_EQ(widget(kTagCallorRobLord), nullptr);
    } else {
      EXPECT_EQ(sent(kBidType).size(), bids);
      EXPECT_EQ(widget(kTagCallorRobLord) != nullptr, c.then == Then::kTrusteeOff);
    }
  }
}

// A single expired clock answers once: "no" at a bidding turn, a pass after
// a second at a following turn; the second counted expiry within the deal
// turns trustee on, tells the server and plays.
TEST_F(GameThreeTurnsTest, ExpiredClocksAnswerOnceThenTheSecondInTheDealTurnsTrusteeOn) {
  dealFrom(own);
  ASSERT_NE(widget(kTagCallorRobLord), nullptr);
  const size_t bids = sent(kBidType).size();
  run(GameThreeScene::kClockSeconds + 1.f);
  ASSERT_EQ(sent(kBidType).size(), bids + 1);
  EXPECT_EQ(sent(kBidType).back()[1], kChoiceNone);
  EXPECT_EQ(widget(kTagCallorRobLord), nullptr);
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);

  postAction(ThreeTableMessages::order(own, 0, true, chair(1), 1));
  postAction(ThreeTableMessages::order(chair(1), kCallLevel, false, chair(1), 1));
  postAction(ThreeTableMessages::showBeneath(chair(1), {12, 25, 38}, 1, 1));
  postAction(ThreeTableMessages::giveCard(chair(2), chair(1), false, {kThree}, 1, false, {}));
  postAction(ThreeTableMessages::giveCard(own, chair(2), false, {}, 1, false, {}));
  ASSERT_NE(widget(kTagOutCardNode), nullptr);
  const size_t plays = sent(kPlayType).size();
  run(GameThreeScene::kClockSeconds + 1.5f);
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::On);
  EXPECT_EQ(lastTrustee(), 1);
  EXPECT_NE(widget(kTagTrustee), nullptr);
  run(1.f);
  ASSERT_EQ(sent(kPlayType).size(), plays + 1);
  EXPECT_FALSE(isPass(lastPlay()));
}

// A single expiry at a leading turn plays the lowest single a second later;
// trustee stays off. The count starts afresh at each deal.
TEST_F(GameThreeTurnsTest, AnExpiryAtALeadingTurnPlaysTheLowestSingleASecondLater) {
  dealFrom(own);
  run(GameThreeScene::kClockSeconds + 1.f);  // one expiry in an earlier deal
  dealFrom(own);
  postAction(ThreeTableMessages::order(own, kCallLevel, false, own, 1));
  postAction(ThreeTableMessages::showBeneath(own, {12, 25, 38}, 1, 1));
  ASSERT_NE(widget(kTagOutCardNode), nullptr);
  ASSERT_EQ(scene()->getCardManager()->getHandCardNum(), 20);
  const size_t plays = sent(kPlayType).size();
  run(GameThreeScene::kClockSeconds + 1.5f);
  EXPECT_EQ(sent(kPlayType).size(), plays);
  run(1.f);
  ASSERT_EQ(sent(kPlayType).size(), plays + 1);
  const std::vector<int> played = cardsOf(lastPlay());
  ASSERT_EQ(played.size(), 1u);
  // The hand's lowest rank is the three.
  EXPECT_EQ(seqToLevel(played[0]), seqToLevel(kThree));
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
}

// The last card of the hand is played a second after the turn starts, with
// no panel to press.
TEST_F(GameThreeTurnsTest, TheLastCardIsPlayedASecondAfterTheTurnStarts) {
  leadWith({kNine});
  EXPECT_EQ(widget(kTagOutCardNode), nullptr);
  const size_t plays = sent(kPlayType).size();
  run(0.5f);
  EXPECT_EQ(sent(kPlayType).size(), plays);
  run(0.7f);
  ASSERT_EQ(sent(kPlayType).size(), plays + 1);
  EXPECT_EQ(cardsOf(lastPlay()), (std::vector<int>{kNine}));
}

// A play that leaves its seat one or two cards says so, counted from what
// the server said the seat holds.
TEST_F(GameThreeTurnsTest, APlayThatLeavesOneOrTwoCardsSaysSo) {
  deal();
  struct Case {
    int before;
    fake::Cards cards;
    const char* voice;
  };
  for (const Case& c : {Case{3, {kFour, 17}, "left_one_card.mp3"}, Case{4, {kFour, 17}, "left_two_cards.mp3"}}) {
    SCOPED_TRACE(c.voice);
    fake::ThreeSnapshot s = ownLeadSnapshot(hand);
    s.turnChair = chair(1);
    s.lordChair = chair(1);
    s.standingChair = chair(1);
    s.seats[chair(1)].cardsLeft = c.before;
    postAction(ThreeTableMessages::snapshot(s));
    const size_t before = effects(c.voice);
    postAction(ThreeTableMessages::giveCard(chair(2), chair(1), true, c.cards, 1, false, {}));
    EXPECT_EQ(effects(c.voice), before + 1);
  }
}

// A server trustee notice naming the network as unstable shows the cover
// and answers nothing for the player.
TEST_F(GameThreeTurnsTest, AnUnstableNetworkNoticeShowsTheCoverAndAnswersNothing) {
  deal();
  postAction(ThreeTableMessages::trustee(own, 2));
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::NetUnstable);
  EXPECT_NE(widget(kTagTrustee), nullptr);
  const size_t bids = sent(kBidType).size();
  postAction(ThreeTableMessages::order(chair(1), 0, true, own, 1));
  run(2.f);
  EXPECT_EQ(widget(kTagCallorRobLord), nullptr);
  EXPECT_EQ(sent(kBidType).size(), bids);
}

// In a laizi room the landlord's play panel waits for the wild level's
// reveal.
TEST_F(GameThreeTurnsTest, ALaiziLandlordGetsThePlayPanelWhenTheWildLevelIsShown) {
  seatAtLaiziTable();
  dealFrom(own);
  postAction(ThreeTableMessages::order(own, kCallLevel, false, own, 1));
  EXPECT_TRUE(scene()->isWaitingLaiziLevel());
  EXPECT_EQ(widget(kTagOutCardNode), nullptr);
  postAction(ThreeTableMessages::showBeneath(own, {12, 25, 38}, 1, 1));
  postAction(ThreeTableMessages::laiziLevel(5));
  EXPECT_EQ(widget(kTagOutCardNode), nullptr);
  ASSERT_TRUE(runUntil([this] { return widget(kTagOutCardNode) != nullptr; }, 5.f));
  EXPECT_EQ(scene()->getCardManager()->getLizeLevel(), 5);
  EXPECT_TRUE(scene()->getCardManager()->getIsNewTurn());
}

// A laizi play with two readings waits for the chooser; the reading picked
// is sent with its replace levels, and the seat that plays next gets its
// clock as after any own play.
TEST_F(GameThreeTurnsTest, ALaiziPlayWithTwoReadingsIsSentOnceChosenAndTheNextSeatGetsItsClock) {
  seatAtLaiziTable();
  // Wild level 5: the sevens. Two sevens with two nines are a bomb of
  // nines or a pair of sevens on a pair of nines.
  const fake::Cards wilds{7, 20, 9, 22};
  fake::ThreeSnapshot s = ownLeadSnapshot({7, 20, 9, 22, 3, 16});
  s.laiziLevel = 5;
  postAction(ThreeTableMessages::snapshot(s));
  ASSERT_NE(widget(kTagOutCardNode), nullptr);
  std::vector<signed char> raise(wilds.begin(), wilds.end());
  scene()->getCardManager()->setSelectedCards(raise.data(), static_cast<signed char>(raise.size()), true);
  run(0.05f);
  const size_t plays = sent(kPlayType).size();
  ASSERT_TRUE(press(kTagOutCardNode, "okBtn"));
  run(0.1f);
  eng::Node* chooser = widget(kTagLizeOutSelector);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(sent(kPlayType).size(), plays);
  ASSERT_GE(scene()->getCardManager()->getLizeCandidates().size(), 2u);
  drv::tap(drv::findByClass<eng::ui::Button>(chooser));
  run(0.1f);
  ASSERT_EQ(sent(kPlayType).size(), plays + 1);
  const std::string play = lastPlay();
  EXPECT_EQ(cardsOf(play), (std::vector<int>{7, 9, 20, 22}));
  // The replace levels follow the cards.
  ASSERT_GT(play.size(), 5u + wilds.size());
  EXPECT_GT(play[5 + wilds.size()], 0);
  EXPECT_EQ(scene()->getCardManager()->getHandCardNum(), 2);
  ASSERT_NE(clock(), nullptr);
  EXPECT_EQ(clock()->getSeat(), seatOf(chair(1)));
  EXPECT_EQ(clock()->getClockType(), ClockType::OutCard);
}

// The spring doubles the round's total multiple.
TEST_F(GameThreeTurnsTest, ASpringDoublesTheTotalMultiple) {
  lordLeads({kThree});
  struct Case {
    bool spring;
    int total;
  };
  for (const Case& c : {Case{false, 6}, Case{true, 12}}) {
    postAction(ThreeTableMessages::finishRound(
        {{own, {kNine}}, {chair(1), {}}, {chair(2), {kFour}}}, c.spring, 6));
    EXPECT_EQ(scene()->getTotalMultiple(), c.total) << c.spring;
    EXPECT_EQ(scene()->getGameState(), GameStatus::GameOver);
  }
}

}  // namespace
}  // namespace three_test
