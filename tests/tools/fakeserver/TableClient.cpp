/*
 * Plays a card table the way a client does, without screens. The connection posts scene messages
 * into an inbox; loop() drains it into onScene, which handles seating, refusals and the game's end
 * itself and hands table actions to the three- or four-player decoder. Those update the public
 * fields that tests read, and when the turn falls on the own chair they answer at once through
 * bidTurn or playTurnNow. Seating must come first, because the own chair and the user-to-chair map
 * are taken from it.
 */
#include "tests/tools/fakeserver/TableClient.h"

#include <algorithm>

#include "app/state/UserData.h"
#include "client/ClientConnection.h"
#include "engine/core/NotificationCenter.h"
#include "net/DataXCmdObject.h"
#include "net/GameMsgSender.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "net/link/ScenePayload.h"
#include "net/proto/OGameMsgs.h"
#include "net/proto/QzDataX.h"
#include "rules/LizeCore.h"
#include "rules/four/ActionInfo.h"
#include "rules/four/Client.h"

namespace tabletest {
namespace {

// Record keys are written as negative numbers and wrap to 16 bits: -198 becomes 65338.
constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }
constexpr int kGameId = 1;

// Asks twice: first with a null buffer to learn the length, then to fill a string of that size. A
// missing or zero-length field gives an empty string.
std::string bytesOf(const IDataX& r, int key) {
  int length = 0;
  if (!r.GetBytes(K(key), nullptr, length) || length <= 0) return {};
  std::string out(static_cast<size_t>(length), '\0');
  r.GetBytes(K(key), reinterpret_cast<unsigned char*>(&out[0]), length);
  return out;
}

// Erases one copy for each card listed and skips cards the hand does not hold.
void removeCards(Cards& hand, const Cards& cards) {
  for (CardSeq c : cards) {
    auto it = std::find(hand.begin(), hand.end(), c);
    if (it != hand.end()) hand.erase(it);
  }
}

Cards cardsOf(const uint8_t* cards, int n) {
  Cards out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<CardSeq>(cards[i]));
  return out;
}

}  // namespace

// Installs itself in process-wide singletons (user id, connection, context), so a client
// constructed later takes these over from an earlier one.
TableClient::TableClient(int64_t userId, Kind kind, bool laizi) : userId_(userId), kind_(kind), laizi_(laizi) {
  GameNetEnv env;
  // Messages are queued, not handled inside the callback; onScene runs later from loop(), once the
  // connection's own loop has returned.
  env.postSceneMessage = [this](int id, ScenePayload payload) { inbox_.emplace_back(id, payload.take()); };
  env.framesDrawn = [] { return 0ul; };
  bean_ = std::make_unique<GameNetBean>(env);
  UserData::getInstance()->userId = userId;
  SocketSend::instance().setConnection(bean_.get());
  SocketSend::instance().setContext(clientNetContext());
  eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
  // The answer to the place query drives the reconnect: a room id asks for that game's snapshot,
  // -1 means that no round runs, and a failed result is ignored.
  nc.addObserver(this, [this](void* o) {
    auto* cmd = static_cast<DataXCmdObject*>(o);
    OMsgQueryPlaceInfoResp place;
    if (!place.decode(cmd->m_dataXCmd.datax()) || place.result != 0) return;
    if (place.roomId == -1) {
      noRoundAnswer = true;
      return;
    }
    SocketSend::instance().exeReconnectGame(kGameId, place.roomId);
  }, "s96");
  nc.addObserver(this, [this](void*) { noRoundAnswer = true; }, "ReplayReq");
}

// The observers capture this and the sender holds a plain pointer to bean_, so both are detached
// before the members are destroyed.
TableClient::~TableClient() {
  eng::NotificationCenter::getInstance().removeAllObservers(this);
  SocketSend::instance().setConnection(nullptr);
}

void TableClient::connect(uint16_t port) {
  bean_->setAddress("127.0.0.1", port);
  bean_->connect();
  bean_->setRoomMsg(true);
}

// The old connection is closed before the new one opens, and both queries go out on the new one.
// The place answer then leads to the snapshot request.
void TableClient::reconnect(uint16_t port) {
  bean_->close();
  connect(port);
  SocketSend::instance().getUserInfo(kGameId, userId_);
  SocketSend::instance().queryPlaceInfoReq(userId_);
}

