// The four-player table's reading of the server's messages and the player's
// side of it, message by message: the server seats the player and stays
// silent, the test speaks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/SceneManagerNode.h"
#include "app/state/AppGlobals.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "engine/Director.h"
#include "engine/core/NotificationCenter.h"
#include "net/GameNetBean.h"
#include "net/link/SceneMessages.h"
#include "net/proto/QzDataX.h"
#include "net/proto/RecordKeys.h"
#include "rules/four/ActionInfo.h"
#include "rules/four/Client.h"
#include "rules/four/RecordCards.h"
#include "table/scenes/GameFourScene.h"
#include "table/scenes/TableRound.h"
#include "table/views/CardManager.h"
#include "table/views/ClockNode.h"
#include "table/views/HandCards.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"
#include "tests/table/scenes/FourTableFixture.h"
#include "tools/driver/Driver.h"

namespace four_test {
namespace {

constexpr unsigned short K(int k) { return static_cast<unsigned short>(k); }
constexpr int64_t kStranger = 999999;
constexpr int kNoNext = 0;

std::string encode(const IDataX& record) {
  unsigned length = record.EncodedLength();
  std::string out(length, '\0');
  record.Encode(reinterpret_cast<unsigned char*>(&out[0]), length);
  out.resize(length);
  return out;
}

// Cards of one face, two decks: seq = suit * 13 + face.
std::vector<CardSeq> faces(std::initializer_list<int> list) {
  std::vector<CardSeq> out;
  int suit = 0;
  for (int face : list) out.push_back(static_cast<CardSeq>(face >= 53 ? face : (suit++ % 4) * 13 + face));
  return out;
}

std::vector<CardSeq> sorted(std::vector<CardSeq> cards) {
  std::sort(cards.begin(), cards.end());
  return cards;
}

class FourTableMessagesTest : public FourTableFixture {
 protected:
  void SetUp() override {
    FourTableFixture::SetUp();
    fake::TableServerConfig c = tablesConfig();
    c.dealDelayMs = 1000000000;  // the server never deals: the test does
    c.answerActions = false;     // nor answers the player's actions
    server.setConfig(c);
    reachTable();
    ASSERT_NE(scene(), nullptr);
    ASSERT_NE(scene()->getPlayerManager()->getUserInfo(3).userId, 0);
    addVoices({"call_lord.mp3", "rob_lord1.mp3", "rob_lord2.mp3", "call_no_lord.mp3", "rob_no_lord.mp3", "no_afford.mp3",
               "pass.mp3"});
    run(0.3f);  // what the seating sent reaches the server
  }

  int64_t idAt(int seat) const { return scene()->getPlayerManager()->getUserInfo(seat).userId; }

  // A game-action notice with the next number unless given.
  void action(int mode, const IDataX& body, int64_t userId, int64_t number = -1) {
    const std::string bytes = encode(body);
    actionBytes(mode, bytes, userId, number);
  }
  void actionBytes(int mode, const std::string& bytes, int64_t userId, int64_t number = -1) {
    auto* n = new QzDataX();
    n->PutBytes(record_keys::kActionData, reinterpret_cast<const unsigned char*>(bytes.data()),
                static_cast<int>(bytes.size()));
    n->PutInt64(K(-589), number >= 0 ? number : ++number_);
    if (number >= 0) number_ = number;
    n->PutInt(record_keys::kActionMode, mode);
    n->PutInt64(K(-399), userId);
    ScenePayload payload = ScenePayload::ofRecord(n);
    scene()->onMessage(kSceneMsgGameAction, payload);
    run(0.05f);
  }
  void deal(const std::vector<CardSeq>& hand, int firstSeat, int64_t number = -1) {
    QzDataX start;
    tarvu_ddz::putCards(start, 1, hand);
    tarvu_ddz::putCards(start, 2, faces({3, 3, 4, 4, 5, 5, 6, 6}));
    start.PutInt64(3, idAt(firstSeat));
    action(tarvu_ddz::kActionModeStartGame, start, idAt(firstSeat), number);
    run(5.f);  // the deal animation
  }
  void bid(int seat, bool yes, int kind, int multiple, int64_t lord, int nextKind, int64_t next) {
    QzDataX b;
    b.PutShort(1, yes ? 1 : 0);
    b.PutShort(2, static_cast<int16_t>(kind));
    b.PutInt(3, multiple);
    b.PutInt64(4, lord);
    b.PutShort(5, static_cast<int16_t>(nextKind));
    b.PutInt64(6, next);
    action(tarvu_ddz::kActionModeCallOrRobLord, b, seat < 0 ? kStranger : idAt(seat));
  }
  void play(int64_t actor, const std::vector<CardSeq>& cards, int64_t next, bool newTurn = false, int multiple = 1) {
    QzDataX p;
    tarvu_ddz::putCards(p, 1, cards);
    p.PutInt64(2, next);
    p.PutInt(3, multiple);
    p.PutShort(4, newTurn ? 1 : 0);
    action(tarvu_ddz::kActionModePlayCard, p, actor);
  }
  // The player becomes the landlord after a deal of this hand.
  void becomeLandlord(const std::vector<CardSeq>& hand) {
    deal(hand, 0);
    bid(0, true, tarvu_ddz::kBidCallLord, 1, idAt(0), 0, 0);
  }
  // The player follows the play of seat 3.
  void followAfter(const std::vector<CardSeq>& hand, const std::vector<CardSeq>& last) {
    deal(hand, 3);
    bid(3, true, tarvu_ddz::kBidCallLord, 1, idAt(3), 0, 0);
    play(idAt(3), last, idAt(0));
  }

