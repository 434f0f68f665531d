// The three-player table: construction, life on screen, the scene messages
// and the round's main line (table information, deal, bidding, bottom cards,
// plays, round over, end-of-game scores).
#include "net/proto/RecordKeys.h"
#include "table/scenes/GameThreeScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/frame/MusicController.h"
#include "app/state/AppGlobals.h"
#include "app/state/PropIds.h"
#include "app/state/RoomData.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/Toast.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "net/GameMsgSender.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "net/proto/OGameMsgBuffer.h"
#include "net/proto/OGameMsgs.h"
#include "net/proto/TableRecords.h"
#include "rules/CardCheck.h"
#include "rules/RascalCheck.h"
#include "table/scenes/TableEvents.h"
#include "table/views/AnimatePlayer.h"
#include "table/views/CardBuffer.h"
#include "table/views/CardHelpNode.h"
#include "table/views/CardManager.h"
#include "table/views/ClockNode.h"
#include "table/views/LizeHelper.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewEvents.h"
#include "table/views/ViewManager.h"

namespace {

// Nicknames that count as no name. onGameEnd shows such a player as "ml" followed by the user id,
// so user 1234 becomes "ml1234".
constexpr const char* kUnnamedPlayer = "ml";
constexpr const char* kUnnamedPlayerNull = "mlnull";
// The room rule that isLaiziRoom looks for. In such a room onOrder holds back the landlord's first
// play panel.
constexpr int kLaiziRule = 1;
// Bid levels: 3 after a call, above 3 after a rob.
constexpr int kCallLevel = 3;
// Highest level at which an unchanged bid still reads as refusing to call; from 3 on it reads as
// refusing to rob.
constexpr int kPassNoCallTop = 2;
// Music moods.
constexpr int kMoodCommon = 1;
constexpr int kMoodTense = 2;
constexpr int kMoodExcited = 3;
// Plays of more than this many cards, so five and up, change the music just as a bomb does.
constexpr int kBigPlayCards = 4;

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

// These three types get the same treatment in onGiveCard: the mood changes and the opposing side
// is marked by the bomb effect.
bool isBombType(int type) {
  return type == DdzCardType::BombMix || type == DdzCardType::Bomb || type == DdzCardType::Nuke;
}

// The general case just decodes. The overload for OMsgLookBeneath below is preferred for that one
// type, and both have to be declared before dispatch for its unqualified call to find them.
template <typename Msg>
bool decodeTableMsg(Msg& m, OGameMsgBuffer& in) {
  return m.decode(in);
}

// "Already open" reads as a failed decode: a whole answer all the same.
bool decodeTableMsg(OMsgLookBeneath& m, OGameMsgBuffer& in) {
  // The position shows that both bytes of the answer were read, which separates a refusal with
  // success 0 from a message that was cut short.
  constexpr int kAnswerBytes = 2;
  return m.decode(in) || (in.position() >= kAnswerBytes && m.success == 0);
}

}  // namespace

// Turns raw bytes into one message type and hands it to one handler. The handler is a template
// argument, so every instance has the same signature and m_msgHandlers can hold them all as member
// pointers. A message that fails to decode is dropped whole, so no handler sees a half-filled one.
template <typename Msg, void (GameThreeScene::*Handle)(const Msg&)>
void GameThreeScene::dispatch(const unsigned char* payload, int length) {
  Msg m;
  // Some messages need facts about the table in order to be read, so they are given these before
  // the first byte is decoded.
  prepareDecode(m);
  OGameMsgBuffer in(reinterpret_cast<const char*>(payload), length);
  if (!decodeTableMsg(m, in)) {
    eng::log("GameThreeScene: table message %d of %d bytes does not decode, dropped", payload[0], length);
    return;
  }
  (this->*Handle)(m);
}

// Whether a play is decoded as a wild card one depends on the round's wild level, so that level
// has to be known before such a play arrives. Level 0 means there is none.
void GameThreeScene::prepareDecode(OMsgSCGiveCard& m) const { m.setIsLize(m_round.wildLevel() != 0); }

void GameThreeScene::prepareDecode(OMsgSCReplayMsg& m) const {
  m.ownChair = static_cast<int8_t>(m_playerManager->getSelfChairId());
}

// An action that was sent but not yet answered closes the turn, so a second tap cannot send
// another bid or play. The handlers settle it when the server moves on.
bool GameThreeScene::ownTurnNow() const { return m_round.ownTurn() && !m_connection.ownActionPending(); }

bool GameThreeScene::ownBidTurnNow() const { return ownTurnNow() && getGameState() == GameStatus::Calling; }

ParentScene* GameThreeScene::getInstance() { return buildScene<GameThreeScene>(); }