// Each message is moved out and popped before it is handled, so the inbox may grow meanwhile;
// messages added that way are handled in the same call.
void TableClient::loop() {
  bean_->loop();
  while (!inbox_.empty()) {
    auto m = std::move(inbox_.front());
    inbox_.pop_front();
    onScene(m.first, m.second.get());
  }
}

int TableClient::chairOf(int64_t userId) const {
  for (size_t c = 0; c < userByChair.size(); ++c)
    if (userByChair[c] == userId) return static_cast<int>(c);
  return -1;
}

void TableClient::onScene(int id, IDataX* record) {
  // Counted before the null check, so a failure notice without a record still shows up.
  if (id == kSceneMsgTableAssignFailed) ++assignFailures;
  if (!record) return;
  if (id == kSceneMsgTableInfo) {
    ++tableInfos;
    info = OMsgTableInfoNotify();
    info.decode(record);
    if (info.result != 0) return;
    ownChair = info.emptyChair;
    roomId = info.roomId;
    tableId = info.tableId;
    UserData::getInstance()->roomId = roomId;
    UserData::getInstance()->tableId = tableId;
    const int seats = kind_ == Kind::Four ? 4 : 3;
    userByChair.assign(static_cast<size_t>(seats), 0);
    // The own seat is filled from userId_ instead of the players list, so chairOf also finds this
    // client.
    for (int c = 0; c < seats; ++c) userByChair[static_cast<size_t>(c)] = c == ownChair ? userId_ : info.players[c].userId;
    gameOver = false;
    return;
  }
  if (id == kSceneMsgGameActionResp) {
    int32_t result = 0;
    record->GetInt(K(-198), result);
    if (result != 0) ++refusals;
    return;
  }
  if (id == kSceneMsgGameEnd) {
    end = OMsgGameEnd();
    end.decode(record);
    gameOver = true;
    return;
  }
  if (id != kSceneMsgGameAction) return;
  // The action number reaches the sender before the payload is decoded, because decoding may send
  // a bid or a play straight away.
  int64_t number = 0;
  record->GetInt64(K(-589), number);
  GameMsgSender::instance().setGameActionNum(number);
  actionNumbers.push_back(number);
  int32_t mode = 0;
  record->GetInt(K(-170), mode);
  int64_t actor = 0;
  record->GetInt64(K(-399), actor);
  std::string payload = bytesOf(*record, -499);
  if (payload.empty()) return;
  if (kind_ == Kind::Four) {
    onFour(mode, payload, actor);
  } else {
    onThree(payload);
  }
}

// Records one play or pass and moves the turn on. It is a lead when nothing stands or the standing
// play is the chair's own: if chair 1 plays and 2 and 0 pass, chair 1 still stands and its next
// play is a lead. Otherwise the play to beat is copied before the new one replaces it.
void TableClient::seePlay(int chair, const Cards& cards, const std::vector<int>& subs, bool freeLeadNext, int next) {
  SeenPlay p{chair, cards, subs, standingChair < 0 || standingChair == chair, {}, {}};
  if (!p.lead) {
    p.beaten = standing;
    p.beatenSubstitutes = standingSubstitutes;
  }
  plays.push_back(p);
  // A pass leaves the standing play, the card counts and the hand as they were.
  if (!cards.empty()) {
    standing = cards;
    standingSubstitutes = subs;
    standingChair = chair;
    if (chair >= 0 && chair < static_cast<int>(cardsLeft.size())) cardsLeft[static_cast<size_t>(chair)] -= static_cast<int>(cards.size());
    if (chair == ownChair) removeCards(hand, cards);
  }
  turnChair = next;
  leading = freeLeadNext || standingChair == next;
  // Nothing is sent once the chair that just played has run out of cards, since that play ended
  // the round.
  if (next == ownChair && !hand.empty() && cardsLeft[static_cast<size_t>(chair)] > 0) playTurnNow();
}

