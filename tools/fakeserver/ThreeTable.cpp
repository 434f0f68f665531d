/*
 * Runs a three-player round in stages: deal() opens the bidding, bid() ends it in a new deal or in
 * endBidding(), and play() goes from seat to seat until a hand is empty and roundOver() settles.
 * The client's messages enter through clientAction() and the turns the table plays itself through
 * act(); both lead to the same bid() and play(), so one set of rules judges them. play() sets
 * standingPlay_ (the cards sent) and standingRead_ (their type) together, as followers are judged
 * by the second and recorded with the first.
 */
#include "tools/fakeserver/ThreeTable.h"

#include <algorithm>

#include "net/proto/OGameMsgs.h"
#include "net/proto/QzDataX.h"
#include "tools/fakeserver/BotPolicy.h"

namespace fake {
namespace {

constexpr int kModeThree = 0;
constexpr int kAnswerNone = 0;
constexpr int kAnswerCall = 3;
constexpr int kAnswerRob = 4;
constexpr int kStageCalling = 3;
constexpr int kStateBidding = 1;
constexpr int kStatePlaying = 2;
constexpr int kStageRobbing = 4;
constexpr int kPlayHeader = 5;  // 83 0 0 0 n
constexpr int kMsPerSecond = 1000;
constexpr int kPropSeeBottom = 1013;

// Keys are written as negative numbers and used as unsigned 16-bit ones: -198 becomes 65338.
constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }

// Jokers or three of a level in the bottom double the stake.
int bottomMultipleOf(const Cards& bottom) {
  bool joker = std::any_of(bottom.begin(), bottom.end(), [](CardSeq c) { return c >= kSmallJokerSeq; });
  // The size test comes first because the levels are read by index. Either case gives 2, so a
  // second joker does not raise it to 4.
  bool trio = bottom.size() == 3 && seqToLevel(bottom[0]) == seqToLevel(bottom[1]) &&
              seqToLevel(bottom[1]) == seqToLevel(bottom[2]);
  return joker || trio ? 2 : 1;
}

}  // namespace

ThreeTable::ThreeTable(const TableConfig& config, TableOutlet outlet) : Table(config, std::move(outlet)) {}

void ThreeTable::deal(int64_t now) {
  ThreeRules::ensureTables();
  deal_ = dealer_.deal(players(), laizi());
  beginDeal(deal_);
  // The wild level stays 0 through the bidding and is set in endBidding(), so a snapshot taken
  // before that gives no level.
  wild_ = 0;
  standingPlay_ = {};
  shown_ = false;
  seeBottomLeft_ = kSeeBottomUses;
  notify(ThreeTableMessages::deal(hand(clientChair_), deal_.firstChair), kModeThree, deal_.firstChair);
  // Showing the hand is offered until the first play.
  notify(ThreeTableMessages::canShowCards(true), kModeThree, clientChair_);
  notify(ThreeTableMessages::cardCounts(remainingCounts()), kModeThree, clientChair_);
  emit("deal");
  startTurn(deal_.firstChair, now);
}

void ThreeTable::bid(int chair, bool yes, int64_t now) {
  // Read before answer(), which may move the bidding from calling to robbing: the call itself must
  // not double. A call and two robs give 1, 2, 4.
  const bool robbing = !bids_.callPhase();
  BidOrder::Outcome outcome = bids_.answer(yes);
  if (yes && robbing) callMultiple_ *= 2;
  switch (outcome) {
    case BidOrder::Outcome::Next:
      notify(ThreeTableMessages::order(chair, bidLevel(), true, bids_.speaker(), totalMultiple()), kModeThree,
             chair);
      emit("bid");
      startTurn(bids_.speaker(), now);
      return;
    case BidOrder::Outcome::NoCall:
      // Nobody called: the cards are dealt again.
      notify(ThreeTableMessages::order(chair, 0, true, nextChair(chair), totalMultiple()), kModeThree, chair);
      emit("bid");
      // Leaving the bidding phase at once makes clientAction() refuse further bids until the next
      // deal.
      phase_ = Phase::Seated;
      arm(Due::Deal, now + config_.dealDelayMs);
      return;
    case BidOrder::Outcome::Landlord:
      lord_ = bids_.landlord();
      notify(ThreeTableMessages::order(chair, bidLevel(), false, lord_, totalMultiple()), kModeThree, chair);
      emit("bid");
      endBidding(now);
      return;
  }
}

void ThreeTable::endBidding(int64_t now) {
  Seat& lord = seatAt(lord_);
  // The bottom cards join the hand before the first turn, so that holds() accepts them in the
  // landlord's first play.
  lord.hand.insert(lord.hand.end(), deal_.bottom.begin(), deal_.bottom.end());
  bottomMultiple_ = bottomMultipleOf(deal_.bottom);
  notify(ThreeTableMessages::showBeneath(lord_, deal_.bottom, bottomMultiple_, totalMultiple()), kModeThree, lord_);
  emit("bottom");
  if (laizi()) {
    wild_ = deal_.laiziLevel;
    notify(ThreeTableMessages::laiziLevel(wild_), kModeThree, lord_);
  }
  phase_ = Phase::Playing;
  standing_ = -1;
  startTurn(lord_, now);
}