// Builds the table that maps a message number to its decoder and handler. A new server message
// needs an entry here, because onGameAction silently ignores numbers it does not find.
GameThreeScene::GameThreeScene() : BaseGameScene(kSeats) {
  m_bRestored = false;
  m_gameState = GameStatus::Idle;
  m_bSelfBidsFirst = false;
  g_isAtHall = 2;
  using S = GameThreeScene;
  m_msgHandlers = {
      {kMsgSCDealCard, &S::dispatch<OMsgSCDealCard, &S::onDealCard>},
      {kMsgSCOrder, &S::dispatch<OMsgSCOrder, &S::onOrder>},
      {kMsgSCShowBeneath, &S::dispatch<OMsgSCShowBeneath, &S::onShowBeneath>},
      {kMsgSCGiveCard, &S::dispatch<OMsgSCGiveCard, &S::onGiveCard>},
      {kMsgSCFinishRound, &S::dispatch<OMsgSCFinishRound, &S::onFinishRound>},
      {kMsgSCReplay, &S::dispatch<OMsgSCReplayMsg, &S::onReplayMsg>},
      {kMsgSCNotifyTrust, &S::dispatch<OMsgSCNotifyTrust, &S::onNotifyTrustee>},
      {kMsgSCCanShowCards, &S::dispatch<OMsgSCCanShowCards, &S::onCanShowCards>},
      {kMsgSCCurrHaveCards, &S::dispatch<OMsgSCCurrHaveCards, &S::onCurrHaveCards>},
      {kMsgSCShowMyCardResult, &S::dispatch<OMsgSCShowMyCardResult, &S::onShowMyCardResult>},
      {kMsgSCShowCardsAfterSureLord,
       &S::dispatch<OMsgSCShowCardsResultAfterSureLord, &S::onShowCardsResultAfterSureLord>},
      {kMsgSCCardCalcData, &S::dispatch<OMsgSCCardCalcData, &S::onCardCalcData>},
      {kMsgLookBeneath, &S::dispatch<OMsgLookBeneath, &S::onLookBeneath>},
      {kMsgSCRascal, &S::dispatch<OMsgSCRascal, &S::onRascalLevel>},
  };
}

GameThreeScene::~GameThreeScene() {
  if (m_viewManager) m_viewManager->unloadAllViews();
  if (m_animatePlayer != nullptr) m_animatePlayer->removeFromParent();
  m_msgHandlers.clear();
}

// The card helper node is created through m_viewManager, so the base init has to succeed first.
// Taking up the room messages is left to a timer.
bool GameThreeScene::init() {
  if (!BaseGameScene::init()) return false;
  m_viewManager->createCardHelpNode(false);
  scheduleOnce([this](float dt) { startReceiveRoomMsg(dt); }, kRoomMsgDelaySeconds, kKeyRoomMsg);
  return true;
}

// Observers, card check functions and the back key are set up here and undone in onExit, so the
// two must be kept in pairs. The room name is set from the room id already held in UserData.
void GameThreeScene::onEnter() {
  BaseGameScene::onEnter();
  centre().addObserver(this, [this](void* object) { onPlayAgain(object); }, kEventPlayAgain);
  centre().addObserver(this, [this](void* object) { onLookBeneathResp(object); }, "LookBeneathResp");
  centre().addObserver(this, [this](void* object) { onQuickStartResp(object); }, "s72");
  centre().addObserver(this, [this](void* object) { onTrustee(object); }, table_events::kTrusteeButton);
  updateRoomName(UserData::getInstance()->roomId);
  initcheckDDZFunc();
  initcheckDDZLZFunc();
  listenForBackKey();
}

// Tells the server first, while the user's room and table ids are at hand. The observers capture
// this scene, so one left registered could be called after the scene is gone.
void GameThreeScene::onExit() {
  const UserData* user = UserData::getInstance();
  SocketSend::instance().exeExitRoom(g_game_id, user->roomId, user->tableId);
  centre().removeAllObservers(this);
  unschedule(kKeyMoodReset);
  ClearCheckFunc();
  stopListeningForBackKey();
  BaseGameScene::onExit();
}

// --- scene messages -----------------------------------------------------------------

void GameThreeScene::onMessage(int id, ScenePayload& payload) {
  // The base class sees each message before the table does, including those handled as buttons
  // below.
  BaseGameScene::onMessage(id, payload);
  // Relies on the button ids forming one unbroken range. A table message whose id fell inside it
  // would go to onTouchBtnMessage and never reach the switch.
  if (id >= kSceneMsgCallLord && id <= kSceneMsgLaiziLevelShown) {
    onTouchBtnMessage(id, payload.value());
    return;
  }
  switch (id) {
    case kSceneMsgGameAction: onGameAction(payload.record()); break;
    case kSceneMsgGameEnd: onGameEnd(payload.record()); break;
    case kSceneMsgTableInfo: onTableInfo(payload.record()); break;
    default: break;
  }
}

