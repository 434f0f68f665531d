/*
 * Runs a four-player table from server notices: onMessage routes seating, game actions and the end
 * of the game, and onGameAction checks an action's running number before its decoded payload
 * reaches a handler. The handlers keep m_round (turn, landlord, standing play), the drawn table
 * and m_connection (own actions still unanswered) in step. They turn server ids into local seats,
 * where seat 0 is the player, and seats into the chairs that m_round works with. A gap in the
 * numbers stops normal play until onReplay rebuilds the round from a snapshot. finalCards must be
 * filled by the deal or a snapshot before a landlord is named.
 */
#include "table/scenes/GameFourScene.h"

#include <algorithm>
#include <string>

#include "app/frame/MusicController.h"
#include "app/state/AppGlobals.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/ResetHooks.h"
#include "net/GameMsgSender.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/TableRecords.h"
#include "rules/four/ActionInfo.h"
#include "rules/four/Client.h"
#include "table/scenes/TableEvents.h"
#include "table/views/AnimatePlayer.h"
#include "table/views/CardHelpNode.h"
#include "table/views/CardManager.h"
#include "table/views/ClockNode.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewEvents.h"
#include "table/views/ViewManager.h"

std::vector<CardSeq> finalCards;

namespace {
// finalCards is a global and outlives the scene, so the cards of an old table would stay in it
// without this hook.
const eng::ResetHook kFinalCardsReset("table.fourFinalCards", [] { finalCards.clear(); });
}  // namespace

namespace {

// Keys of the game-action notice and the table information.

constexpr int kStageCalling = 1;
constexpr int kStageRobbing = 2;
constexpr int kStagePlaying = 3;
constexpr int kSpring = 1;
constexpr int kReverseSpring = 2;
constexpr int kSelfSeat = 0;
constexpr int kNextSeat = 1;
constexpr int kAllPrompts = -1;

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

// Any value but 'm' counts as not male, an unset one included, and so picks the other set of
// voices.
bool isMale(const UserInfo& info) { return info.sex == 'm'; }

// "ml" and "mlnull" stand for a player without a name: shown by id.
std::string endLineName(const _EndPlayerInfo& line) {
  // User 1234 with the nickname "ml" is listed as "ml1234".
  if (line.nickname == "ml" || line.nickname == "mlnull") return format("ml%ld", static_cast<long>(line.userId));
  return line.nickname;
}

std::vector<char> asChars(const std::vector<CardSeq>& cards) { return std::vector<char>(cards.begin(), cards.end()); }

}  // namespace

ParentScene* GameFourScene::getInstance() { return buildScene<GameFourScene>(); }

GameFourScene::GameFourScene() : BaseGameScene(kPlayers) {
  m_bRestored = false;
  m_gameState = GameStatus::Idle;
  m_bSelfBidsFirst = false;
  m_trusteeStatus = TrusteeStatus::Off;
  g_isAtHall = 2;
}

GameFourScene::~GameFourScene() {
  // The views are unloaded while their manager still exists, and that manager is released after
  // the player and card managers. The test lets a scene without a view manager be destroyed too.
  if (m_viewManager) m_viewManager->unloadAllViews();
  m_playerManager.reset();
  m_cardManager.reset();
  m_viewManager.reset();
  m_tips.reset();
}

bool GameFourScene::init() {
  if (!BaseGameScene::init()) return false;
  m_viewManager->createCardHelpNode(true);
  return true;
}

void GameFourScene::onEnter() {
  BaseGameScene::onEnter();
  scheduleOnce([this](float dt) { startReceiveRoomMsg(dt); }, kRoomMsgDelaySeconds, kKeyRoomMsg);
  // The lambdas capture this, so onExit has to remove both observers under the same event names.
  // One left behind could be called after the scene is gone.
  centre().addObserver(this, [this](void* object) { onPlayAgain(object); }, kEventPlayAgain);
  centre().addObserver(this, [this](void* object) { onTrustee(object); }, table_events::kTrusteeButton);
  listenForBackKey();
}

void GameFourScene::onExit() {
  centre().removeObserver(this, kEventPlayAgain);
  centre().removeObserver(this, table_events::kTrusteeButton);
  BaseGameScene::onExit();
  stopListeningForBackKey();
}

