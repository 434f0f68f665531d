/*
 * Runs the rounds of one card table on a single timer. seat fills the chairs and goes through
 * playAgain, which clears the round, sends the table information and arms the deal. advance fires
 * the timer into deal or act, which the derived table supplies, while onAction hands client bytes
 * to its clientAction. The derived table builds its turns from beginDeal, notify, startTurn and
 * applyPlay, and closes with finishRound, which settles the beans and stops the timer.
 */
#include "tools/fakeserver/Table.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "net/proto/QzDataX.h"
#include "rules/four/ActionInfo.h"
#include "tools/fakeserver/BotPolicy.h"
#include "tools/fakeserver/RecordLists.h"

namespace fake {
namespace {

constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }
constexpr int kRefused = 1;
// Server seats' user ids: this base plus table id times ten plus the chair.
constexpr int64_t kBotIdBase = 900000000;
constexpr int kMarkLandlord = 1;
constexpr int kMarkCapped = 4;

}  // namespace

Table::Table(const TableConfig& config, TableOutlet outlet)
    : config_(config), outlet_(std::move(outlet)), dealer_(config.seed, config.deals) {
  // players() reads this size, so turn order, deck count and the number of farmers all follow from
  // it.
  seats_.resize(config.kind == TableKind::Four ? 4 : 3);
}

Table::~Table() = default;

int Table::totalMultiple() const {
  return showMultiple_ * callMultiple_ * bottomMultiple_ * bombMultiple_ * springMultiple_;
}

// Trustee flags and event counts are kept here, unlike in resetRound, so a second deal within one
// round would carry both on.
void Table::beginDeal(const Deal& deal) {
  for (int chair = 0; chair < players(); ++chair) {
    Seat& s = seatAt(chair);
    s.hand = deal.hands[static_cast<size_t>(chair)];
    s.lastPlay.clear();
    s.lastSubstitutes.clear();
    s.plays = 0;
  }
  phase_ = Phase::Bidding;
  lord_ = -1;
  standing_ = -1;
  resetMultiples();
  plays_.clear();
  played_.clear();
  bids_.start(deal.firstChair, players());
}

void Table::resetMultiples() { showMultiple_ = callMultiple_ = bottomMultiple_ = bombMultiple_ = springMultiple_ = 1; }

SeatPlayer Table::botPlayer(int chair) const {
  SeatPlayer p;
  // Ten ids are set aside per table: table 12, chair 2 gives 900000122.
  p.userId = kBotIdBase + config_.tableId * 10 + chair;
  p.nickname = config_.botNickname + std::to_string(chair);
  p.sex = chair % 2 ? 'f' : 'm';
  p.beans = config_.botBeans;
  p.bot = true;
  return p;
}

void Table::seat(const SeatPlayer& client, int64_t now) {
  // Any chair outside the table, not just -1, is left to the seed. The generator is a separate
  // one, so this draw does not advance the dealer's.
  clientChair_ = config_.clientChair >= 0 && config_.clientChair < players()
                     ? config_.clientChair
                     : static_cast<int>(SeededRandom(config_.seed).below(static_cast<uint32_t>(players())));
  for (int chair = 0; chair < players(); ++chair) seatAt(chair).player = botPlayer(chair);
  seatAt(clientChair_).player = client;
  seatAt(clientChair_).player.bot = false;
  playAgain(now);
}

int64_t Table::creditClient(int64_t beans) {
  SeatPlayer& client = seatAt(clientChair_).player;
  client.beans += beans;
  return client.beans;
}

void Table::playAgain(int64_t now) {
  // A call during bidding or play is ignored; one made while the deal is still pending starts the
  // delay again.
  if (roundRunning()) return;
  // A server-played seat with no beans left plays no more: a fresh one sits down.
  for (int chair = 0; chair < players(); ++chair)
    if (!isClient(chair) && player(chair).beans <= 0) seatAt(chair).player = botPlayer(chair);
  resetRound();
  sendTableInfo();
  arm(Due::Deal, now + config_.dealDelayMs);
}