// Entry point for what the server does during a round. The link is marked alive before the null
// check, so even an empty record counts as a sign of life. The first payload byte then selects the
// handler.
void GameThreeScene::onGameAction(const IDataX* record) {
  m_connection.alive();
  if (record == nullptr) return;
  int64_t number = 0;
  // The connection and the sender both keep the number of the last action, so the two are updated
  // together.
  if (record->GetInt64(record_keys::kIndex, number)) {
    m_connection.setActionNum(number);
    GameMsgSender::instance().setGameActionNum(number);
  }
  int length = 0;
  // Called with a null buffer, GetBytes is asked for the length alone. That length is checked
  // against m_actionBuffer before the second call copies anything into it.
  if (!record->GetBytes(record_keys::kActionData, nullptr, length) || length <= 0 || length > kActionBufferSize) {
    eng::log("GameThreeScene: game action without a usable payload (%d bytes), dropped", length);
    return;
  }
  if (!record->GetBytes(record_keys::kActionData, m_actionBuffer, length) || length <= 0) return;
  auto it = m_msgHandlers.find(m_actionBuffer[0]);
  if (it == m_msgHandlers.end()) return;
  (this->*(it->second))(m_actionBuffer, length);
}

// The server speaks of chairs, the views of seats counted from the player. A chair outside 0 to 2
// gives kNoSeat, which the handlers test before they touch the table.
SeatType GameThreeScene::seatOfChair(int chair) const {
  if (chair < 0 || chair >= kSeats) return kNoSeat;
  return m_playerManager->getSeatType(chair);
}

// Chooses the voice for the sound effects. A seat off the table, or any sex other than 'm', gives
// false.
bool GameThreeScene::isMale(SeatType seat) {
  if (!isSeatOf(seat, kSeats)) return false;
  return m_playerManager->getUserInfo(seat).sex == 'm';
}

// Reads the rule of the room the user is in now, so UserData must hold the current room id.
bool GameThreeScene::isLaiziRoom() const {
  return RoomData::getInstance()->getRoomRuleByRoomId(UserData::getInstance()->roomId) == kLaiziRule;
}

// The server sends the whole multiple, and the share of this step is the quotient: a rise from 6
// to 12 passes 2 for the part. The old total has to be read before setDoubleTime gets the new one,
// and an old total of 0 gives 0 instead of a division by zero.
void GameThreeScene::scoreTotal(int32_t& part, int32_t newTotal) {
  setAllScore(part, getTotalMultiple() == 0 ? 0 : newTotal / getTotalMultiple());
  setDoubleTime(newTotal);
}

// Chairs wrap round, so with the player on chair 2 the next one is (2 + 1) % 3 = 0.
SeatType GameThreeScene::followingSeat() const {
  return seatOfChair((m_playerManager->getSelfChairId() + 1) % kSeats);
}

// --- reset ----------------------------------------------------------------------------

void GameThreeScene::cleanOwnTable() {
  m_bSelfBidsFirst = false;
  m_waitLaiziLevel = false;
  // A new round must not inherit an unanswered action, or ownTurnNow would stay false and block
  // the player.
  m_connection.ownActionSettled();
  m_sentPlay.clear();
  setTrusteeStatus(TrusteeStatus::Off, false);
  // A timer left from the old round could otherwise bid or play a card in the new one.
  unschedule(kKeyDelayTrustee);
  unschedule(kKeyDelayTrusteeOnce);
  unschedule(kKeyDelayCallRob);
  m_cardManager->clearHandCards();
  m_cardManager->clearBackCards();
  m_cardManager->clearAllOutCards();
  m_cardManager->setIsNewTurn(false);
  m_cardManager->clearLizeCandidates();
  m_viewManager->clearCardOperationControls();
  m_viewManager->clearOperPrompt(-1);
  m_viewManager->hideClock();
  m_playerManager->resetLordChair();
  // Seats 1 and 2 are the two opponents. The player's own seat 0 has no open cards or card counter
  // to clear here.
  m_cardManager->clrBrightCards(1);
  m_cardManager->clrBrightCards(2);
  m_viewManager->resetCardCalcData();
  m_viewManager->showCardHelpNode(false);
  m_cardManager->setLeftCardNum(1, 0);
  m_cardManager->setLeftCardNum(2, 0);
  setGameState(GameStatus::Idle);
}

// --- table information ------------------------------------------------------------------