// The base class sees a message first. Ids in the button range carry a plain value and leave
// early; the switch reads the payload as a record. The range test takes in any id between its two
// ends, so a new message numbered inside it would be handled as a button.
void GameFourScene::onMessage(int id, ScenePayload& payload) {
  BaseGameScene::onMessage(id, payload);
  if (id >= kSceneMsgCallLord && id <= kSceneMsgLaiziLevelShown) {
    onTouchBtnMessage(id, payload.value());
    return;
  }
  switch (id) {
    case kSceneMsgTableInfo: onTableInfo(payload.record()); break;
    case kSceneMsgGameAction: onGameAction(payload.record()); break;
    case kSceneMsgGameEnd: onGameEnd(payload.record()); break;
    default: break;
  }
}

// The result is negative for a player who is not at the table, and callers must test for that
// before using it as a seat. The text in what names the role in the log line.
SeatType GameFourScene::seatOfActor(int64_t playerId, const char* what) {
  const int seat = seatOfSeatedPlayer(playerId);
  if (seat < 0) eng::log("GameFourScene: %s from %lld, who is not at the table", what, static_cast<long long>(playerId));
  return seat;
}

// An off-table seat, such as the negative result of seatOfActor, gives kNoChair, and so does a
// chair id that m_round does not accept. A failed lookup can therefore be passed straight on to
// m_round.
int GameFourScene::chairOfSeat(SeatType seat) const {
  if (!isSeatOf(seat, kPlayers)) return TableRound::kNoChair;
  const int chair = m_playerManager->getUserInfo(seat).chairId;
  return m_round.isChair(chair) ? chair : TableRound::kNoChair;
}

// The round alone is not enough: an own action may still be waiting for its answer, and after a
// gap the round may be out of date until the snapshot arrives.
bool GameFourScene::ownTurnNow() const {
  return m_round.ownTurn() && !m_connection.ownActionPending() && !m_awaitingSnapshot;
}

std::vector<CardSeq> GameFourScene::playToBeat() const {
  if (m_round.leads()) return {};
  return m_round.standing().cards;
}

template <typename Action>
void GameFourScene::dispatch(void (GameFourScene::*handle)(const Action&, int64_t), const char* data, int length,
                             int mode, int64_t playerId) {
  Action action;
  if (!action.decode(data, length)) {
    eng::log("GameFourScene: action of mode %d (%d bytes) does not decode, dropped", mode, length);
    return;
  }
  (this->*handle)(action, playerId);
}

// The factor must be worked out before setDoubleTime takes the new total. With a total of 3 and 6
// announced, part is handed 6 / 3 = 2; an unchanged total gives 1. The max keeps a total of 0 from
// dividing by zero.
void GameFourScene::takeMultiple(int& part, int multiple) {
  setAllScore(part, multiple / std::max(1, getTotalMultiple()));
  setDoubleTime(multiple);
}

// --- table information ------------------------------------------------------------

void GameFourScene::onTableInfo(IDataX* record) {
  if (m_viewManager) m_viewManager->showBtnAtDesk(false);
  sendSelectSkinMsg();
  if (record == nullptr) {
    eng::log("GameFourScene: table information without a record");
    return;
  }
  int32_t result = 0;
  record->GetInt(record_keys::kResult, result);
  // A nonzero result leaves the seated players and the round as they are; the desk buttons are
  // already hidden and the skin message sent by then.
  if (result != 0) return;
  OMsgTableInfoNotify info;
  if (!info.decode(record)) {
    eng::log("GameFourScene: table information does not decode, dropped");
    return;
  }
  UserData* user = UserData::getInstance();
  // The player's chair is the one the notice lists under the own id, else
  // the chair it leaves free.
  int ownChair = -1;
  for (int chair = 0; chair < OMsgTableInfoNotify::kChairs; ++chair) {
    if (info.players[chair].userId == user->userId) ownChair = chair;
  }
  if (ownChair < 0) ownChair = info.emptyChair;
  // Tested before cleanTable, so a notice that cannot place the player does not wipe the table
  // that is showing.
  if (ownChair < 0 || ownChair >= kPlayers) {
    eng::log("GameFourScene: table information without the player's chair, dropped");
    return;
  }
  cleanTable();
  m_playerManager->resetLordChair();
  // The new round knows nothing of the old one, so the player's chair has to be set on it again.
  m_round = TableRound(kPlayers);
  m_round.setOwnChair(ownChair);
  user->roomId = info.roomId;
  user->tableId = info.tableId;
  updateBaseScore();
  m_cardManager->setLizeLevel(0);
  updateRoomName(info.roomId);
  m_playerManager->setSelfChairId(static_cast<short>(ownChair));

  seatPlayers(info, ownChair, kPlayers);
}