  ClockNode* clock() const { return dynamic_cast<ClockNode*>(control(kTagClock)); }
  bool prompt(int seat) const { return control(kTagOperPromptFirst + seat) != nullptr; }
  std::vector<CardSeq> raised() const {
    std::vector<CardSeq> out;
    scene()->getCardManager()->getSelectedCards(out);
    return sorted(out);
  }
  size_t actionsSent(int mode) const {
    size_t n = 0;
    for (const fake::Request& r : server.requests()) {
      int32_t m = 0;
      if (r.name == "GameActionReq" && r.record->GetInt(record_keys::kActionMode, m) && m == mode) ++n;
    }
    return n;
  }
  // The last action the client sent in that mode, decoded by T.
  template <typename T>
  T lastSent(int mode) const {
    T out;
    for (const fake::Request& r : server.requests()) {
      int32_t m = 0;
      if (r.name != "GameActionReq" || !r.record->GetInt(record_keys::kActionMode, m) || m != mode) continue;
      int length = 0;
      r.record->GetBytes(record_keys::kActionData, nullptr, length);
      std::string bytes(static_cast<size_t>(length), '\0');
      r.record->GetBytes(record_keys::kActionData, reinterpret_cast<unsigned char*>(&bytes[0]), length);
      out = T();
      out.decode(bytes.data(), length);
    }
    return out;
  }
  void back() {
    drv::pressBack();
    run(0.05f);
  }

  // A snapshot of the play stage: seat 3 the landlord, the player's turn to
  // follow lastCards of lastSeat (leading when lastSeat is negative).
  void playingSnapshot(const std::vector<CardSeq>& hand, int lastSeat, const std::vector<CardSeq>& lastCards) {
    QzDataX desk;
    desk.PutInt(1, 0);
    desk.PutInt(2, 0);
    desk.PutInt(3, 3);
    desk.PutInt64(4, idAt(3));
    desk.PutInt64(5, idAt(0));
    desk.PutInt64(6, lastSeat < 0 ? 0 : idAt(lastSeat));
    desk.PutInt(7, 2);
    tarvu_ddz::putCards(desk, 8, faces({3, 3, 4, 4, 5, 5, 6, 6}));
    std::vector<IDataX*> players;
    for (int seat = 0; seat < 4; ++seat) {
      auto* p = new QzDataX();
      p->PutInt64(1, idAt(seat));
      p->PutInt(2, 0);
      p->PutInt(3, 0);
      p->PutInt(4, seat == 0 ? static_cast<int>(hand.size()) : 20);
      tarvu_ddz::putCards(*p, 5, seat == 0 ? hand : std::vector<CardSeq>{});
      tarvu_ddz::putCards(*p, 6, seat == lastSeat ? lastCards : std::vector<CardSeq>{});
      p->PutInt(7, 20);
      players.push_back(p);
    }
    desk.PutDataXArray(12, players.data(), static_cast<int>(players.size()), true);
    action(tarvu_ddz::kActionModeReplay, desk, idAt(0));
  }
  void refuse() {
    auto answer = std::make_unique<QzDataX>();
    answer->PutInt(K(-198), 1);
    ScenePayload payload = ScenePayload::ofRecord(std::move(answer));
    scene()->onMessage(kSceneMsgGameActionResp, payload);
    run(0.05f);
  }
  void postPlayButton() {
    SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgPlayCards);
    run(0.05f);
  }
  const TableRound& round() const { return scene()->round(); }