// The first payload byte selects the decoder, which is given the whole payload including that
// byte.
void TableClient::onThree(const std::string& payload) {
  OGameMsgBuffer in(payload.data(), static_cast<int>(payload.size()));
  const uint8_t type = static_cast<uint8_t>(payload[0]);
  messageTypes.push_back(type);
  switch (type) {
    case kMsgSCDealCard: {
      OMsgSCDealCard m;
      m.decode(in);
      ++deals;
      hand = cardsOf(m.cards, m.count);
      // State of the previous round is dropped before the first bid, because that bid may be
      // answered within this same call.
      plays.clear();
      standing.clear();
      standingChair = lordChair = -1;
      laiziLevel = bidLevel = 0;
      callPhase = true;
      roundOverSeen = false;
      cardsLeft.assign(3, m.count);
      turnChair = m.firstChair;
      if (turnChair == ownChair) bidTurn();
      return;
    }
    case kMsgSCOrder: {
      OMsgSCOrder m;
      m.decode(in);
      bidLevel = m.answer;
      // While the answer is 0 the next question is still whether to call; any other value turns it
      // into whether to rob.
      callPhase = m.answer == 0;
      multiple = m.multiple;
      turnChair = m.nextChair;
      if (m.biddingOpen && m.nextChair == ownChair) bidTurn();
      return;
    }
    case kMsgSCShowBeneath: {
      OMsgSCShowBeneath m;
      m.decode(in);
      lordChair = m.lordChair;
      bottom = cardsOf(m.cards, 3);
      multiple = m.multiple;
      // The landlord takes the three bottom cards, so a count of 17 becomes 20.
      cardsLeft[static_cast<size_t>(lordChair)] += 3;
      if (lordChair == ownChair) hand.insert(hand.end(), bottom.begin(), bottom.end());
      turnChair = lordChair;
      leading = true;
      // On a laizi table the first play waits for the kMsgSCRascal message: the hint needs the
      // wild level, which is not known yet.
      if (!laizi_ && lordChair == ownChair) playTurnNow();
      return;
    }
    case kMsgSCRascal: {
      OMsgSCRascal m;
      m.decode(in);
      laiziLevel = m.rank;
      if (lordChair == ownChair) playTurnNow();
      return;
    }
    case kMsgSCGiveCard: {
      OMsgSCGiveCard m;
      m.setIsLize(laizi_);
      m.decode(in);
      multiple = m.multiple;
      std::vector<int> subs(m.substitutes, m.substitutes + m.substituteCount);
      seePlay(m.playChair, cardsOf(m.cards, m.count), subs, m.freeLead != 0, m.nextChair);
      return;
    }
    case kMsgSCFinishRound:
      roundOverSeen = true;
      return;
    case kMsgSCCardCalcData: {
      OMsgSCCardCalcData m;
      m.decode(in);
      cardCounts.assign(m.counts, m.counts + OMsgSCCardCalcData::kLevels);
      return;
    }
    case kMsgSCCanShowCards: {
      OMsgSCCanShowCards m;
      m.decode(in);
      showOffers += m.flag != 0;
      return;
    }
    case kMsgSCShowMyCardResult: {
      OMsgSCShowMyCardResult m;
      m.decode(in);
      showMultiple = m.showMultiple;
      multiple = m.multiple;
      return;
    }
    case kMsgLookBeneath: {
      OMsgLookBeneath m;
      bool found = m.decode(in);
      // Turns the initial -1 into 0 or 1, so a peek that found nothing differs from no peek at
      // all.
      peekFound = found ? 1 : 0;
      peeked = found ? cardsOf(m.cards, 3) : Cards{};
      return;
    }
    case kMsgSCNotifyTrust: {
      OMsgSCNotifyTrust m;
      m.decode(in);
      trusteeNotices.emplace_back(m.chair, m.state);
      return;
    }
    // Rebuilds the table from a snapshot instead of from single messages, then answers at once if
    // the turn is already the client's.
    case kMsgSCReplay: {
      OMsgSCReplayMsg m;
      m.ownChair = static_cast<int8_t>(ownChair);
      m.decode(in);
      ++snapshots;
      snapshotPayload = payload;
      hand = cardsOf(m.hand, m.handCount);
      lordChair = m.gameState == 2 ? m.lordChair : -1;
      laiziLevel = m.laiziRank;
      multiple = m.totalMultiple;
      turnChair = m.turnChair;
      callPhase = m.biddingStage == 3;
      cardsLeft.assign(3, 0);
      for (const auto& seat : m.seats) cardsLeft[static_cast<size_t>(seat.chair)] = seat.cardsLeft;
      const auto& stand = m.seats[m.standingChair];
      standingChair = m.standingChair;
      standing = cardsOf(stand.lastCards, stand.lastCount);
      standingSubstitutes.assign(m.substitutes[m.standingChair].ranks,
                                 m.substitutes[m.standingChair].ranks + m.substitutes[m.standingChair].count);
      leading = m.standingChair == ownChair || standing.empty();
      // The snapshot gives a chair even with no cards standing. Setting it to -1 makes seePlay
      // record the next play as a lead.
      if (standing.empty()) standingChair = -1;
      if (turnChair == ownChair) {
        if (m.gameState == 1) bidTurn();
        else playTurnNow();
      }
      return;
    }
    default:
      return;
  }
}