// --- game actions -----------------------------------------------------------------

void GameFourScene::onGameAction(IDataX* record) {
  m_connection.alive();
  if (record == nullptr) {
    eng::log("GameFourScene: game action without a record");
    return;
  }
  int length = 0;
  // This call passes no buffer and asks for the length, so the size is checked against
  // m_actionBuffer before the second call copies anything into it.
  record->GetBytes(record_keys::kActionData, nullptr, length);
  if (length < 0 || length > kActionBufferSize) {
    eng::log("GameFourScene: action payload of %d bytes refused (room for %d)", length, kActionBufferSize);
    return;
  }
  if (length > 0 &&
      !record->GetBytes(record_keys::kActionData, reinterpret_cast<unsigned char*>(m_actionBuffer.data()), length)) {
    // The buffer is shared by all actions and may still hold an earlier one. With length 0 the
    // decoder is not handed those old bytes as if they were this action.
    length = 0;
  }
  // Read before setActionNum replaces it, because the gap test below compares the two.
  const int64_t old = m_connection.actionNum();
  int64_t number = 0;
  record->GetInt64(record_keys::kIndex, number);
  int32_t mode = 0;
  record->GetInt(record_keys::kActionMode, mode);
  // After a gap the round read so far misses a notice: the notices still
  // arriving build on it and are dropped until the snapshot (or a new deal,
  // or the game over) says where the round stands.
  if (m_awaitingSnapshot && mode != tarvu_ddz::kActionModeReplay && mode != tarvu_ddz::kActionModeStartGame &&
      mode != tarvu_ddz::kActionModeGameOver) {
    eng::log("GameFourScene: action %lld of mode %d dropped, waiting for the snapshot after a gap",
             static_cast<long long>(number), mode);
    return;
  }
  // The connection and the sender are given the same number, even when this action turns out to
  // open a gap. Notices dropped while waiting have returned above and do not move it.
  m_connection.setActionNum(number);
  GameMsgSender::instance().setGameActionNum(number);
  // After 7, number 8 is handled, while 9 means 8 was missed: the action is not applied and a
  // reconnect starts. An old number of 0 means there is nothing yet to compare with, so the first
  // notice may carry any number.
  if (old != 0 && number > old + 1) {
    eng::log("GameFourScene: action %lld after %lld, reconnecting", static_cast<long long>(number),
             static_cast<long long>(old));
    m_awaitingSnapshot = true;
    beginReconnect();
    return;
  }
  int64_t playerId = 0;
  record->GetInt64(record_keys::kUserId, playerId);
  const char* data = m_actionBuffer.data();
  switch (mode) {
    // The handler's parameter type decides which record dispatch decodes, so a payload cannot be
    // decoded as one type and handed over as another.
    case tarvu_ddz::kActionModeStartGame: dispatch(&GameFourScene::onStartGame, data, length, mode, playerId); break;
    case tarvu_ddz::kActionModeCallOrRobLord:
      dispatch(&GameFourScene::onCallOrRobLord, data, length, mode, playerId);
      break;
    case tarvu_ddz::kActionModePlayCard: dispatch(&GameFourScene::onPlayCard, data, length, mode, playerId); break;
    case tarvu_ddz::kActionModeGameOver: dispatch(&GameFourScene::onGameOver, data, length, mode, playerId); break;
    // onTrustee is overloaded. The handler pattern in dispatch fits the version that takes an
    // action and not the one for the button event, so the compiler picks the right one.
    case tarvu_ddz::kActionModeTrustee: dispatch(&GameFourScene::onTrustee, data, length, mode, playerId); break;
    case tarvu_ddz::kActionModeReplay: dispatch(&GameFourScene::onReplay, data, length, mode, playerId); break;
    default: eng::log("GameFourScene: action mode %d ignored", mode); break;
  }
}