void GameThreeScene::onTableInfo(const IDataX* record) {
  // These steps come before any check, so they also happen for a table message that is dropped
  // further down.
  m_viewManager->showBtnAtDesk(false);
  sendSelectSkinMsg();
  m_bRestored = false;
  if (record == nullptr) return;
  int32_t result = 0;
  record->GetInt(record_keys::kResult, result);
  if (result != 0) return;
  OMsgTableInfoNotify info;
  if (!info.decode(const_cast<IDataX*>(record))) {
    eng::log("GameThreeScene: table information does not decode, dropped");
    return;
  }
  // The player's own chair is the one the list leaves out.
  const int ownChair = info.emptyChair;
  // The chair is checked before the table is cleaned, so a bad message leaves the present table as
  // it is.
  if (ownChair < 0 || ownChair >= kSeats) {
    eng::log("GameThreeScene: table information without a free chair for the player (%d), dropped", ownChair);
    return;
  }
  cleanTable();
  m_playerManager->resetLordChair();
  UserData* user = UserData::getInstance();
  user->roomId = info.roomId;
  user->tableId = info.tableId;
  // The call takes no arguments, so the new room and table ids have to be in UserData before it.
  GameMsgSender::instance().updateRoomAndTableId();
  m_cardManager->setLizeLevel(0);
  updateBaseScore();
  updateRoomName(info.roomId);
  // A fresh round forgets the old turn, landlord and plays. The own chair goes to both the round
  // and the player manager: one decides whose turn it is, the other maps chairs to seats, and they
  // must agree.
  m_round = TableRound(kSeats);
  m_round.setOwnChair(ownChair);
  m_playerManager->setSelfChairId(static_cast<short>(ownChair));
  seatPlayers(info, ownChair, kSeats);
}

// --- deal -------------------------------------------------------------------------------

void GameThreeScene::onDealCard(const OMsgSCDealCard& m) {
  m_skipSeeBottomAnim = false;
  // The reset comes before the new round is filled in, since run later it would wipe the cards and
  // the state set below.
  cleanTable();
  beginRound(kDealtCards);
  // The first chair has to bid, not play, so it is not marked as leading.
  m_round.setTurn(m.firstChair, false);
  setGameState(GameStatus::Calling);
  const int n = cardCount(m.cards, m.count);
  const auto* cards = reinterpret_cast<const signed char*>(m.cards);
  m_cardManager->dealHandCards(cards, n);
  CardHelpNode::setSelfCardData(cards, n);
  m_viewManager->updateCardData();
  setSelfBean(UserData::getInstance()->beans);
  const SeatType first = seatOfChair(m.firstChair);
  if (first != kNoSeat) m_viewManager->showClock(first, ClockType::CallLord, kClockSeconds);
  // Only notes that the player bids first; no bid button is shown at this point.
  if (first == 0) m_bSelfBidsFirst = true;
  // Level 0 means that nobody has called, so a first answer of 0 is unchanged and reads as a
  // refusal.
  m_lastBidLevel = 0;
  // -1 means nothing has been played yet. onGiveCard then counts passes in a row, and takes both
  // -1 and 2 as a lead.
  m_passCount = -1;
  m_clockTimeouts = 0;
  m_cardManager->setLordSeatType(kNoSeat);
  m_cardManager->setLeftCardNumVisible(2, true);
  m_cardManager->setLeftCardNumVisible(1, true);
  m_cardManager->setSelfMingPai(false);
  const int days = UserPropData::getInstance()->getValue(kPropCardCounter);
  if (days > 0) showToast(format("您的记牌器还可以使用%d天", days), kTableToastSeconds);
}

// --- bidding ----------------------------------------------------------------------------