  int64_t number_ = 0;
  const std::vector<CardSeq> hand25_ = faces({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                              11, 12, 13, 1});
};

TEST_F(FourTableMessagesTest, TheDealFillsTheHandAndTheFirstBidderGetsTheCallButtonsAfterTheAnimation) {
  deal(hand25_, 0);
  EXPECT_EQ(clientHand(), sorted(hand25_));
  EXPECT_EQ(scene()->getGameState(), GameStatus::CallLord);
  ASSERT_NE(clock(), nullptr);
  EXPECT_EQ(clock()->getSeat(), 0);
  EXPECT_EQ(clock()->getClockType(), ClockType::CallLord);
  ASSERT_NE(control(kTagCallorRobLord), nullptr);
  for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(scene()->getCardManager()->getLeftCardNum(seat), 25);
  EXPECT_EQ(finalCards.size(), 8u);
}

TEST_F(FourTableMessagesTest, ActionNumbersWithAGapStartAReconnectAndRepeatsAreHandled) {
  deal(hand25_, 1, 40);  // the first notice after the table information: any number
  EXPECT_EQ(clientHand().size(), 25u);
  bid(1, false, tarvu_ddz::kBidCallLord, 1, 0, tarvu_ddz::kBidCallLord, idAt(2));
  EXPECT_TRUE(prompt(1));
  // A repeated number is handled again.
  number_ = 40;
  bid(2, false, tarvu_ddz::kBidCallLord, 1, 0, tarvu_ddz::kBidCallLord, idAt(3));
  EXPECT_TRUE(prompt(2));
  // Two above the last: not handled, a reconnect asks where the player sits.
  const size_t queries = server.count("c96");
  number_ = 42;  // the next is 43
  bid(3, false, tarvu_ddz::kBidCallLord, 1, 0, tarvu_ddz::kBidCallLord, idAt(0));
  EXPECT_FALSE(prompt(3));
  EXPECT_EQ(control(kTagCallorRobLord), nullptr);
  ASSERT_TRUE(runUntil([&] { return server.count("c96") > queries; }, 3.f));
}

// The notices behind a gap build on the one it lost: they are dropped until
// the snapshot, and the player's turn they name waits for it.
TEST_F(FourTableMessagesTest, NoticesBehindAGapWaitForTheSnapshot) {
  // The hand's cards: 3, 18 (a five), 35, 51, 13 (a king), 14 (an ace), 28.
  const std::vector<CardSeq> hand = faces({3, 5, 9, 12, 13, 1, 2});
  deal(hand, 1);
  bid(1, true, tarvu_ddz::kBidCallLord, 1, idAt(1), 0, 0);
  // Lost: seat 1 leads a queen. Seats 2 and 3 pass, the turn comes to the player.
  ++number_;
  play(idAt(1), faces({12}), idAt(2));
  play(idAt(2), {}, idAt(3));
  play(idAt(3), {}, idAt(0));
  EXPECT_FALSE(round().ownTurn());
  EXPECT_EQ(round().standing().chair, TableRound::kNoChair);
  EXPECT_EQ(control(kTagOutCardNode), nullptr);
  const size_t plays = actionsSent(tarvu_ddz::kActionModePlayCard);
  scene()->getCardManager()->setSelectedCards(std::vector<CardSeq>{13}, true);
  postPlayButton();
  EXPECT_EQ(actionsSent(tarvu_ddz::kActionModePlayCard), plays);
  EXPECT_EQ(clientHand(), sorted(hand));

  // The snapshot has the queen standing: the king beats it and goes.
  playingSnapshot(hand, 1, faces({12}));
  EXPECT_TRUE(round().ownTurn());
  EXPECT_EQ(round().standing().chair, scene()->getPlayerManager()->getUserInfo(1).chairId);
  EXPECT_EQ(round().standing().cards, faces({12}));
  ASSERT_NE(control(kTagOutCardNode), nullptr);
  scene()->getCardManager()->setAllUnSelected();
  scene()->getCardManager()->setSelectedCards(std::vector<CardSeq>{13}, true);
  postPlayButton();
  EXPECT_EQ(actionsSent(tarvu_ddz::kActionModePlayCard), plays + 1);
}

TEST_F(FourTableMessagesTest, BiddingAnswersShowTheirPromptsVoicesAndTheNextClock) {
  deal(hand25_, 1);
  bid(1, true, tarvu_ddz::kBidCallLord, 1, 0, tarvu_ddz::kBidRobLord, idAt(2));
  EXPECT_EQ(effects("call_lord.mp3"), 1u);
  EXPECT_TRUE(prompt(1));
  ASSERT_NE(clock(), nullptr);
  EXPECT_EQ(clock()->getSeat(), 2);
  EXPECT_EQ(clock()->getClockType(), ClockType::RobLord);
  bid(2, true, tarvu_ddz::kBidRobLord, 2, 0, tarvu_ddz::kBidRobLord, idAt(0));
  EXPECT_EQ(effects("rob_lord2.mp3"), 1u);
  EXPECT_EQ(scene()->getTotalMultiple(), 2);
  // The player robs next: the rob buttons and the rob clock at seat 0.
  EXPECT_EQ(scene()->getGameState(), GameStatus::RobLord);
  ASSERT_NE(control(kTagCallorRobLord), nullptr);
  EXPECT_EQ(clock()->getSeat(), 0);
  EXPECT_EQ(clock()->getClockType(), ClockType::RobLord);
  ASSERT_TRUE(press(kTagCallorRobLord, "cancleBtn"));
  run(0.1f);
  auto sent = lastSent<tarvu_ddz::ActionInfoCallRobLandlord>(tarvu_ddz::kActionModeCallOrRobLord);
  EXPECT_FALSE(sent.yes);
  EXPECT_EQ(sent.kind, tarvu_ddz::kBidRobLord);
  bid(0, false, tarvu_ddz::kBidRobLord, 2, 0, tarvu_ddz::kBidRobLord, idAt(3));
  EXPECT_EQ(effects("rob_no_lord.mp3"), 1u);
  bid(3, false, tarvu_ddz::kBidCallLord, 2, 0, tarvu_ddz::kBidCallLord, idAt(1));
  EXPECT_EQ(effects("call_no_lord.mp3"), 1u);
}

TEST_F(FourTableMessagesTest, TheLandlordPlayerTakesTheBottomCardsRaisedAndLeads) {
  becomeLandlord(hand25_);
  EXPECT_EQ(clientHand().size(), 33u);
  EXPECT_EQ(raised().size(), 8u);
  EXPECT_EQ(scene()->getCardManager()->getLeftCardNum(0), 33);
  EXPECT_EQ(scene()->getGameState(), GameStatus::Playing);
  ASSERT_NE(control(kTagOutCardNode), nullptr);
  EXPECT_TRUE(scene()->getCardManager()->getIsNewTurn());
  EXPECT_EQ(scene()->getPlayerManager()->getLordSeatType(), 0);
}

TEST_F(FourTableMessagesTest, PassesSoundByWhoPassedAndSeatOnesClockIsLeftToTheOwnPlay) {
  followAfter(hand25_, faces({2}));
  ASSERT_NE(control(kTagOutCardNode), nullptr);
  ASSERT_TRUE(press(kTagOutCardNode, "cancleBtn"));
  run(0.1f);
  ASSERT_NE(clock(), nullptr);
  EXPECT_EQ(clock()->getSeat(), 1);
  play(idAt(0), {}, idAt(1));
  EXPECT_EQ(effects("no_afford.mp3"), 1u);
  EXPECT_EQ(clock()->getSeat(), 1);  // the notice started no clock for seat 1
  play(idAt(1), {}, idAt(2));
  EXPECT_EQ(effects("pass.mp3"), 1u);
  EXPECT_TRUE(prompt(1));
  EXPECT_EQ(clock()->getSeat(), 2);
}

TEST_F(FourTableMessagesTest, HintWalksEveryCandidateAndStartsAgainAfterTheLast) {
  followAfter(faces({3, 5, 5, 9, 12, 13, 1, 2, 2}), faces({13}));
  std::vector<std::vector<CardSeq>> seen;
  for (int press = 0; press < 8; ++press) {
    ASSERT_TRUE(this->press(kTagOutCardNode, "tipBtn"));
    run(0.05f);
    seen.push_back(raised());
    ASSERT_FALSE(seen.back().empty());
  }
  // Four candidates beat a king here (ace, two, the pair of twos is no single);
  // whatever their count, the walk repeats itself.
  size_t period = 1;
  while (period < seen.size() && seen[period] != seen[0]) ++period;
  ASSERT_LT(period, seen.size());
  for (size_t i = period; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - period]);
  EXPECT_TRUE(enabled(kTagOutCardNode, "okBtn"));
}