void GameFourScene::onStartGame(const tarvu_ddz::ActionInfoStartGame& start, int64_t /*playerId*/) {
  finalCards.clear();
  cleanTable();
  beginRound(kDealCards);
  std::vector<CardSeq> hand = start.handCards;
  if (hand.size() > static_cast<size_t>(kMaxDealCards)) {
    eng::log("GameFourScene: a deal of %zu cards cut to %d", hand.size(), kMaxDealCards);
    hand.resize(kMaxDealCards);
  }
  m_cardManager->dealHandCards(hand.data(), static_cast<int>(hand.size()));
  const SeatType first = seatOfActor(start.firstCallerId, "first call");
  // If the first caller is not at the table, chairOfSeat gives kNoChair: the round has nobody on
  // turn and no clock is shown.
  m_round.setTurn(chairOfSeat(first), false);
  if (first >= 0) m_viewManager->showClock(first, ClockType::CallLord, kClockSeconds);
  // Kept from the deal until a bid names the landlord; onCallOrRobLord then shows the cards and,
  // if the player is the landlord, adds them to the hand.
  finalCards = start.bottomCards;
  m_bSelfBidsFirst = first == kSelfSeat;
  setGameState(GameStatus::CallLord);
  for (SeatType seat : {2, 1, 3}) m_cardManager->setLeftCardNumVisible(seat, true);
}

void GameFourScene::onCallOrRobLord(const tarvu_ddz::ActionInfoCallRobLandlord& bid, int64_t playerId) {
  const SeatType seat = seatOfActor(playerId, "bid");
  if (seat < 0) return;
  takeMultiple(m_callRobMultiple, bid.multiple);

  const bool male = isMale(m_playerManager->getUserInfo(seat));
  // The starting voice and prompt stand for a refused rob, and also cover any pairing the branches
  // do not list. A call, a rob and a refused call replace them.
  const char* voice = "rob_no_lord.mp3";
  int prompt = OperPromptType::NotRob;
  if (bid.yes && bid.kind == tarvu_ddz::kBidCallLord) {
    voice = "call_lord.mp3";
    prompt = OperPromptType::CallLord;
  } else if (bid.yes && bid.kind == tarvu_ddz::kBidRobLord) {
    voice = seat == kSelfSeat ? "rob_lord1.mp3" : "rob_lord2.mp3";
    prompt = OperPromptType::RobLord;
  } else if (!bid.yes && bid.kind == tarvu_ddz::kBidCallLord) {
    voice = "call_no_lord.mp3";
    prompt = OperPromptType::NotCall;
  }
  MusicController::getInstance()->playOpertionEffection(voice, male);
  m_viewManager->showOperPrompt(seat, prompt);

  // While lordId is 0 the bidding goes on, and turn, clock and prompt move to the next bidder.
  // Once it is set, nextPlayerId is no longer read and the landlord takes the turn.
  if (bid.lordId == 0) {
    const SeatType next = seatOfActor(bid.nextPlayerId, "next bidder");
    if (next < 0) return;
    m_round.setTurn(chairOfSeat(next), false);
    m_connection.turnMovedOn();
    const bool call = bid.nextKind == tarvu_ddz::kBidCallLord;
    m_viewManager->clearOperPrompt(next);
    m_viewManager->showClock(next, call ? ClockType::CallLord : ClockType::RobLord, kClockSeconds);
    if (next == kSelfSeat) {
      setGameState(call ? GameStatus::CallLord : GameStatus::RobLord);
      // The bid buttons appear when callRobTrustee returns false; on true it has dealt with the
      // bid itself.
      if (!callRobTrustee(call, false)) m_viewManager->showCallorRobLordControl(call);
    }
    return;
  }

  const SeatType lord = seatOfActor(bid.lordId, "landlord");
  if (lord < 0) return;
  m_round.setLord(chairOfSeat(lord));
  // 25 dealt cards and 8 bottom cards make 33. The round and the card manager keep separate
  // counts, so setLeftCardNum below is given the same number.
  m_round.setCardsLeft(chairOfSeat(lord), kLordCards);
  // True because the landlord leads the first play; the bidding turns above pass false.
  m_round.setTurn(chairOfSeat(lord), true);
  m_connection.turnMovedOn();
  m_playerManager->setLordChair(static_cast<signed char>(m_playerManager->getUserInfo(lord).chairId));
  m_cardManager->showBackCards4P(finalCards, true);
  m_viewManager->clearOperPrompt(kAllPrompts);
  m_viewManager->showClock(lord, ClockType::OutCard, kClockSeconds);
  m_cardManager->setLeftCardNum(lord, kLordCards);
  if (lord == kSelfSeat) {
    // The bottom cards join the hand before outCardTrustee or the play buttons run, so the first
    // play can already use them.
    m_cardManager->addHandCards(finalCards, true);
    m_cardManager->setIsNewTurn(true);
    setGameState(GameStatus::Playing);
    if (!outCardTrustee(false)) m_viewManager->showOutCardControl(true, true);
  }
}