// Here the mode from the record selects the decoder, and players come as user ids that chairOf
// turns into chairs.
void TableClient::onFour(int mode, const std::string& payload, int64_t actor) {
  messageTypes.push_back(static_cast<uint8_t>(mode));
  const char* data = payload.data();
  const int length = static_cast<int>(payload.size());
  switch (mode) {
    case tarvu_ddz::kActionModeStartGame: {
      tarvu_ddz::ActionInfoStartGame m;
      m.decode(data, length);
      ++deals;
      hand = m.handCards;
      bottom = m.bottomCards;
      plays.clear();
      standing.clear();
      standingChair = lordChair = -1;
      callPhase = true;
      roundOverSeen = false;
      cardsLeft.assign(4, static_cast<int>(hand.size()));
      turnChair = chairOf(m.firstCallerId);
      if (turnChair == ownChair) bidTurn();
      return;
    }
    case tarvu_ddz::kActionModeCallOrRobLord: {
      tarvu_ddz::ActionInfoCallRobLandlord m;
      m.decode(data, length);
      multiple = m.multiple;
      // A landlord id ends the bidding and hands over the bottom cards kept from the deal; until
      // then hasNext tells whether someone else is asked.
      if (m.lordId != 0) {
        lordChair = chairOf(m.lordId);
        cardsLeft[static_cast<size_t>(lordChair)] += static_cast<int>(bottom.size());
        if (lordChair == ownChair) hand.insert(hand.end(), bottom.begin(), bottom.end());
        turnChair = lordChair;
        leading = true;
        if (lordChair == ownChair) playTurnNow();
      } else if (m.hasNext) {
        callPhase = m.nextKind == tarvu_ddz::kBidCallLord;
        turnChair = chairOf(m.nextPlayerId);
        if (turnChair == ownChair) bidTurn();
      }
      return;
    }
    case tarvu_ddz::kActionModePlayCard: {
      tarvu_ddz::ActionInfoPlay m;
      m.decode(data, length);
      multiple = m.multiple;
      // Id 0 means nobody is next; -1 matches no seated chair, so no turn is answered.
      int next = m.nextPlayerId ? chairOf(m.nextPlayerId) : -1;
      seePlay(chairOf(actor), m.cards, {}, m.newTurn, next);
      return;
    }
    case tarvu_ddz::kActionModeGameOver:
      roundOverSeen = true;
      return;
    case tarvu_ddz::kActionModeTrustee: {
      tarvu_ddz::ActionInfoTrust m;
      m.decode(data, length);
      // Stored as 0 for off, 2 for on with a player id and 1 for on without one.
      trusteeNotices.emplace_back(chairOf(actor), m.on ? (m.playerId ? 2 : 1) : 0);
      return;
    }
    case tarvu_ddz::kActionModeReplay: {
      tarvu_ddz::DeskInfo m;
      m.decode(data, length);
      ++snapshots;
      snapshotPayload = payload;
      lordChair = m.lordId ? chairOf(m.lordId) : -1;
      turnChair = chairOf(m.currentPlayerId);
      multiple = m.multiple;
      callPhase = m.stage == 1;
      cardsLeft.assign(4, 0);
      standing.clear();
      standingChair = -1;
      // Players whose id is not in the seat map are skipped. The test on lastPlayerId keeps a zero
      // id from matching a player, so a fresh table has no standing play.
      for (const auto& p : m.players) {
        int c = chairOf(p.playerId);
        if (c < 0) continue;
        cardsLeft[static_cast<size_t>(c)] = p.cardsLeft;
        if (c == ownChair) hand = p.handCards;
        if (m.lastPlayerId && p.playerId == m.lastPlayerId) {
          standing = p.lastCards;
          standingChair = c;
        }
      }
      leading = m.lastPlayerId == 0 || standingChair == ownChair;
      if (turnChair == ownChair) {
        // Stages 1 and 2 are the call and rob halves of the bidding; callPhase, set above, tells
        // bidTurn which one to answer.
        if (m.stage == 1 || m.stage == 2) bidTurn();
        else if (m.stage == 3) playTurnNow();
      }
      return;
    }
    default:
      return;
  }
}