TEST_F(FourTableMessagesTest, NothingBiggerShowsTheShortClockLocksTheHandAndPassesWhenItRunsOut) {
  followAfter(hand25_, faces({53, 53, 54, 54}));
  ASSERT_NE(clock(), nullptr);
  EXPECT_EQ(clock()->getClockType(), ClockType::NoBig);
  EXPECT_EQ(clock()->getSeconds(), 5);
  EXPECT_TRUE(prompt(0));
  EXPECT_FALSE(scene()->getCardManager()->getHand()->getTouchable());
  const size_t plays = actionsSent(tarvu_ddz::kActionModePlayCard);
  run(6.f);
  EXPECT_EQ(actionsSent(tarvu_ddz::kActionModePlayCard), plays + 1);
  EXPECT_TRUE(lastSent<tarvu_ddz::ActionInfoPlay>(tarvu_ddz::kActionModePlayCard).cards.empty());
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
  // The next play notice makes the hand touchable again.
  play(idAt(1), {}, idAt(2));
  EXPECT_TRUE(scene()->getCardManager()->getHand()->getTouchable());
}

TEST_F(FourTableMessagesTest, AHintWithNothingBiggerPassesAtOnce) {
  followAfter(hand25_, faces({53, 53, 54, 54}));
  const size_t plays = actionsSent(tarvu_ddz::kActionModePlayCard);
  ASSERT_TRUE(press(kTagOutCardNode, "tipBtn"));
  run(0.1f);
  EXPECT_EQ(actionsSent(tarvu_ddz::kActionModePlayCard), plays + 1);
  EXPECT_TRUE(lastSent<tarvu_ddz::ActionInfoPlay>(tarvu_ddz::kActionModePlayCard).cards.empty());
  EXPECT_EQ(control(kTagOutCardNode), nullptr);
  EXPECT_TRUE(prompt(0));
  ASSERT_NE(clock(), nullptr);
  EXPECT_EQ(clock()->getSeat(), 1);
}

TEST_F(FourTableMessagesTest, AFirstExpiryAtAFollowingTurnPlaysTheFirstHintThatBeatsAndKeepsTrusteeOff) {
  followAfter(faces({3, 5, 9, 12, 13, 1, 2}), faces({12}));
  ASSERT_NE(control(kTagOutCardNode), nullptr);
  run(21.f);
  auto sent = lastSent<tarvu_ddz::ActionInfoPlay>(tarvu_ddz::kActionModePlayCard);
  ASSERT_EQ(sent.cards.size(), 1u);
  EXPECT_EQ(tarvu_ddz::client::compare(sent.cards, faces({12})), 1);
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
  EXPECT_EQ(control(kTagTrustee), nullptr);
  EXPECT_EQ(clientHand().size(), 6u);
}