// Applies one play in a fixed order: settle the own action, record the play in m_round, update
// cards and prompts, then pass the turn on. An empty card list is a pass. The turn comes after the
// play because the own-turn steps look at the play that now stands.
void GameFourScene::onPlayCard(const tarvu_ddz::ActionInfoPlay& play, int64_t playerId) {
  const SeatType seat = seatOfActor(playerId, "play");
  if (seat < 0) return;
  m_cardManager->setHandCardTouchable(true);
  if (seat == kSelfSeat) m_connection.ownActionSettled();
  m_connection.turnMovedOn();
  takeMultiple(m_bombMultiple, play.multiple);

  const std::vector<CardSeq>& cards = play.cards;
  TableRound::Play played;
  played.chair = chairOfSeat(seat);
  played.cards = cards;
  played.type = tarvu_ddz::client::analyseType(cards);
  // played is given away here; the lines below go on reading cards, which refers to the untouched
  // action.
  m_round.play(std::move(played));
  if (!cards.empty()) {
    std::vector<CardSeq> hand;
    m_cardManager->getHandCards(hand);
    CardHelpNode::setSelfCardData(hand.data(), static_cast<int>(hand.size()));
    // The limit of 64 also keeps the count within the signed char it is cast to.
    const int counted = std::min(static_cast<int>(cards.size()), kMaxPlayCards);
    m_viewManager->subLeftCard(cards.data(), static_cast<signed char>(counted));
    // The player's own cards are left to keepHandAsServerPlayed, which knows whether they were the
    // ones sent.
    if (seat != kSelfSeat) m_cardManager->showOutCards(seat, cards);
  } else if (seat != kSelfSeat) {
    m_viewManager->showOperPrompt(seat, OperPromptType::NotOut);
  }
  if (seat == kSelfSeat) keepHandAsServerPlayed(cards);

  // No next player (key 2 is 0) resolves to the player's own seat.
  SeatType next = kSelfSeat;
  if (play.nextPlayerId != 0) {
    next = seatOfActor(play.nextPlayerId, "next player");
    if (next >= 0) m_cardManager->hideOutCards(next);
  }
  // When nextPlayerId is 0 the round has nobody on turn, although next stays at seat 0 for the
  // clock. An id that is not at the table also ends as kNoChair.
  m_round.setTurn(play.nextPlayerId != 0 ? chairOfSeat(next) : TableRound::kNoChair, play.newTurn);
  // The server moved on: an own action it had not answered is behind it.
  if (play.nextPlayerId != 0 && next == kSelfSeat) m_connection.ownActionSettled();
  if (next >= 0) {
    m_viewManager->clearOperPrompt(next);
    if (play.newTurn) m_viewManager->clearOperPrompt(kAllPrompts);
    if (next != kNextSeat) m_viewManager->showClock(next, ClockType::OutCard, kClockSeconds);
    // Seat 0 alone does not prove an own turn, since next starts there. The id must be nonzero as
    // well, or the play buttons would open after a play that has no next player.
    if (next == kSelfSeat && play.nextPlayerId != 0) {
      m_cardManager->setIsNewTurn(play.newTurn);
      handleNoBigger();
      if (!outCardTrustee(false)) m_viewManager->showOutCardControl(play.newTurn, true);
      onCardSelectedEnd();
    }
  }
  // Dropped after every play, a pass included, so tips built for an earlier state of the table are
  // not used on the next turn.
  m_tips.reset();

  m_animatePlayer->playOutCardAnimate4P(tarvu_ddz::client::analyseType(cards),
                                        static_cast<signed char>(std::min<size_t>(cards.size(), kMaxPlayCards)));
  const bool male = isMale(m_playerManager->getUserInfo(seat));
  MusicController* music = MusicController::getInstance();
  if (cards.empty()) {
    music->playOpertionEffection(seat == kSelfSeat ? "no_afford.mp3" : "pass.mp3", male);
  } else {
    music->playOutCardEffect4P(asChars(cards), male, false, seat == kSelfSeat);
  }
}