void GameThreeScene::onOrder(const OMsgSCOrder& m) {
  setGameState(GameStatus::Calling);
  m_showCardsOnDeal = false;
  const int level = m.answer;
  // Level 0 can only mean that nobody has called so far, so the stored level is brought down to it
  // and the comparison below reads the answer as a refusal.
  if (level == 0) m_lastBidLevel = 0;
  // While nobody has called, the next player is still asked to call; after that the question is
  // whether to rob.
  signed char clock = level <= 0 ? ClockType::CallLord : ClockType::RobLord;
  const SeatType next = seatOfChair(m.nextChair);
  int actorChair = m.chair;
  // When the bidding closes, the message may name the landlord in both fields. The one who
  // answered is then the chair the previous message asked: if that was 2 and this one says 0 and
  // 0, the prompt belongs to chair 2.
  if (m.biddingOpen == 0 && m.chair == m.nextChair) actorChair = m_lastNextChair;
  const SeatType actor = seatOfChair(actorChair);
  if (next == kNoSeat || actor == kNoSeat) {
    eng::log("GameThreeScene: bidding answer for a chair off the table (%d, %d), ignored", m.chair, m.nextChair);
    return;
  }
  // Settled before the player's panels are opened, because a pending action would make ownTurnNow
  // refuse the next bid or play.
  if (actor == 0 || next == 0) m_connection.ownActionSettled();
  m_connection.turnMovedOn();
  const bool biddingOpen = m.biddingOpen != 0;
  // The bidding over, the next chair is the landlord's and leads.
  m_round.setTurn(m.nextChair, !biddingOpen);
  const bool male = isMale(actor);
  m_viewManager->clearOperPrompt(next);
  MusicController* music = MusicController::getInstance();
  // An unchanged level is a refusal. After 0, another 0 is "no call" and 3 is a call; after 3,
  // another 3 is "no rob" and anything higher is a rob.
  if (level == m_lastBidLevel) {
    const bool robbing = level > kPassNoCallTop;
    music->playOpertionEffection(robbing ? "rob_no_lord.mp3" : "call_no_lord.mp3", male);
    m_viewManager->showOperPrompt(actor, robbing ? OperPromptType::NotRob : OperPromptType::NotCall);
  } else if (level <= kCallLevel) {
    music->playOpertionEffection("call_lord.mp3", male);
    m_viewManager->showOperPrompt(actor, OperPromptType::CallLord);
  } else {
    music->playOpertionEffection(actor == 0 ? "rob_lord1.mp3" : "rob_lord2.mp3", male);
    m_viewManager->showOperPrompt(actor, OperPromptType::RobLord);
  }
  if (!biddingOpen) {
    setGameState(GameStatus::Playing);
    // The landlord is named and leads, whoever it is.
    clock = ClockType::OutCard;
  }
  const bool mine = next == 0;
  m_cardManager->setIsMyTurn(mine);
  if (mine) {
    m_cardManager->setIsNewTurn(true);
    if (biddingOpen) {
      // Zero means trustee did not take the bid, so the player gets the buttons: those for calling
      // while the level is 0, those for robbing after that.
      if (callRobTrustee(false) == 0) m_viewManager->showCallorRobLordControl(level <= 0);
    } else {
      if (isLaiziRoom()) {
        // In this kind of room the lead panel does not open here. The flag notes that it still
        // waits for the level.
        m_waitLaiziLevel = true;
      } else if (outCardTrustee(false) == 0) {
        m_viewManager->clearOperPrompt(0);
        m_viewManager->showOutCardControl(true, true);
      }
    }
    onCardSelectedEnd();
  }
  m_viewManager->showClock(next, clock, kClockSeconds);
  // Stored only after the comparison above, which would otherwise find every answer unchanged. The
  // next chair is kept for the same reason, to name the actor of the following message.
  m_lastBidLevel = static_cast<signed char>(level);
  m_lastNextChair = m.nextChair;
  scoreTotal(m_callRobMultiple, m.multiple);
}

// --- bottom cards -------------------------------------------------------------------------

void GameThreeScene::onShowBeneath(const OMsgSCShowBeneath& m) {
  const SeatType lord = seatOfChair(m.lordChair);
  if (lord == kNoSeat) {
    eng::log("GameThreeScene: landlord chair %d off the table, ignored", m.lordChair);
    return;
  }
  m_round.setLord(m.lordChair);
  // The landlord now holds the bottom cards as well. onGiveCard reads this count for the warnings
  // about the last one or two cards, so it has to be right before the first play.
  m_round.setCardsLeft(m.lordChair, kLordCards);
  const auto* cards = reinterpret_cast<const signed char*>(m.cards);
  m_cardManager->showBackCards(cards, true, m.bottomMultiple);
  m_playerManager->setLordChair(m.lordChair);
  m_cardManager->setLordSeatType(lord);
  // The button for showing cards stays for a while after the landlord is named, and a timer takes
  // it away.
  scheduleOnce([this](float dt) { hideBrightCardBtn(dt); }, kHideBrightSeconds, kKeyHideBright);
  m_viewManager->flashBrightView();
  m_viewManager->clearOperPrompt(-1);
  m_cardManager->setLordOutCardTimes(0);
  if (lord == 0) {
    // Only the landlord's own hand takes in the cards. The count comes from the message, so it is
    // held between 0 and the number of slots before it is used to read them.
    const int n = std::clamp(static_cast<int>(m.joinCount), 0, OMsgSCShowBeneath::kSlots);
    m_cardManager->addHandCards(cards, n, true);
  }
  scoreTotal(m_bottomMultiple, m.multiple);
}

// --- plays ---------------------------------------------------------------------------------