TEST_F(FourTableMessagesTest, ExpiredClocksAnswerOnceThenTheSecondCountedExpiryTurnsTrusteeOn) {
  deal(hand25_, 0);
  const size_t bids = actionsSent(tarvu_ddz::kActionModeCallOrRobLord);
  run(21.f);  // the call clock runs out: one automatic no
  EXPECT_EQ(actionsSent(tarvu_ddz::kActionModeCallOrRobLord), bids + 1);
  EXPECT_FALSE(lastSent<tarvu_ddz::ActionInfoCallRobLandlord>(tarvu_ddz::kActionModeCallOrRobLord).yes);
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
  EXPECT_EQ(control(kTagCallorRobLord), nullptr);

  // The count runs on: the first play-turn expiry is the second counted one.
  bid(3, true, tarvu_ddz::kBidCallLord, 1, idAt(3), 0, 0);
  play(idAt(3), faces({3}), idAt(0));
  const int onBefore = trusteeActionsSent(true);
  run(21.f);
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::On);
  EXPECT_EQ(trusteeActionsSent(true), onBefore + 1);
  EXPECT_NE(control(kTagTrustee), nullptr);
  // It played the first hint that beats the three.
  auto sent = lastSent<tarvu_ddz::ActionInfoPlay>(tarvu_ddz::kActionModePlayCard);
  ASSERT_EQ(sent.cards.size(), 1u);
}

TEST_F(FourTableMessagesTest, ActionsOfPlayersNotAtTheTableAreIgnored) {
  deal(hand25_, 1);
  const int multiple = scene()->getTotalMultiple();
  bid(-1, true, tarvu_ddz::kBidRobLord, 8, 0, tarvu_ddz::kBidRobLord, idAt(0));
  EXPECT_EQ(scene()->getTotalMultiple(), multiple);
  EXPECT_FALSE(prompt(0));
  EXPECT_EQ(control(kTagCallorRobLord), nullptr);

  bid(1, true, tarvu_ddz::kBidCallLord, 1, idAt(1), 0, 0);
  play(kStranger, faces({5}), idAt(0));
  EXPECT_EQ(control(kTagOutCardNode), nullptr);
  EXPECT_EQ(scene()->getCardManager()->getLeftCardNum(0), 25);
  // A next player nobody here has gets no turn: the landlord's clock stays.
  play(idAt(1), faces({5}), kStranger);
  EXPECT_EQ(scene()->getCardManager()->getLeftCardNum(1), 32);
  ASSERT_NE(clock(), nullptr);
  EXPECT_EQ(clock()->getSeat(), 1);

  QzDataX trust;
  trust.PutShort(1, 1);
  trust.PutInt64(2, 0);
  action(tarvu_ddz::kActionModeTrustee, trust, kStranger);
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
  EXPECT_EQ(control(kTagTrustee), nullptr);
}

TEST_F(FourTableMessagesTest, TrusteeNoticesForTheOwnSeatFollowTheServerWithoutAnswering) {
  deal(hand25_, 1);
  const int on = trusteeActionsSent(true);
  QzDataX trust;
  trust.PutShort(1, 1);
  trust.PutInt64(2, 0);
  action(tarvu_ddz::kActionModeTrustee, trust, idAt(0));
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::On);
  EXPECT_EQ(trusteeActionsSent(true), on);
  // User id 0: the record's key 2 names the player; a player id there means
  // the network is unstable, and the table reconnects.
  const size_t queries = server.count("c96");
  QzDataX unstable;
  unstable.PutShort(1, 1);
  unstable.PutInt64(2, idAt(0));
  action(tarvu_ddz::kActionModeTrustee, unstable, 0);
  ASSERT_TRUE(runUntil([&] { return server.count("c96") > queries; }, 3.f));
}

TEST_F(FourTableMessagesTest, OversizedPayloadsAndDealsAreBoundedAndShortOnesCrashNothing) {
  std::string huge(GameFourScene::kActionBufferSize + 1, '\x01');
  actionBytes(tarvu_ddz::kActionModeStartGame, huge, idAt(0));
  EXPECT_TRUE(clientHand().empty());
  EXPECT_EQ(scene()->getGameState(), GameStatus::Idle);

  std::vector<CardSeq> forty;
  for (int i = 0; i < 40; ++i) forty.push_back(static_cast<CardSeq>(1 + i % 52));
  deal(forty, 0);
  EXPECT_EQ(clientHand().size(), static_cast<size_t>(GameFourScene::kMaxDealCards));

  // Cut and empty payloads of every mode leave the table standing.
  for (int mode = tarvu_ddz::kActionModeStartGame; mode <= tarvu_ddz::kActionModeReplay + 1; ++mode) {
    actionBytes(mode, std::string("\x01\x02", 2), idAt(1));
    actionBytes(mode, std::string(), idAt(2));
  }
  EXPECT_EQ(scene()->getSceneName(), "GameFourScene");
}