// Brings the hand into line with the play the server announced. The comparison ignores order but
// counts copies, and two empty lists match, which is a pass with nothing sent. If a pair was sent
// and the server played a single card, the pair goes back into the hand, then the single card
// comes off and is shown.
void GameFourScene::keepHandAsServerPlayed(const std::vector<CardSeq>& cards) {
  // The server played what was sent: the hand is already without it.
  if (std::is_permutation(cards.begin(), cards.end(), m_sentPlay.begin(), m_sentPlay.end())) {
    m_sentPlay.clear();
    return;
  }
  // The server played for the seat (its clock ran out, or trustee) instead:
  // what was sent goes back, what the server played comes off. Two decks
  // hold each card twice, so the hand is changed card by card, not by a
  // look for the cards.
  if (!m_sentPlay.empty()) m_cardManager->addHandCards(m_sentPlay, false);
  m_sentPlay.clear();
  // For a pass made by the server the hand is right once the sent cards are back.
  if (cards.empty()) return;
  m_cardManager->rmvHandCards(cards);
  m_cardManager->showOutCards(kSelfSeat, cards);
}

void GameFourScene::onGameOver(const tarvu_ddz::ActionInfoGameover& over, int64_t /*playerId*/) {
  setGameState(GameStatus::GameOver);
  m_round.setTurn(TableRound::kNoChair, false);
  m_viewManager->hideClock();
  for (const tarvu_ddz::PlayerGameoverInfo& line : over.players) {
    const SeatType seat = seatOfActor(line.playerId, "cards left");
    // The test leaves out the player's own seat as well as the negative result for someone not at
    // the table.
    if (seat > kSelfSeat) m_cardManager->showResultCards(seat, line.cards);
  }
  if (over.spring == kSpring) m_animatePlayer->playSpring();
  if (over.spring == kReverseSpring) m_animatePlayer->playUnSpring();
  UserData* user = UserData::getInstance();
  // One counted game is used up at each game over, and the count stops at 0.
  if (user->cardCounterGames > 0) --user->cardCounterGames;
  takeMultiple(m_springMultiple, over.multiple);
}

void GameFourScene::onTrustee(const tarvu_ddz::ActionInfoTrust& trust, int64_t playerId) {
  // The notice's user id comes first; the id inside the action is used when the notice has none.
  const int64_t concerned = playerId != 0 ? playerId : trust.playerId;
  const SeatType seat = seatOfActor(concerned, "trustee");
  if (seat < 0) return;
  if (seat != kSelfSeat) {
    const int chair = m_playerManager->getUserInfo(seat).chairId;
    if (trust.on) {
      m_playerManager->setTrustee(chair);
    } else {
      m_playerManager->resetTrustee(chair);
    }
    return;
  }
  // For the player's own seat there are three outcomes: off switches trustee mode off whatever id
  // the action holds, on with an id in the action starts a reconnect, and on without one switches
  // trustee mode on.
  if (!trust.on) {
    setTrusteeStatus(TrusteeStatus::Off, true);
  } else if (trust.playerId != 0) {
    beginReconnect();
  } else {
    setTrusteeStatus(TrusteeStatus::On, true);
  }
}

signed char GameFourScene::ownClockSeconds() const { return m_ownClockSeconds; }