// Action numbers, refusals and the round count are not cleared, so they run on across the table's
// rounds.
void Table::resetRound() {
  phase_ = Phase::Seated;
  turn_ = 0;
  lord_ = -1;
  resetMultiples();
  for (Seat& s : seats_) {
    s.hand.clear();
    s.lastPlay.clear();
    s.lastSubstitutes.clear();
    s.trustee = 0;
    s.plays = 0;
  }
  plays_.clear();
  played_.clear();
  settlement_.clear();
  eventCounts_.clear();
  due_ = Due::None;
}

void Table::sendTableInfo() {
  QzDataX info;
  info.PutInt(K(-198), 0);
  info.PutInt(K(-298), config_.roomId);
  info.PutInt(K(-297), config_.tableId);
  // The client's own chair is the one the list leaves out.
  std::vector<std::unique_ptr<IDataX>> others;
  for (int chair = 0; chair < players(); ++chair) {
    if (isClient(chair)) continue;
    const SeatPlayer& p = player(chair);
    auto e = std::make_unique<QzDataX>();
    e->PutInt64(K(-399), p.userId);
    e->PutShort(K(-296), static_cast<int16_t>(chair));
    putText(*e, -398, p.nickname);
    putText(*e, -387, std::string(1, p.sex));
    e->PutInt(K(-394), p.wins);
    e->PutInt(K(-393), p.losses);
    e->PutInt64(K(-373), p.beans);
    e->PutShort(K(-379), 0);
    putText(*e, -535, "0");
    others.push_back(std::move(e));
  }
  putRecords(info, -390, others);
  if (outlet_.send) outlet_.send("TableInfoNotify", &info);
  emit("seated");
}

void Table::onAction(const IDataX& request, int64_t now) {
  int length = 0;
  std::string data;
  // The first call, with no buffer, asks for the length and the second fills the string. Without
  // bytes data stays empty.
  if (request.GetBytes(K(-499), nullptr, length) && length > 0) {
    data.resize(static_cast<size_t>(length));
    request.GetBytes(K(-499), reinterpret_cast<unsigned char*>(&data[0]), length);
  }
  int32_t mode = -1;
  request.GetInt(K(-170), mode);
  // Cleared first so that a number from an earlier request cannot linger; 0 passes toldOfTurn as
  // "none echoed".
  echoedAction_ = 0;
  request.GetInt64(K(-589), echoedAction_);
  if (clientAction(data, mode, now)) return;
  // Going through unsigned char keeps a first byte of 0xFF as 255, distinct from the -1 for no
  // bytes.
  refused_.push_back(data.empty() ? -1 : static_cast<unsigned char>(data[0]));
  QzDataX refusal;
  refusal.PutInt(K(-198), kRefused);
  if (outlet_.send) outlet_.send("GameActionResp", &refusal);
}

void Table::advance(int64_t now) {
  while (due_ != Due::None && now >= dueMs_) {
    Due what = due_;
    // Cleared before the handler runs, because the handler may arm the next step. With a
    // botDelayMs of 0 that step can already be due, and the loop runs it in the same call.
    due_ = Due::None;
    if (what == Due::Deal) {
      deal(now);
    } else {
      act(now);
    }
  }
}

void Table::arm(Due what, int64_t at) {
  due_ = what;
  dueMs_ = at;
}

void Table::startTurn(int chair, int64_t now) {
  turn_ = chair;
  turnStartMs_ = now;
  // The notice announcing the turn has to be sent before startTurn; otherwise this holds an older
  // number and toldOfTurn accepts actions sent before the client knew of its turn.
  turnAction_ = lastNotice_;
  // With the default config a server seat acts after 800 ms, a client in trustee after 3000 and a
  // client playing itself after 23000.
  int delay = !isClient(chair) ? config_.botDelayMs
              : seatAt(chair).trustee ? config_.graceMs
                                      : config_.turnMs + config_.graceMs;
  arm(Due::Turn, now + delay);
}