void GameThreeScene::onGiveCard(const OMsgSCGiveCard& m) {
  const SeatType actor = seatOfChair(m.playChair);
  const SeatType next = seatOfChair(m.nextChair);
  // Both chairs are checked before anything changes, since each picks a seat in the views below.
  if (actor == kNoSeat || next == kNoSeat) {
    eng::log("GameThreeScene: play for a chair off the table (%d, %d), ignored", m.playChair, m.nextChair);
    return;
  }
  // Undoes the lock that is put on the hand when the player had nothing to beat the last play.
  m_cardManager->setHandCardTouchable(true);
  const int n = cardCount(m.cards, m.count);
  const auto* cards = reinterpret_cast<const signed char*>(m.cards);
  // Substitute levels belong to cards in the play, so there can be no more of them than cards.
  const int levelCount = std::min(static_cast<int>(m.substituteCount), n);
  const auto* levels = reinterpret_cast<const signed char*>(m.substitutes);
  const signed char wild = m_round.wildLevel();
  const int type = LizeHelper::getCardTypeExt(cards, n, levels, levelCount, wild);
  TableRound::Play play;
  play.chair = m.playChair;
  play.cards.assign(cards, cards + n);
  play.levels.assign(levels, levels + levelCount);
  play.type = type;
  m_round.play(std::move(play));
  // A freeLead of 1 means the next chair starts a new trick and has nothing to beat.
  m_round.setTurn(m.nextChair, m.freeLead == 1);
  m_connection.turnMovedOn();
  // The server moved on: an own action it had not answered is behind it.
  if (actor == 0 || next == 0) m_connection.ownActionSettled();
  m_viewManager->clearOperPrompt(actor);
  // A pass takes no cards away, so the card counter and the replaced levels stay as they are.
  if (n > 0) {
    signed char hand[kMaxTableCards];
    signed char handN = 0;
    m_cardManager->getHandCards(hand, handN);
    CardHelpNode::setSelfCardData(hand, handN);
    m_viewManager->subLeftCard(cards, static_cast<signed char>(n));
    m_cardManager->setReplaceLevel(levels, levelCount);
  }
  // Other players' cards are laid out here. The player's own may be on the table since they were
  // sent, so they are compared with the server's version instead of being shown twice.
  if (actor != 0) {
    m_cardManager->showOutCards(actor, CardSpan(cards, n), CardSpan(levels, levelCount));
  } else {
    keepHandAsServerPlayed(std::vector<CardSeq>(cards, cards + n), levels, levelCount);
  }
  // The next seat is about to act, so its cards from the last turn make way.
  m_cardManager->hideOutCards(next);
  const bool male = isMale(actor);
  // Read after the round has recorded this play, because the warnings below are about the cards
  // that remain.
  const int left = m_round.cardsLeft(m.playChair);
  const SeatType lord = seatOfChair(m_round.lordChair());
  if (n > kBigPlayCards || isBombType(type)) {
    // Excited when the player or the other farmer made the play, tense when it came from the
    // opposing side. With the landlord on seat 1, a big play from seat 2 excites; with the player
    // as landlord the same play is tense.
    const bool excited = actor == 0 || (actor != lord && lord != 0);
    setMusicEmotionType(excited ? kMoodExcited : kMoodTense, true);
    if (isBombType(type) && lord != kNoSeat) {
      if (actor == lord) {
        // The landlord's bomb hits both others: from seat 2 these are (2 + 1) % 3 = 0 and (2 + 2)
        // % 3 = 1. A farmer's bomb hits the landlord alone.
        m_playerManager->playBombBlack((lord + 1) % kSeats, false);
        m_playerManager->playBombBlack((lord + 2) % kSeats, false);
      } else {
        m_playerManager->playBombBlack(lord, false);
      }
    }
  }
  MusicController* music = MusicController::getInstance();
  if (n == 0) {
    music->playOpertionEffection(actor == 0 ? "no_afford.mp3" : "pass.mp3", male);
    ++m_passCount;
  } else {
    // With one or two cards left, the warning below is heard in place of the voice for the play
    // itself.
    if (left != 1 && left != 2) {
      // Leading means the first play of the round, or one after both others passed. This has to be
      // read before the count goes back to 0.
      const bool leads = m_passCount == -1 || m_passCount == 2;
      music->playOutCardEffect(cards, static_cast<signed char>(n), levels, static_cast<signed char>(levelCount), wild,
                               male, leads, actor == 0);
    }
    m_passCount = 0;
    if (left == 1) music->playOpertionEffection("left_one_card.mp3", male);
    if (left == 2) music->playOpertionEffection("left_two_cards.mp3", male);
  }
  m_viewManager->clearOperPrompt(next);
  if (n == 0) m_viewManager->showOperPrompt(actor, OperPromptType::NotOut);
  if (m_animatePlayer != nullptr) m_animatePlayer->playOutCardAnimate(type, actor);
  m_viewManager->clearCardOperationControls();
  // The player's own play or pass already started the following seat's clock.
  if (!(actor == 0 && next == followingSeat())) m_viewManager->showClock(next, ClockType::OutCard, kClockSeconds);
  const bool mine = next == 0;
  m_cardManager->setIsMyTurn(mine);
  if (mine) {
    const bool lead = m.freeLead == 1;
    m_cardManager->setIsNewTurn(lead);
    m_viewManager->clearOperPrompt(0);
    // If trustee takes the turn, none of the panels and hints below are shown.
    if (outCardTrustee(false) == 0) {
      m_viewManager->showOutCardControl(lead, true);
      // With a single card there is nothing to choose, so the panel is taken away again and a
      // timer acts for the player.
      if (m_cardManager->getHandCardNum() == 1) {
        m_viewManager->clearCardOperationControls();
        scheduleOnce([this](float dt) { delayOutCardTrustee(dt); }, kAutoPlaySeconds, kKeyDelayTrustee);
      } else if (!lead) {
        std::vector<DdzCard> found;
        // With no candidate the player cannot beat the table: the NoBig clock replaces the one
        // started above and the hand is locked. The next play message unlocks it.
        if (hintCandidates(false, found) == 0) {
          m_viewManager->showClock(0, ClockType::NoBig, kNoBigClockSeconds);
          m_viewManager->showOperPrompt(0, OperPromptType::NoBig);
          m_cardManager->setHandCardTouchable(false);
        }
      }
    }
    onCardSelectedEnd();
  }
  scoreTotal(m_bombMultiple, m.multiple);
}