TEST_F(FourTableMessagesTest, TheSnapshotRestoresACallingTurnWithItsSecondsAndSendsTrusteeOffOnce) {
  deal(hand25_, 2);
  QzDataX desk;
  desk.PutInt(1, 0);
  desk.PutInt(2, 0);
  desk.PutInt(3, 1);
  desk.PutInt64(4, 0);
  desk.PutInt64(5, idAt(0));
  desk.PutInt64(6, 0);
  desk.PutInt(7, 4);
  tarvu_ddz::putCards(desk, 8, faces({3, 3, 4, 4, 5, 5, 6, 6}));
  std::vector<IDataX*> players;
  for (int seat = 0; seat < 4; ++seat) {
    auto* p = new QzDataX();
    p->PutInt64(1, idAt(seat));
    p->PutInt(2, 0);
    p->PutInt(3, seat == 2 ? 1 : 0);
    p->PutInt(4, 25);
    tarvu_ddz::putCards(*p, 5, seat == 0 ? hand25_ : std::vector<CardSeq>{});
    tarvu_ddz::putCards(*p, 6, {});
    p->PutInt(7, seat == 0 ? 7 : 20);
    players.push_back(p);
  }
  desk.PutDataXArray(12, players.data(), static_cast<int>(players.size()), true);
  std::vector<int32_t> counts(15, 8);
  counts[14] = 300;  // more than a byte holds
  desk.PutIntArray(13, counts.data(), static_cast<int>(counts.size()));
  const int off = trusteeActionsSent(false);
  action(tarvu_ddz::kActionModeReplay, desk, idAt(0));

  EXPECT_EQ(scene()->getGameState(), GameStatus::CallLord);
  EXPECT_EQ(clientHand(), sorted(hand25_));
  ASSERT_NE(clock(), nullptr);
  EXPECT_EQ(clock()->getSeat(), 0);
  EXPECT_EQ(clock()->getClockType(), ClockType::CallLord);
  EXPECT_EQ(clock()->getSeconds(), 7);
  EXPECT_NE(control(kTagCallorRobLord), nullptr);
  EXPECT_EQ(scene()->getTotalMultiple(), 4);
  // The reset sends one, the snapshot one, whatever the number of players.
  EXPECT_EQ(trusteeActionsSent(false), off + 2);
}

TEST_F(FourTableMessagesTest, TheGameEndNamesUnnamedPlayersByIdAndFillsFourLinesWhateverComes) {
  auto line = [](int64_t id, const char* name, int change, int64_t beans) {
    auto* e = new QzDataX();
    e->PutInt64(K(-399), id);
    e->PutInt64(K(-373), beans);
    e->PutInt(K(-391), change);
    e->PutUTF8String(static_cast<short>(-398), name, static_cast<int>(std::string(name).size()));
    return static_cast<IDataX*>(e);
  };
  for (int count : {4, 2, 6}) {
    dialogs.calls.clear();
    auto* end = new QzDataX();
    std::vector<IDataX*> lines;
    for (int i = 0; i < count; ++i)
      lines.push_back(line(i < 4 ? idAt(i) : kStranger + i, i == 1 ? "mlnull" : "x", i == 0 ? 300 : -100, 5000 + i));
    end->PutDataXArray(K(-389), lines.data(), static_cast<int>(lines.size()), true);
    ScenePayload payload = ScenePayload::ofRecord(end);
    scene()->onMessage(kSceneMsgGameEnd, payload);
    run(0.05f);
    ASSERT_EQ(countCalls("addGameoverNode("), 1u) << count;
    const std::string& call = dialogs.calls.back();
    EXPECT_EQ(call.find("addGameoverNode(true, 4, "), 0u) << call;
    if (count >= 2) {
      EXPECT_NE(call.find("\"ml" + std::to_string(idAt(1)) + "\""), std::string::npos) << call;
    }
    EXPECT_EQ(UserData::getInstance()->beans, 5000);
    EXPECT_EQ(scene()->getGameState(), GameStatus::GameOver);
    EXPECT_NE(control(kTagGameoverBtn), nullptr);
  }
}

// The four-player rooms the table knows when play again is asked.
enum class FourRooms {
  kHall,
  // Room 91 alone in every list: the highest room, the notice stays shut.
  kOnlyThisRoom,
  // Room 92's quick-start window ends at 100000: no room suits more.
  kNoneFitsMore,
};

struct PlayAgainCase {
  const char* name;
  int64_t beans;
  const char* expected;  // the request or entry the table turns to
  FourRooms rooms = FourRooms::kHall;
};

void setFourRooms(FourRooms rooms) {
  RoomData* data = RoomData::getInstance();
  std::vector<RoomCellData> four = data->getP4ListData();
  if (rooms == FourRooms::kOnlyThisRoom) {
    four.erase(std::remove_if(four.begin(), four.end(), [](const RoomCellData& r) { return r.roomId != kRoom; }),
               four.end());
    data->setP3ListData({});
    data->setP3ListData_NoFresh({});
    data->setSpecialRoomListData({});
  }
  if (rooms == FourRooms::kNoneFitsMore) {
    for (RoomCellData& r : four)
      if (r.roomId != kRoom) r.quickStartHigh = 100000;
  }
  data->setP4ListData(four);
}

class FourPlayAgainTest : public FourTableMessagesTest, public ::testing::WithParamInterface<PlayAgainCase> {};