void Table::shortenClientTurn(int64_t now) {
  if (due_ != Due::Turn || !isClient(turn_) || !seatAt(turn_).trustee) return;
  // The trustee flag must already be set. With the defaults and a turn begun at 0, switching at
  // 5000 ends it at 8000, while switching at 21500 leaves the end at 23000.
  dueMs_ = std::min(dueMs_, now + config_.graceMs);
}

void Table::restoreClientTurn() {
  if (due_ != Due::Turn || !isClient(turn_) || seatAt(turn_).trustee) return;
  // Counted from the turn's start and not from now, so switching back and forth cannot stretch the
  // turn.
  dueMs_ = std::max(dueMs_, turnStartMs_ + config_.turnMs + config_.graceMs);
}

void Table::notify(const std::string& payload, int mode, int chair) {
  QzDataX n;
  n.PutBytes(K(-499), reinterpret_cast<const unsigned char*>(payload.data()),
             static_cast<int>(payload.size()));
  n.PutInt64(K(-589), ++actionNumber_);
  lastNotice_ = actionNumber_;
  n.PutInt(K(-170), mode);
  // A chair outside the table, such as -1, sends user id 0 instead of indexing the seats.
  n.PutInt64(K(-399), chair >= 0 && chair < players() ? player(chair).userId : 0);
  if (outlet_.send) outlet_.send("GameActionNotify", &n);
}

void Table::emit(const std::string& event) {
  // Counted even when nobody listens; the first occurrence in a round is 1.
  int count = ++eventCounts_[event];
  if (outlet_.event) outlet_.event(event, count);
}

void Table::record(const PlayRecord& play) { plays_.push_back(play); }

void Table::removeCards(Cards& hand, const Cards& cards) {
  // Each card takes out one equal entry, so duplicates are removed one by one, and a card not in
  // the hand is skipped.
  for (CardSeq c : cards) {
    auto it = std::find(hand.begin(), hand.end(), c);
    if (it != hand.end()) hand.erase(it);
  }
}

void Table::applyPlay(int chair, const Cards& cards, const std::vector<int>& substitutes) {
  // Has to be asked before standing_ changes below, since afterwards this chair would count as
  // leading every time.
  if (leads(chair))
    for (Seat& s : seats_) {
      s.lastPlay.clear();
      s.lastSubstitutes.clear();
    }
  Seat& seat = seatAt(chair);
  played_.insert(played_.end(), cards.begin(), cards.end());
  removeCards(seat.hand, cards);
  seat.lastPlay = cards;
  seat.lastSubstitutes = substitutes;
  ++seat.plays;
  standing_ = chair;
}

std::vector<int> Table::remainingCounts() const {
  // A four-player table uses two decks: an ordinary level starts at 8 and each joker at 2, so
  // three cards played of one ordinary level leave 5.
  const int decks = players() == 4 ? 2 : 1;
  std::vector<int> counts(kLevelBigJoker);
  for (int level = 1; level <= kLevelBigJoker; ++level)
    counts[static_cast<size_t>(level - 1)] = decks * (level >= kLevelSmallJoker ? 1 : 4);
  for (CardSeq c : played_) {
    int level = seqToLevel(c);
    if (level >= 1 && level <= kLevelBigJoker) --counts[static_cast<size_t>(level - 1)];
  }
  return counts;
}

// Needs lord_ to be set, because a farmers' win indexes the seats by it.
bool Table::isSpring(bool lordWon) const {
  int farmerPlays = 0;
  for (int chair = 0; chair < players(); ++chair)
    if (chair != lord_) farmerPlays += seats_[static_cast<size_t>(chair)].plays;
  return lordWon ? farmerPlays == 0 : seats_[static_cast<size_t>(lord_)].plays == 1;
}

bool Table::policyBid(int chair) const {
  if (isClient(chair)) return false;
  const Cards& h = hand(chair);
  // A server seat that is last to call accepts even with a hand its policy would pass; robbing has
  // no such rule.
  return bids_.callPhase() ? BotPolicy::wantsCall(h, players()) || bids_.lastToCall()
                           : BotPolicy::wantsRob(h, players());
}