bool ThreeTable::play(int chair, const ThreePlay& p, int64_t now) {
  const bool lead = leads(chair);
  Seat& seat = seatAt(chair);
  PlayRecord rec{chair, p.cards, p.substitutes, lead, {}, {}, isClient(chair)};
  // The beaten play is copied now because standingPlay_ is overwritten once this play is accepted.
  if (!lead) {
    rec.beaten = standingPlay_.cards;
    rec.beatenSubstitutes = standingPlay_.substitutes;
  }
  if (p.isPass()) {
    // The seat that leads has to play something; act() has a last resort for this refusal.
    if (lead) return false;
    seat.lastPlay.clear();
    seat.lastSubstitutes.clear();
    record(rec);
    int next = nextChair(chair);
    // If the next seat owns the standing play, the others have passed and it leads freely. With
    // turns going 0, 1, 2 and chair 0's play standing, the pass of 1 gives false and the pass of 2
    // gives true.
    notify(ThreeTableMessages::giveCard(next, chair, next == standing_, {}, totalMultiple(), laizi(), {}), kModeThree,
           chair);
    emit("play");
    startTurn(next, now);
    return true;
  }
  // All checks come before the first change: the cards are held, they form a play and, unless
  // leading, they beat the standing one. A false return thus leaves the table as it was, and act()
  // can try another play.
  if (!ThreeRules::holds(seat.hand, p.cards)) return false;
  DdzCard read = ThreeRules::classify(p, wild_);
  if (read.type == DdzCardType::None || (!lead && !ThreeRules::beats(read, standingRead_))) return false;
  applyPlay(chair, p.cards, p.substitutes);
  standingPlay_ = p;
  standingRead_ = read;
  // Doubled before the notice is built, so its totalMultiple() already counts this bomb.
  if (ThreeRules::isBomb(read)) bombMultiple_ *= 2;
  record(rec);
  int next = nextChair(chair);
  notify(ThreeTableMessages::giveCard(next, chair, false, p.cards, totalMultiple(), laizi(), p.substitutes),
         kModeThree, chair);
  emit("play");
  if (seat.hand.empty()) {
    roundOver(chair);
  } else {
    startTurn(next, now);
  }
  return true;
}

void ThreeTable::roundOver(int winner) {
  const bool lordWon = winner == lord_;
  const bool spring = isSpring(lordWon);
  // The notice carries the total before the spring: the client doubles it
  // for the spring flag itself. The beans are settled with the spring.
  const int beforeSpring = totalMultiple();
  if (spring) springMultiple_ = 2;
  // Every seat is listed in chair order, the winner too, whose list is empty.
  std::vector<SeatCards> left;
  for (int chair = 0; chair < players(); ++chair) left.push_back({chair, hand(chair)});
  notify(ThreeTableMessages::finishRound(left, spring, beforeSpring), kModeThree, winner);
  finishRound(lordWon);
}

ThreePlay ThreeTable::policyPlay(int chair) const {
  const Cards& h = hand(chair);
  if (leads(chair)) return BotPolicy::threeLead(h, wild_);
  // A farmer lets the other farmer's play stand.
  if (!isClient(chair) && chair != lord_ && standing_ != lord_) return {};
  return BotPolicy::threeFollow(h, standingPlay_, wild_);
}

void ThreeTable::act(int64_t now) {
  const int chair = turn_;
  onClientTimeout();
  if (phase_ == Phase::Bidding) {
    bid(chair, policyBid(chair), now);
  } else if (phase_ == Phase::Playing) {
    // The policy's play is tried first, then a pass, and then the last card of the hand, since a
    // seat that leads may not pass.
    if (!play(chair, policyPlay(chair), now) && !play(chair, {}, now))
      play(chair, ThreePlay{{hand(chair).back()}, {}}, now);
  }
}