TEST_P(FourPlayAgainTest, PlayAgainGoesByTheRoomsBeanWindow) {
  dialogs.record(DialogLoader::addLoadingLayer);
  dialogs.record(DialogLoader::addBeanTooMuchLayer);
  setFourRooms(GetParam().rooms);
  UserData::getInstance()->beans = GetParam().beans;
  eng::NotificationCenter::getInstance().postNotification("event_gameresult_playagain");
  run(0.5f);
  const std::string expected = GetParam().expected;
  if (expected == "PlayAgainReq") {
    EXPECT_EQ(server.count("PlayAgainReq"), 1u);
    EXPECT_EQ(countCalls("addLoadingLayer("), 1u);
  } else if (expected == "HallScene") {
    EXPECT_EQ(server.count("PlayAgainReq"), 0u);
    auto* running = dynamic_cast<ParentScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getSceneName(), "HallScene");
    EXPECT_EQ(countCalls("addBeanTooMuchLayer("), 0u);
  } else {
    EXPECT_EQ(server.count("PlayAgainReq"), 0u);
    EXPECT_EQ(countCalls(expected), 1u) << (dialogs.calls.empty() ? "" : dialogs.calls.back());
  }
}

// Room 91 takes 1000 to 50000 beans; room 92 (no maximum) suits more. With
// no room to offer, more beans than room 91 takes send the player to the
// hall, whose quick start finds a room: the table never waits for nothing.
INSTANTIATE_TEST_SUITE_P(Windows, FourPlayAgainTest,
                         ::testing::Values(PlayAgainCase{"Within", 20000, "PlayAgainReq"},
                                           PlayAgainCase{"AtTheMinimum", 1000, "PlayAgainReq"},
                                           PlayAgainCase{"Below", 999, "HallScene"},
                                           PlayAgainCase{"Above", 50001, "addBeanTooMuchLayer(92, true)"},
                                           PlayAgainCase{"AboveTheHighestRoom", 200000, "HallScene",
                                                         FourRooms::kOnlyThisRoom},
                                           PlayAgainCase{"AboveWithNoRoomToOffer", 200000, "HallScene",
                                                         FourRooms::kNoneFitsMore}),
                         [](const ::testing::TestParamInfo<PlayAgainCase>& info) { return info.param.name; });

TEST_F(FourTableMessagesTest, TheBackKeyClosesAnOpenDialogFirstAndIsRefusedDuringARound) {
  deal(hand25_, 1);
  ASSERT_TRUE(drv::tapPath(scene()->getRootNode(), "scoreBg"));
  run(0.2f);
  ASSERT_FALSE(DialogManager::instance()->isDialogEmpty());
  back();
  EXPECT_TRUE(DialogManager::instance()->isDialogEmpty());
  EXPECT_NE(scene(), nullptr);
  back();
  EXPECT_NE(scene(), nullptr);
  EXPECT_EQ(drv::readScreen().toast, "您还在游戏中哦，不可以退出房间哦~");
}

TEST_F(FourTableMessagesTest, AfterTheGameTheBackKeyLeavesForTheHall) {
  deal(hand25_, 1);
  ScenePayload payload = ScenePayload::ofRecord(new QzDataX());
  scene()->onMessage(kSceneMsgGameEnd, payload);
  run(0.05f);
  ASSERT_EQ(scene()->getGameState(), GameStatus::GameOver);
  back();
  ASSERT_TRUE(runUntil([&] { return hall() != nullptr; }, 2.f));
  EXPECT_FALSE(GameNetBean::getInstance()->isInTable());
}

TEST_F(FourTableMessagesTest, EveryResetSendsTrusteeOffEvenWhenItWasOff) {
  const int off = trusteeActionsSent(false);
  deal(hand25_, 1);
  deal(hand25_, 1);
  EXPECT_EQ(trusteeActionsSent(false), off + 2);
}