void Table::onClientTimeout() {
  if (isClient(turn_) && !seatAt(turn_).trustee) setTrustee(turn_, 1);
}

void Table::finishRound(bool lordWon) {
  const int farmers = players() - 1;
  // A change travels as a 32-bit number: the landlord's share must fit.
  const int64_t stake = std::min<int64_t>(static_cast<int64_t>(config_.baseScore) * totalMultiple(),
                                          std::numeric_limits<int32_t>::max() / players());
  settlement_.assign(static_cast<size_t>(players()), Settlement{});
  for (int chair = 0; chair < players(); ++chair) {
    settlement_[static_cast<size_t>(chair)].userId = player(chair).userId;
    if (chair == lord_) settlement_[static_cast<size_t>(chair)].marks = kMarkLandlord;
  }
  // Nobody pays more than the beans held; the winners share what is paid,
  // so the changes add up to zero.
  auto pay = [&](int chair, int64_t due) {
    int64_t held = std::max<int64_t>(0, player(chair).beans);
    int64_t paid = std::min(due, held);
    // Added to the landlord mark set above: a landlord who owes 600 but holds 450 pays 450 and
    // ends with marks 5.
    if (paid < due) settlement_[static_cast<size_t>(chair)].marks += kMarkCapped;
    settlement_[static_cast<size_t>(chair)].change -= static_cast<int>(paid);
    return paid;
  };
  if (lordWon) {
    int64_t won = 0;
    for (int chair = 0; chair < players(); ++chair)
      if (chair != lord_) won += pay(chair, stake);
    settlement_[static_cast<size_t>(lord_)].change += static_cast<int>(won);
  } else {
    int64_t lost = pay(lord_, stake * farmers);
    // The remainder goes one bean each to the first farmers after the landlord: 100 lost to three
    // farmers pays 34, 33 and 33.
    int share = static_cast<int>(lost / farmers), rest = static_cast<int>(lost % farmers);
    for (int k = 1; k <= farmers; ++k) {
      int chair = (lord_ + k) % players();
      settlement_[static_cast<size_t>(chair)].change += share + (k <= rest ? 1 : 0);
    }
  }
  // Balances change only after every payment is worked out. A win is counted for the landlord when
  // lordWon is true and for the farmers otherwise.
  for (int chair = 0; chair < players(); ++chair) {
    Settlement& s = settlement_[static_cast<size_t>(chair)];
    SeatPlayer& p = seatAt(chair).player;
    p.beans += s.change;
    ((chair == lord_) == lordWon ? p.wins : p.losses) += 1;
    s.beans = p.beans;
  }
  // The round is closed before anything is sent, so a "gameOver" listener can call playAgain
  // without being turned away, and the deal it arms is not wiped.
  phase_ = Phase::Over;
  due_ = Due::None;
  ++rounds_;

  QzDataX end;
  end.PutInt(K(-298), config_.roomId);
  end.PutInt(K(-297), config_.tableId);
  std::vector<std::unique_ptr<IDataX>> lines;
  // The receiving player's line comes first, then the others in seat order.
  for (int k = 0; k < players(); ++k) {
    // With the client on chair 2 of three the order is 2, 0, 1.
    int chair = (clientChair_ + k) % players();
    const SeatPlayer& p = player(chair);
    const Settlement& s = settlement_[static_cast<size_t>(chair)];
    auto e = std::make_unique<QzDataX>();
    e->PutInt64(K(-399), p.userId);
    e->PutInt64(K(-373), p.beans);
    e->PutInt(K(-391), s.change);
    e->PutInt(K(-394), p.wins);
    e->PutInt(K(-393), p.losses);
    e->PutInt(K(-194), 0);
    e->PutInt(K(-695), 0);
    e->PutInt(K(-698), s.marks);
    putText(*e, -398, p.nickname);
    lines.push_back(std::move(e));
  }
  putRecords(end, -389, lines);
  end.PutInt(K(-589), 0);
  if (outlet_.send) outlet_.send("UserScoreChangeNotify", &end);
  emit("gameOver");
}

}  // namespace fake