// Brings the hand into line with what the server says the player played. Order does not matter, so
// 5, 6 sent and 6, 5 confirmed are the same play, and a pass with nothing sent matches as two
// empty lists.
void GameThreeScene::keepHandAsServerPlayed(const std::vector<CardSeq>& cards, const signed char* levels,
                                            int levelCount) {
  if (std::is_permutation(cards.begin(), cards.end(), m_sentPlay.begin(), m_sentPlay.end())) {
    m_sentPlay.clear();
    return;
  }
  // The server played for the seat (its clock ran out, or trustee): what
  // was sent goes back, and the server's play comes off the hand.
  if (!m_sentPlay.empty()) {
    m_cardManager->hideOutCards(0);
    m_cardManager->addHandCards(m_sentPlay, false);
    m_sentPlay.clear();
  }
  // The server passed for the seat, so once any sent cards are back in the hand nothing has to
  // come off it.
  if (cards.empty()) return;
  std::vector<CardSeq> held;
  // Read after the sent cards are back, since the server's play may use some of them. If even one
  // card is missing, nothing is shown or removed, so the hand never loses just part of a play.
  m_cardManager->getHandCards(held);
  for (CardSeq card : cards) {
    if (std::find(held.begin(), held.end(), card) == held.end()) return;
  }
  m_cardManager->showOutCards(0, cards, CardSpan(levels, levelCount));
  m_cardManager->rmvHandCards(cards);
}

// --- round over ------------------------------------------------------------------------------

void GameThreeScene::onFinishRound(const OMsgSCFinishRound& m) {
  // With no chair on turn, ownTurnNow is false and a late tap sends nothing.
  m_round.setTurn(TableRound::kNoChair, false);
  m_canShowCards = false;
  m_showCardsOnDeal = false;
  setGameState(GameStatus::GameOver);
  int32_t total = m.multiple;
  const int lordChair = m_round.lordChair();
  if (m.spring != 0) {
    // A spring doubles the final multiple: 6 becomes 12, and scoreTotal then records a factor of 2
    // if the running total was 6.
    total *= 2;
    // A landlord still holding cards has lost, which selects the other of the two animations.
    const bool lordHolds = lordChair >= 0 && lordChair < kSeats && m.seats[lordChair].count > 0;
    if (m_animatePlayer != nullptr) {
      if (lordHolds) {
        m_animatePlayer->playUnSpring();
      } else {
        m_animatePlayer->playSpring();
      }
    }
  }
  scoreTotal(m_springMultiple, total);
  const int own = m_playerManager->getSelfChairId();
  for (const OMsgSeatCards& entry : m.seats) {
    // Only the opponents' remaining cards are laid open.
    if (entry.chair == own) continue;
    const SeatType seat = seatOfChair(entry.chair);
    if (seat == kNoSeat) continue;
    m_cardManager->showResultCards(seat, reinterpret_cast<const signed char*>(entry.cards), cardCount(entry.cards, entry.count));
  }
  m_cardManager->clrBrightCards(2);
  m_cardManager->clrBrightCards(1);
  int winner = 0;
  for (const OMsgSeatCards& entry : m.seats) {
    // The winner is the first listed player with no cards left.
    if (entry.count == 0) {
      winner = entry.chair;
      break;
    }
  }
  MusicController* music = MusicController::getInstance();
  music->setEmotion(kMoodCommon);
  const SeatType winnerSeat = seatOfChair(winner);
  const SeatType lord = seatOfChair(m_round.lordChair());
  // The farmers win together. With the landlord on seat 1, a win by seat 2 is also the player's;
  // with the player as landlord, a win by any other seat is a loss.
  const bool won = winnerSeat == 0 || (winnerSeat != lord && lord != 0);
  music->playCommonEffect(won ? "game_win.mp3" : "game_lose.mp3");
  m_viewManager->hideClock();
  setMusicEmotionType(kMoodCommon, false);
  UserData* user = UserData::getInstance();
  // Each finished round uses up one game of the card counter, and the count stops at zero.
  if (user->cardCounterGames > 0) --user->cardCounterGames;
}