// callPhase picks which answer applies. With the defaults the client calls when asked to call and
// declines to rob. The four-player request carries both answer and question, while the
// three-player game has separate requests and shares one for declining.
void TableClient::bidTurn() {
  if (!answers) return;
  GameMsgSender& sender = GameMsgSender::instance();
  if (kind_ == Kind::Four) {
    sender.sendCallRobLord4P(callPhase ? calls : robs, callPhase ? tarvu_ddz::kBidCallLord : tarvu_ddz::kBidRobLord);
  } else if (callPhase) {
    calls ? sender.sendCallLord() : sender.sendNotCallRob();
  } else {
    robs ? sender.sendRobLord() : sender.sendNotCallRob();
  }
}

// A test's playTurn hook goes first; when it returns false, the hint is played so that the round
// still moves on.
void TableClient::playTurnNow() {
  if (!answers) return;
  if (playTurn && playTurn(*this)) return;
  playHint();
}

// Substitutes are the levels that wild cards stand for. They are sent for three players and
// ignored for four.
void TableClient::playCards(const Cards& cards, const std::vector<int>& substitutes) {
  if (kind_ == Kind::Four) {
    GameMsgSender::instance().sendOutCard4P(std::vector<char>(cards.begin(), cards.end()));
    return;
  }
  std::vector<signed char> levels(substitutes.begin(), substitutes.end());
  GameMsgSender::instance().sendOutCard(cards.data(), static_cast<signed char>(cards.size()),
                                        levels.empty() ? nullptr : levels.data(),
                                        static_cast<signed char>(levels.size()));
}

// With four players a pass is a play of no cards; with three it is a request of its own.
void TableClient::pass() {
  if (kind_ == Kind::Four) {
    GameMsgSender::instance().sendOutCard4P(std::vector<char>());
  } else {
    GameMsgSender::instance().sendNotOut();
  }
}

// Takes the first hint and passes when there is none. When leading, the old standing play is
// withheld, so the hint need not beat it.
void TableClient::playHint() {
  if (kind_ == Kind::Four) {
    tarvu_ddz::client::Tips tips(hand, leading ? Cards{} : standing);
    Cards c = tips.next();
    if (c.empty()) pass();
    else playCards(c);
    return;
  }
  const int wild = LizeCore::wildLevelOf(laiziLevel);
  std::vector<DdzCard> out;
  std::vector<signed char> lastLevels(standingSubstitutes.begin(), standingSubstitutes.end());
  const Cards last = leading ? Cards{} : standing;
  LizeCore::promptOutCards(leading, hand, out, wild, last, lastLevels);
  if (out.empty()) {
    pass();
    return;
  }
  signed char codes[kMaxTableCards], levels[kMaxTableCards];
  signed char n = 0, m = 0;
  // Splits the hint into the cards really held and the levels its wild cards replace: 3 3 3 6 with
  // sixes wild gives four codes and one level, that of the three.
  LizeCore::getOriginCards(out.front(), codes, n);
  LizeCore::getRascalReplaced(out.front(), levels, m);
  playCards(Cards(codes, codes + n), std::vector<int>(levels, levels + m));
}

}  // namespace tabletest