// Rebuilds the round in dependent steps: clear the table, restore bottom cards, multiple and
// landlord, read the player records, then set the turn and open the controls for the stage. The
// controls come after the records because they need the hand and the standing play.
void GameFourScene::onReplay(const tarvu_ddz::DeskInfo& desk, int64_t /*playerId*/) {
  reportReconnected();
  cleanTable();
  finalCards = desk.bottomCards;
  setDoubleTime(desk.multiple);
  // Marks are cleared for all chairs first, so a player without a record in the snapshot does not
  // keep an old one.
  for (int chair = 0; chair < kPlayers; ++chair) m_playerManager->resetTrustee(chair);
  if (desk.lordId != 0) {
    const SeatType lord = seatOfActor(desk.lordId, "landlord");
    if (lord >= 0) {
      m_round.setLord(chairOfSeat(lord));
      m_playerManager->setLordChair(static_cast<signed char>(m_playerManager->getUserInfo(lord).chairId));
      m_cardManager->showBackCards4P(finalCards, false);
    }
  }

  // The full time applies if the snapshot has no record for the player.
  m_ownClockSeconds = kClockSeconds;
  bool lastFound = false;
  std::vector<CardSeq> lastPlay;
  for (const tarvu_ddz::DeskPlayer& player : desk.players) {
    const SeatType seat = seatOfActor(player.playerId, "snapshot record");
    if (seat < 0) continue;
    if (seat == kSelfSeat) {
      m_cardManager->addHandCards(player.handCards, false);
      m_cardManager->showOutCards(seat, player.lastCards);
      // The clamp comes before the narrowing cast: 300 becomes 127 and -5 becomes 0, where the
      // bare cast could turn a large value negative.
      m_ownClockSeconds = static_cast<signed char>(std::clamp(player.clockSeconds, 0, 127));
    } else {
      m_cardManager->showOutCards(seat, player.lastCards);
      const int chair = m_playerManager->getUserInfo(seat).chairId;
      if (player.trustee != 0) {
        m_playerManager->setTrustee(chair);
      } else {
        m_playerManager->resetTrustee(chair);
      }
    }
    // The player named by lastPlayerId supplies the play to beat. It goes into m_round here and to
    // the card manager after the loop.
    if (player.playerId == desk.lastPlayerId) {
      lastFound = true;
      lastPlay = player.lastCards;
      TableRound::Play standing;
      standing.chair = chairOfSeat(seat);
      standing.cards = player.lastCards;
      standing.type = tarvu_ddz::client::analyseType(player.lastCards);
      m_round.setStanding(std::move(standing));
    }
    m_round.setCardsLeft(chairOfSeat(seat), player.cardsLeft);
    m_cardManager->setLeftCardNum(seat, player.cardsLeft);
  }
  // Once for the whole table, not once per record.
  GameMsgSender::instance().sendTrustee4P(false);
  if (lastFound) m_cardManager->setLastOutCard(lastPlay);

  const SeatType current = seatOfActor(desk.currentPlayerId, "current player");
  if (current >= 0) {
    m_viewManager->clearOperPrompt(current);
    m_cardManager->hideOutCards(current);
  }
  const int64_t ownId = m_playerManager->getUserInfo(kSelfSeat).userId;
  // The current player leads when nobody has played yet or when the last play was their own. With
  // last player 42, current player 42 leads and current player 43 follows.
  const bool leads = desk.lastPlayerId == 0 || desk.lastPlayerId == desk.currentPlayerId;
  if (desk.stage == kStagePlaying) {
    m_round.setTurn(chairOfSeat(current), leads);
  } else if (desk.stage == kStageCalling || desk.stage == kStageRobbing) {
    m_round.setTurn(chairOfSeat(current), false);
  }
  // Seen from the player's side, not the current player's, so it can be true while somebody else
  // is on turn.
  m_cardManager->setIsNewTurn(desk.lastPlayerId == ownId || desk.lastPlayerId == 0);

  const bool ownTurn = current == kSelfSeat;
  switch (desk.stage) {
    case kStageCalling:
    case kStageRobbing: {
      const bool call = desk.stage == kStageCalling;
      const signed char clock = call ? ClockType::CallLord : ClockType::RobLord;
      setGameState(call ? GameStatus::CallLord : GameStatus::RobLord);
      if (current >= 0) m_viewManager->showClock(current, clock, kClockSeconds);
      if (ownTurn) {
        // Replaces the full-length clock set just above with the time the snapshot gives the
        // player.
        m_viewManager->showClock(kSelfSeat, clock, ownClockSeconds());
        if (!callRobTrustee(call, false)) m_viewManager->showCallorRobLordControl(call);
      }
      break;
    }
    case kStagePlaying:
      setGameState(GameStatus::Playing);
      if (current >= 0) m_viewManager->showClock(current, ClockType::OutCard, kClockSeconds);
      if (ownTurn) {
        m_viewManager->showClock(kSelfSeat, ClockType::OutCard, ownClockSeconds());
        m_cardManager->hideOutCards(kSelfSeat);
        if (!outCardTrustee(false)) {
          handleNoBigger();
          m_viewManager->showOutCardControl(m_round.leads(), true);
        }
      }
      break;
    default: break;
  }
  for (SeatType seat : {2, 3, 1}) m_cardManager->setLeftCardNumVisible(seat, true);

  // Slots the snapshot does not list stay 0, and counts beyond the last slot are ignored.
  signed char counts[tarvu_ddz::kCardCounterSlots] = {};
  for (size_t i = 0; i < tarvu_ddz::kCardCounterSlots && i < desk.cardCounts.size(); ++i) {
    counts[i] = static_cast<signed char>(std::clamp(desk.cardCounts[i], 0, 127));
  }
  m_viewManager->setLeftCardData(counts);
  checkShowCardCalc();
}