// Actions that do not decode, a game over of one byte or of junk among
// them, are dropped before they change anything: the round goes on.
TEST_F(FourTableMessagesTest, ActionsThatDoNotDecodeChangeNothing) {
  followAfter(hand25_, faces({3}));
  ASSERT_TRUE(round().ownTurn());
  QzDataX over;
  over.PutInt(1, 4);
  over.PutShort(2, 1);
  QzDataX bid;
  bid.PutShort(1, 1);
  bid.PutShort(2, tarvu_ddz::kBidRobLord);
  bid.PutInt(3, 8);
  bid.PutInt64(4, idAt(0));
  QzDataX start;
  tarvu_ddz::putCards(start, 1, faces({3, 4, 5}));
  tarvu_ddz::putCards(start, 2, faces({6}));
  start.PutInt64(3, idAt(0));
  QzDataX played;
  tarvu_ddz::putCards(played, 1, faces({2, 2}));
  played.PutInt64(2, idAt(1));
  played.PutInt(3, 8);
  struct Case {
    const char* name;
    int mode;
    std::string bytes;
  };
  const std::string junk("\x7f\x01\x02\x03\x04\x05\x06\x07", 8);
  const GameStatus state = scene()->getGameState();
  const std::vector<Case> cases{
      {"game over of one byte", tarvu_ddz::kActionModeGameOver, std::string("\x01", 1)},
      {"game over of junk", tarvu_ddz::kActionModeGameOver, junk},
      {"game over without its players", tarvu_ddz::kActionModeGameOver, encode(over)},
      {"deal cut", tarvu_ddz::kActionModeStartGame, encode(start).substr(0, encode(start).size() - 1)},
      {"landlord cut", tarvu_ddz::kActionModeCallOrRobLord, encode(bid).substr(0, encode(bid).size() - 1)},
      {"play cut", tarvu_ddz::kActionModePlayCard, encode(played).substr(0, encode(played).size() / 2)},
      {"snapshot of junk", tarvu_ddz::kActionModeReplay, junk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actionBytes(c.mode, c.bytes, idAt(3));
    EXPECT_EQ(scene()->getGameState(), state);
    EXPECT_EQ(clientHand().size(), hand25_.size());
    EXPECT_EQ(scene()->getPlayerManager()->getLordSeatType(), 3);
    EXPECT_EQ(round().turnChair(), round().ownChair());
    EXPECT_EQ(round().standing().cards, faces({3}));
    EXPECT_EQ(scene()->getTotalMultiple(), 1);
  }
  // The round goes on: the player's pass reaches the server.
  const size_t plays = actionsSent(tarvu_ddz::kActionModePlayCard);
  ASSERT_TRUE(press(kTagOutCardNode, "cancleBtn"));
  run(0.1f);
  EXPECT_EQ(actionsSent(tarvu_ddz::kActionModePlayCard), plays + 1);
}

// The play button judges the raised cards against the round before it
// sends: cards that do not beat the play to beat, or a second play before
// the server answered, stay in the hand.
TEST_F(FourTableMessagesTest, ThePlayButtonSendsOnlyAPlayTheRulesAllowInTurn) {
  // The hand's cards: 3, 18 (a five), 35, 51, 13 (a king), 14 (an ace), 28.
  followAfter(faces({3, 5, 9, 12, 13, 1, 2}), faces({12}));
  const size_t plays = actionsSent(tarvu_ddz::kActionModePlayCard);
  scene()->getCardManager()->setSelectedCards(std::vector<CardSeq>{18}, true);
  postPlayButton();
  EXPECT_EQ(actionsSent(tarvu_ddz::kActionModePlayCard), plays);
  EXPECT_EQ(clientHand().size(), 7u);
  // The panel is back for another choice.
  EXPECT_NE(control(kTagOutCardNode), nullptr);
  scene()->getCardManager()->setAllUnSelected();
  scene()->getCardManager()->setSelectedCards(std::vector<CardSeq>{13}, true);
  postPlayButton();
  EXPECT_EQ(actionsSent(tarvu_ddz::kActionModePlayCard), plays + 1);
  EXPECT_EQ(clientHand().size(), 6u);
  // Sent and not yet answered: no second play goes, nor a pass.
  scene()->getCardManager()->setSelectedCards(std::vector<CardSeq>{14}, true);
  postPlayButton();
  scene()->onClickNOOut();
  run(0.05f);
  EXPECT_EQ(actionsSent(tarvu_ddz::kActionModePlayCard), plays + 1);
  EXPECT_EQ(clientHand().size(), 6u);
}

// A refused play asks for the snapshot, which puts the hand back; refused
// again in the same turn, the table waits for the server.
TEST_F(FourTableMessagesTest, ARefusedPlayAsksForTheSnapshotOnceATurn) {
  const std::vector<CardSeq> hand = faces({3, 5, 9, 12, 13, 1, 2});
  followAfter(hand, faces({12}));
  const size_t asked = server.count("ReplayReq");
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(press(kTagOutCardNode, "tipBtn"));
    ASSERT_TRUE(press(kTagOutCardNode, "okBtn"));
    run(0.1f);
    ASSERT_EQ(clientHand().size(), hand.size() - 1);
    refuse();
    run(0.3f);
    EXPECT_EQ(server.count("ReplayReq"), asked + 1);
    playingSnapshot(hand, 3, faces({12}));
    EXPECT_EQ(clientHand(), sorted(hand));
  }
}

// The hint's walk belongs to its turn: a snapshot, a reset or a deal starts
// it again from the round the server gave.
TEST_F(FourTableMessagesTest, TheHintStartsAfreshAfterASnapshot) {
  const std::vector<CardSeq> hand = faces({3, 5, 9, 12, 13, 1, 2});
  followAfter(hand, faces({3}));
  ASSERT_TRUE(press(kTagOutCardNode, "tipBtn"));
  EXPECT_EQ(raised(), std::vector<CardSeq>{18});
  playingSnapshot(hand, 3, faces({13}));
  EXPECT_EQ(round().standing().cards, faces({13}));
  ASSERT_TRUE(press(kTagOutCardNode, "tipBtn"));
  const std::vector<CardSeq> pick = raised();
  EXPECT_EQ(tarvu_ddz::client::compare(pick, faces({13})), 1) << pick.size();
}

// A drop between rounds counts an attempt; the next deal starts the count
// again, so a later outage gets every attempt.
TEST_F(FourTableMessagesTest, TheReconnectCountStartsAgainAtTheDeal) {
  deal(hand25_, 1);
  scene()->netErrorMsg(nullptr);
  EXPECT_EQ(scene()->getReconnectTimes(), 1);
  deal(hand25_, 1);
  EXPECT_EQ(scene()->getReconnectTimes(), 0);
}

}  // namespace
}  // namespace four_test
