/*
 * Plays rounds of the four-player game between one client and policy-driven seats, and reports the
 * events as encoded action records. A round runs from deal() through bid() until there is a
 * landlord, then through play() until a hand is empty, and ends in roundOver(). Moves of the
 * client come in by clientAction() and policy moves by act(), but both go through the same bid()
 * and play(), which also start the next turn. standingPlay_ here and standing_ in the base
 * together describe the play to beat.
 */
#include "tools/fakeserver/FourTable.h"

#include <algorithm>
#include <memory>

#include "net/proto/QzDataX.h"
#include "rules/four/ActionInfo.h"
#include "rules/four/Cards.h"
#include "rules/four/Client.h"
#include "rules/four/RecordCards.h"
#include "tools/fakeserver/BotPolicy.h"
#include "tools/fakeserver/RecordLists.h"

namespace fake {
namespace {

constexpr int kStageCalling = 1;
constexpr int kStageRobbing = 2;
constexpr int kStagePlaying = 3;
constexpr int kSpring = 1;
constexpr int kReverseSpring = 2;
constexpr int kMsPerSecond = 1000;

std::string encode(const IDataX& record) {
  unsigned length = record.EncodedLength();
  std::string out(length, '\0');
  // An empty string stands for a record that could not be encoded.
  if (!record.Encode(reinterpret_cast<unsigned char*>(&out[0]), length)) return {};
  out.resize(length);
  return out;
}

// Every card is in the hand, as often as it is played (two decks).
bool holdsAll(Cards hand, const Cards& cards) {
  // The hand is a copy and each match is taken out of it, so equal codes must be held as often as
  // they are played: {5, 5} fails against {5, 9}.
  for (CardSeq c : cards) {
    auto it = std::find(hand.begin(), hand.end(), c);
    if (it == hand.end()) return false;
    hand.erase(it);
  }
  return true;
}

}  // namespace

FourTable::FourTable(const TableConfig& config, TableOutlet outlet) : Table(config, std::move(outlet)) {}

int FourTable::stage() const {
  if (phase_ == Phase::Playing) return kStagePlaying;
  if (phase_ == Phase::Bidding) return bids_.callPhase() ? kStageCalling : kStageRobbing;
  return 0;
}

void FourTable::deal(int64_t now) {
  deal_ = dealer_.deal(players(), false);
  beginDeal(deal_);
  standingPlay_.clear();
  QzDataX start;
  tarvu_ddz::putCards(start, 1, hand(clientChair_));
  tarvu_ddz::putCards(start, 2, deal_.bottom);
  start.PutInt64(3, idOf(deal_.firstChair));
  putText(start, 4, "");
  start.PutInt(5, 0);
  start.PutInt(6, 0);
  notify(encode(start), tarvu_ddz::kActionModeStartGame, deal_.firstChair);
  emit("deal");
  startTurn(deal_.firstChair, now);
}

void FourTable::bid(int chair, bool yes, int64_t now) {
  // Read before answer() moves the bidding on, because the record must name the phase in which
  // this chair spoke.
  const bool robbing = !bids_.callPhase();
  BidOrder::Outcome outcome = bids_.answer(yes);
  if (yes && robbing) callMultiple_ *= 2;
  QzDataX n;
  n.PutShort(1, yes ? 1 : 0);
  n.PutShort(2, static_cast<int16_t>(robbing ? tarvu_ddz::kBidRobLord : tarvu_ddz::kBidCallLord));
  n.PutInt(3, totalMultiple());
  // Set before key 4 is filled, so the record of the deciding answer already names the landlord.
  if (outcome == BidOrder::Outcome::Landlord) lord_ = bids_.landlord();
  n.PutInt64(4, idOf(lord_));
  // When nobody calls, the record still names the chair after the last speaker, though a new deal
  // follows and no turn starts. With a landlord found, next is -1 and keys 5 and 6 are left out.
  int next = outcome == BidOrder::Outcome::Next ? bids_.speaker()
             : outcome == BidOrder::Outcome::NoCall ? nextChair(chair) : -1;
  if (next >= 0) {
    bool callNext = outcome == BidOrder::Outcome::NoCall || bids_.callPhase();
    n.PutShort(5, static_cast<int16_t>(callNext ? tarvu_ddz::kBidCallLord : tarvu_ddz::kBidRobLord));
    n.PutInt64(6, idOf(next));
  }
  notify(encode(n), tarvu_ddz::kActionModeCallOrRobLord, chair);
  emit("bid");
  switch (outcome) {
    case BidOrder::Outcome::Next:
      startTurn(next, now);
      return;
    case BidOrder::Outcome::NoCall:
      phase_ = Phase::Seated;
      arm(Due::Deal, now + config_.dealDelayMs);
      return;
    case BidOrder::Outcome::Landlord: {
      Seat& lord = seatAt(lord_);
      // The bottom cards join the hand before the first turn starts, so after a shuffled deal the
      // landlord leads from 25 + 8 = 33 cards.
      lord.hand.insert(lord.hand.end(), deal_.bottom.begin(), deal_.bottom.end());
      phase_ = Phase::Playing;
      emit("bottom");
      startTurn(lord_, now);
      return;
    }
  }
}

bool FourTable::play(int chair, const Cards& cards, int64_t now) {
  const bool lead = leads(chair);
  Seat& seat = seatAt(chair);
  // Filled in before standingPlay_ is replaced below, since it keeps the play that this one had to
  // beat.
  PlayRecord rec{chair, cards, {}, lead, lead ? Cards{} : standingPlay_, {}, isClient(chair)};
  if (cards.empty()) {
    // A leader has nothing to pass on, so an empty play is refused.
    if (lead) return false;
    seat.lastPlay.clear();
  } else {
    // The checks come before any change, so a refused play leaves the table as it was and act()
    // can try another.
    if (!holdsAll(seat.hand, cards)) return false;
    int type = tarvu_ddz::client::analyseType(cards);
    if (type == tarvu_ddz::Invalid || (!lead && tarvu_ddz::client::compare(cards, standingPlay_) != 1)) return false;
    applyPlay(chair, cards, {});
    standingPlay_ = cards;
    // Doubled before the record is built, so the multiple under key 3 is read after this bomb has
    // counted.
    if (type == tarvu_ddz::Bomb || type == tarvu_ddz::FourJokers) bombMultiple_ *= 2;
  }
  record(rec);
  const int next = nextChair(chair);
  const bool over = seat.hand.empty();
  QzDataX n;
  tarvu_ddz::putCards(n, 1, cards);
  n.PutInt64(2, over ? 0 : idOf(next));
  n.PutInt(3, totalMultiple());
  // Key 4 is 1 when the turn comes back to the chair whose play stands, as after three passes in a
  // row: that chair leads anew.
  n.PutShort(4, !over && next == standing_ ? 1 : 0);
  notify(encode(n), tarvu_ddz::kActionModePlayCard, chair);
  emit("play");
  if (over) {
    roundOver(chair);
  } else {
    startTurn(next, now);
  }
  return true;
}

void FourTable::roundOver(int winner) {
  const bool lordWon = winner == lord_;
  const int spring = !isSpring(lordWon) ? 0 : lordWon ? kSpring : kReverseSpring;
  // Set before totalMultiple() is read for the record. Either kind of spring gives the same factor
  // of 2.
  if (spring) springMultiple_ = 2;
  QzDataX over;
  over.PutInt(1, totalMultiple());
  over.PutInt(2, spring);
  std::vector<std::unique_ptr<IDataX>> lines;
  for (int chair = 0; chair < players(); ++chair) {
    auto e = std::make_unique<QzDataX>();
    e->PutInt64(1, idOf(chair));
    // Each chair's remaining cards are shown to the client; the winner's line is empty.
    tarvu_ddz::putCards(*e, 2, hand(chair));
    lines.push_back(std::move(e));
  }
  putRecords(over, 3, lines);
  over.PutShort(4, 0);
  over.PutInt(5, 0);
  over.PutInt(6, 0);
  notify(encode(over), tarvu_ddz::kActionModeGameOver, winner);
  finishRound(lordWon);
}

Cards FourTable::policyPlay(int chair) const {
  const Cards& h = hand(chair);
  if (leads(chair)) return BotPolicy::fourLead(h);
  // A farmer lets another farmer's play stand.
  if (!isClient(chair) && chair != lord_ && standing_ != lord_) return {};
  // The client's seat skips the farmer rule above, so a move made for it may beat a fellow
  // farmer's play.
  return BotPolicy::fourFollow(h, standingPlay_);
}

void FourTable::act(int64_t now) {
  const int chair = turn_;
  onClientTimeout();
  if (phase_ == Phase::Bidding) {
    bid(chair, policyBid(chair), now);
  } else if (phase_ == Phase::Playing) {
    // Three tries in order: the policy's choice, a pass, then the last card of the hand alone. The
    // single card is there for a leader whose chosen play was refused, as a leader cannot pass.
    if (!play(chair, policyPlay(chair), now) && !play(chair, {}, now)) play(chair, {hand(chair).back()}, now);
  }
}

bool FourTable::clientAction(const std::string& data, int mode, int64_t now) {
  const int me = clientChair_;
  const int length = static_cast<int>(data.size());
  switch (mode) {
    case tarvu_ddz::kActionModeCallOrRobLord: {
      tarvu_ddz::ActionInfoCallRobLandlord a;
      if (phase_ != Phase::Bidding || turn_ != me || !toldOfTurn() || !a.decode(data.data(), length)) return false;
      // The kind must fit the current phase, so a call that arrives once robbing has begun is not
      // taken for a rob.
      int expected = bids_.callPhase() ? tarvu_ddz::kBidCallLord : tarvu_ddz::kBidRobLord;
      if (a.kind != expected) return false;
      bid(me, a.yes, now);
      return true;
    }
    case tarvu_ddz::kActionModePlayCard: {
      tarvu_ddz::ActionInfoPlay a;
      if (phase_ != Phase::Playing || turn_ != me || !toldOfTurn() || !a.decode(data.data(), length)) return false;
      return play(me, a.cards, now);
    }
    case tarvu_ddz::kActionModeTrustee: {
      tarvu_ddz::ActionInfoTrust a;
      if (!a.decode(data.data(), length)) return false;
      // Between rounds there is nothing to switch.
      if (!roundRunning()) return true;
      setTrustee(me, a.on ? 1 : 0);
      shortenClientTurn(now);
      restoreClientTurn();
      return true;
    }
    default:
      return false;
  }
}

void FourTable::setTrustee(int chair, int state) {
  if (chair < 0 || chair >= players()) return;
  // The seat keeps the full state, while key 1 tells only on or off: states 1 and 2 both send 1.
  seatAt(chair).trustee = state;
  QzDataX n;
  n.PutShort(1, state ? 1 : 0);
  // A player id under key 2 tells the client its network is unstable.
  n.PutInt64(2, state == 2 ? idOf(chair) : 0);
  notify(encode(n), tarvu_ddz::kActionModeTrustee, chair);
}

std::string FourTable::snapshot(int64_t now) const {
  QzDataX desk;
  desk.PutInt(1, 0);
  desk.PutInt(2, 0);
  desk.PutInt(3, stage());
  desk.PutInt64(4, idOf(lord_));
  desk.PutInt64(5, idOf(turn_));
  // 0 when the chair on turn leads, since it has no play to beat.
  desk.PutInt64(6, leads(turn_) ? 0 : idOf(standing_));
  desk.PutInt(7, totalMultiple());
  tarvu_ddz::putCards(desk, 8, deal_.bottom);
  putText(desk, 9, "");
  desk.PutInt(10, 0);
  desk.PutInt(11, 0);
  std::vector<std::unique_ptr<IDataX>> list;
  // Whole seconds only: 5900 ms count as 5, so the clock below shows 15. Past the 20 seconds it
  // stays at 1.
  const int used = static_cast<int>((now - turnStartMs_) / kMsPerSecond);
  for (int chair = 0; chair < players(); ++chair) {
    const Seat& s = seats_[static_cast<size_t>(chair)];
    auto e = std::make_unique<QzDataX>();
    e->PutInt64(1, s.player.userId);
    e->PutInt(2, 0);
    e->PutInt(3, s.trustee);
    e->PutInt(4, static_cast<int>(s.hand.size()));
    // Only the client's own cards are sent; for the others the list is empty and key 4 gives the
    // count.
    tarvu_ddz::putCards(*e, 5, isClient(chair) ? s.hand : Cards{});
    tarvu_ddz::putCards(*e, 6, s.lastPlay);
    e->PutInt(7, chair == turn_ ? std::max(1, kClockSeconds - used) : kClockSeconds);
    list.push_back(std::move(e));
  }
  putRecords(desk, 12, list);
  std::vector<int32_t> counts;
  for (int n : remainingCounts()) counts.push_back(n);
  desk.PutIntArray(13, counts.data(), static_cast<int>(counts.size()));
  return encode(desk);
}

bool FourTable::sendSnapshot(int64_t now) {
  if (!roundRunning()) return false;
  notify(snapshot(now), tarvu_ddz::kActionModeReplay, turn_);
  return true;
}

}  // namespace fake