bool ThreeTable::clientAction(const std::string& data, int mode, int64_t now) {
  if (mode != kModeThree || data.empty()) return false;
  const int me = clientChair_;
  // Read as unsigned, so that a count or card above 127 does not turn negative.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(data[i]); };
  switch (byte(0)) {
    case kMsgCSCallScore: {
      if (phase_ != Phase::Bidding || turn_ != me || data.size() < 2) return false;
      int answer = byte(1);
      // A yes has to fit the phase: 3 while calling, 4 while robbing. 0 is a pass in both.
      if (answer != kAnswerNone && answer != (bids_.callPhase() ? kAnswerCall : kAnswerRob)) return false;
      bid(me, answer != kAnswerNone, now);
      return true;
    }
    case kMsgCSGiveCard: {
      if (phase_ != Phase::Playing || turn_ != me || data.size() < static_cast<size_t>(kPlayHeader)) return false;
      size_t n = byte(4);
      // Each count is checked against the length before its bytes are read. With 2 cards, bytes 5
      // and 6 hold them and byte 7 is the substitute count, so 1 substitute needs 9 bytes. A
      // message that ends after the cards simply has no substitutes.
      if (data.size() < kPlayHeader + n) return false;
      ThreePlay p;
      for (size_t i = 0; i < n; ++i) p.cards.push_back(static_cast<CardSeq>(byte(kPlayHeader + i)));
      size_t at = kPlayHeader + n;
      if (data.size() > at) {
        size_t m = byte(at);
        if (data.size() < at + 1 + m) return false;
        for (size_t i = 0; i < m; ++i) p.substitutes.push_back(byte(at + 1 + i));
      }
      return play(me, p, now);
    }
    case kMsgCSTrust:
      if (data.size() < 2) return false;
      // Between rounds (the table resets itself with trustee off) there is
      // nothing to switch.
      if (!roundRunning()) return true;
      setTrustee(me, byte(1) ? 1 : 0);
      shortenClientTurn(now);
      return true;
    case kMsgCSShowMyCards:
      // shown_ lets this happen once a round, and a non-empty plays_ means the first play or pass
      // has been recorded.
      if (!roundRunning() || shown_ || !plays_.empty()) return false;
      shown_ = true;
      showMultiple_ = kShowMultiple;
      notify(ThreeTableMessages::showMyCardResult(kShowMultiple, totalMultiple()), kModeThree, me);
      return true;
    default:
      return false;
  }
}

void ThreeTable::setTrustee(int chair, int state) {
  if (chair < 0 || chair >= players()) return;
  seatAt(chair).trustee = state;
  notify(ThreeTableMessages::trustee(chair, state), kModeThree, chair);
}

ThreeSnapshot ThreeTable::snapshot(int64_t now) const {
  ThreeSnapshot s;
  s.turnChair = turn_;
  s.gameState = phase_ == Phase::Bidding ? kStateBidding : kStatePlaying;
  s.callMultiple = callMultiple_;
  s.bombMultiple = bombMultiple_;
  // The message has no value for "nobody": without a landlord chair 0 is sent, and without a
  // standing play the chair whose turn it is.
  s.lordChair = lord_ < 0 ? 0 : lord_;
  for (int chair = 0; chair < players(); ++chair) {
    const Seat& seat = seats_[static_cast<size_t>(chair)];
    s.trustee[chair] = seat.trustee;
    s.seats[chair].cardsLeft = static_cast<int>(seat.hand.size());
    s.seats[chair].lastPlay = seat.lastPlay;
    s.seats[chair].substitutes = seat.lastSubstitutes;
  }
  // The bottom cards stay hidden while the bidding runs.
  if (phase_ == Phase::Playing)
    for (size_t i = 0; i < 3 && i < deal_.bottom.size(); ++i) s.bottom[i] = deal_.bottom[i];
  s.ownChair = clientChair_;
  s.ownHand = hand(clientChair_);
  s.lordPlayCount = lord_ < 0 ? 0 : seats_[static_cast<size_t>(lord_)].plays;
  s.standingChair = standing_ < 0 ? turn_ : standing_;
  s.bottomMultiple = bottomMultiple_;
  s.totalMultiple = totalMultiple();
  s.biddingStage = bids_.callPhase() ? kStageCalling : kStageRobbing;
  s.laiziLevel = wild_;
  s.ownShown = shown_ ? 1 : 0;
  // Whole seconds, rounded down: 2500 ms gives 2. On another seat's turn it is 0.
  s.usedSeconds = turn_ == clientChair_ ? static_cast<int>((now - turnStartMs_) / kMsPerSecond) : 0;
  return s;
}

void ThreeTable::lookBeneath() {
  QzDataX answer;
  // The count goes down before it is written, so the first of 3 uses answers with 2 left. A
  // refusal sends result 1 alone, and no cards follow.
  const bool use = roundRunning() && seeBottomLeft_ > 0;
  answer.PutInt(K(-198), use ? 0 : 1);
  if (use) {
    --seeBottomLeft_;
    answer.PutInt(K(-590), kPropSeeBottom);
    answer.PutInt(K(-519), seeBottomLeft_);
  }
  if (outlet_.send) outlet_.send("LookBeneathResp", &answer);
  if (!use) return;
  CardSeq cards[3] = {};
  for (size_t i = 0; i < 3 && i < deal_.bottom.size(); ++i) cards[i] = deal_.bottom[i];
  notify(ThreeTableMessages::lookBeneath(phase_ == Phase::Bidding, cards), kModeThree, clientChair_);
}

bool ThreeTable::sendSnapshot(int64_t now) {
  if (!roundRunning()) return false;
  notify(ThreeTableMessages::snapshot(snapshot(now)), kModeThree, turn_);
  notify(ThreeTableMessages::cardCounts(remainingCounts()), kModeThree, clientChair_);
  return true;
}

}  // namespace fake