// --- end of game ------------------------------------------------------------------

void GameFourScene::onGameEnd(IDataX* record) {
  if (record == nullptr) {
    eng::log("GameFourScene: game end without a record");
    return;
  }
  OMsgGameEnd end;
  end.decode(record);
  setGameState(GameStatus::GameOver);
  m_playerManager->backToNormal();
  m_playerManager->hideLordFlag();

  // The lists have one entry for each of the four places whatever the notice brings: missing lines
  // stay as empty names and zeros, and lines past the fourth are not read.
  std::vector<std::string> names(kPlayers);
  std::vector<int> changes(kPlayers, 0);
  std::vector<long> totals(kPlayers, 0);
  std::vector<int> vipExtras(kPlayers, 0);
  std::vector<int> flags(kPlayers, 0);
  if (end.players.size() != static_cast<size_t>(kPlayers)) {
    eng::log("GameFourScene: game end with %zu player lines", end.players.size());
  }
  UserData* user = UserData::getInstance();
  const int64_t ownId = m_playerManager->getUserInfo(kSelfSeat).userId;
  int ownLine = -1;
  int ticketsWon = 0;
  const size_t lines = std::min(end.players.size(), static_cast<size_t>(kPlayers));
  for (size_t i = 0; i < lines; ++i) {
    const _EndPlayerInfo& line = end.players[i];
    names[i] = endLineName(line);
    if (line.userId == ownId) {
      ownLine = static_cast<int>(i);
      setSelfBean(line.beans);
      // Beans, wins and losses arrive as new totals and replace the stored ones. ticketsWon
      // further down is a gain and is added.
      user->beans = line.beans;
      user->winCount = line.wins;
      user->loseCount = line.losses;
    } else {
      const SeatType seat = seatOfActor(line.userId, "end line");
      if (seat > kSelfSeat) m_playerManager->updateAllBean(seat, line.beans);
    }
    changes[i] = line.value391;
    totals[i] = static_cast<long>(line.beans);
    vipExtras[i] = line.vipExtraBeans;
    flags[i] = line.marks;
    if (line.userId == user->userId) {
      ticketsWon = line.ticketsWon;
      user->tickets += line.ticketsWon;
      updateTicketNum();
    }
  }
  // ownLine stays -1 when no line is the player's, so it is tested before it is used as an index.
  // A change of 0 does not count as a win.
  const bool won = ownLine >= 0 && changes[static_cast<size_t>(ownLine)] > 0;
  DialogLoader::addGameoverNode(won, static_cast<signed char>(kPlayers), names, changes, totals, vipExtras,
                                getTotalMultiple(), ticketsWon, flags, ownLine);
  m_viewManager->showBtnAtDesk(true);
  if (eng::Node* running = eng::Director::getInstance()->getRunningScene()) {
    if (running->getChildByName(kUserInfoNodeName) != nullptr) running->removeChildByName(kUserInfoNodeName);
  }
  // False marks this as a local change, not one announced by the server.
  setTrusteeStatus(TrusteeStatus::Off, false);
  for (int chair = 0; chair < kPlayers; ++chair) m_playerManager->resetTrustee(chair);
}