// --- end-of-game scores -----------------------------------------------------------------------

void GameThreeScene::onGameEnd(const IDataX* record) {
  // Without a record the list of players stays empty. The dialog still opens, with no own row and
  // the game shown as lost.
  OMsgGameEnd end;
  if (record != nullptr) end.decode(const_cast<IDataX*>(record));
  setGameState(GameStatus::GameOver);
  // The advice of the last game over is taken again at this one.
  m_bContinueAbove = false;
  m_bContinueLower = false;
  m_playerManager->backToNormal();
  m_playerManager->hideLordFlag();
  // These lists run in parallel: one index is one row of the dialog, so each player has to add an
  // entry to every list.
  std::vector<std::string> names;
  std::vector<int> changes;
  std::vector<long> totals;
  std::vector<int> vipExtras;
  std::vector<int> flags;
  UserData* user = UserData::getInstance();
  // The score lines carry user ids, not chairs, so each is matched to a seat through the ids of
  // those at the table.
  const int64_t ownId = m_playerManager->getUserInfo(0).userId;
  const int64_t rightId = m_playerManager->getUserInfo(1).userId;
  const int64_t leftId = m_playerManager->getUserInfo(2).userId;
  int ownRow = -1;
  int ticketsWon = 0;
  for (const _EndPlayerInfo& line : end.players) {
    const int row = static_cast<int>(names.size());
    if (line.nickname == kUnnamedPlayer || line.nickname == kUnnamedPlayerNull) {
      names.push_back(kUnnamedPlayer + std::to_string(line.userId));
    } else {
      names.push_back(line.nickname);
    }
    // The first line with the own id becomes the own row. Its beans, wins and losses are new
    // totals and replace the stored values.
    if (line.userId == ownId && ownRow < 0) {
      ownRow = row;
      setSelfBean(line.beans);
      user->beans = line.beans;
      user->winCount = line.wins;
      user->loseCount = line.losses;
    } else if (line.userId == rightId) {
      m_playerManager->updateAllBean(1, line.beans);
    } else if (line.userId == leftId) {
      m_playerManager->updateAllBean(2, line.beans);
    }
    changes.push_back(line.value391);
    totals.push_back(static_cast<long>(line.beans));
    vipExtras.push_back(line.vipExtraBeans);
    flags.push_back(line.marks);
    if (line.userId == user->userId) {
      ticketsWon = line.ticketsWon;
      // Tickets arrive as the number won and are added, unlike the beans above.
      user->tickets += line.ticketsWon;
      updateTicketNum();
    }
  }
  // The row is tested first because it is -1 when no line matched. A change of exactly 0 does not
  // count as a win.
  const bool won = ownRow >= 0 && changes[static_cast<size_t>(ownRow)] > 0;
  DialogLoader::addGameoverNode(won, static_cast<signed char>(kSeats), names, changes, totals, vipExtras,
                                getTotalMultiple(), ticketsWon, flags, ownRow);
  m_viewManager->showBtnAtDesk(true);
  // A player's information window may still be open on the running scene, so it is closed if
  // found.
  if (eng::Scene* running = eng::Director::getInstance()->getRunningScene()) {
    if (eng::Node* info = running->getChildByName(kUserInfoNodeName)) info->removeFromParent();
  }
  // Trustee does not carry over into the next game, so the player's own status and the mark at
  // each chair are both cleared.
  setTrusteeStatus(TrusteeStatus::Off, false);
  for (int chair = 0; chair < kSeats; ++chair) m_playerManager->resetTrustee(chair);
}
