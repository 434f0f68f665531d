// The player's side of the four-player table: buttons, hints, trustee, play
// again, the reset between games and the back key.
#include <vector>

#include "app/frame/SceneManagerNode.h"
#include "app/state/AppGlobals.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "engine/Event.h"
#include "engine/core/Log.h"
#include "net/GameMsgSender.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "rules/four/ActionInfo.h"
#include "rules/four/Client.h"
#include "table/scenes/GameFourScene.h"
#include "table/scenes/TableValues.h"
#include "table/views/CardHelpNode.h"
#include "table/views/CardManager.h"
#include "table/views/ClockNode.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"

namespace {

// Seats are counted from the player: own cards and prompts go to seat 0, and seat 1 is the one
// whose clock starts once the player has acted.
constexpr int kSelfSeat = 0;
constexpr int kNextSeat = 1;
constexpr int kAllPrompts = -1;
// Beat the last play (tarvu_ddz::client::compare).
constexpr int kBeats = 1;
// Seconds that onPlayAgain waits before it takes a player with too few beans back to the hall, so
// the scene is not left from inside the button's own callback.
constexpr float kBackToHallDelay = 0.1f;

}  // namespace

// Turns the messages of buttons and views into bids, plays and trustee changes. The four bid
// buttons share one send: the first argument says yes or no, the second whether the question was
// to call or to rob. Ids that are not listed are ignored.
void GameFourScene::onTouchBtnMessage(int id, long data) {
  GameMsgSender& sender = GameMsgSender::instance();
  switch (id) {
    case kSceneMsgCallLord: sender.sendCallRobLord4P(true, tarvu_ddz::kBidCallLord); break;
    case kSceneMsgNoCallLord: sender.sendCallRobLord4P(false, tarvu_ddz::kBidCallLord); break;
    case kSceneMsgRobLord: sender.sendCallRobLord4P(true, tarvu_ddz::kBidRobLord); break;
    case kSceneMsgNoRobLord: sender.sendCallRobLord4P(false, tarvu_ddz::kBidRobLord); break;
    case kSceneMsgPass: onClickNOOut(); break;
    // Two values are packed into data: bits 8 to 15 hold the press count and the low byte the lead
    // flag, so 0x0301 arrives as 3 and true.
    case kSceneMsgHint: onTouchTipBtn(static_cast<signed char>(data >> 8), (data & 0xff) != 0); break;
    case kSceneMsgPlayCards: onClickOutCard(); break;
    case kSceneMsgResetSelection: m_cardManager->setAllUnSelected(); break;
    case kSceneMsgSelectionChanged: onCardSelectedEnd(); break;
    case kSceneMsgDealDone: {
      // The bid buttons wait until the deal is done, and appear only if the player bids first and
      // callRobTrustee returns false. With trustee on, that call has already sent the refusal.
      if (m_bSelfBidsFirst && !callRobTrustee(true, false)) m_viewManager->showCallorRobLordControl(true);
      std::vector<CardSeq> hand;
      m_cardManager->getHandCards(hand);
      CardHelpNode::setSelfCardData(hand.data(), static_cast<int>(hand.size()));
      m_viewManager->updateCardData();
      checkShowCardCalc();
      break;
    }
    case kSceneMsgClockTick: onClockTicks(static_cast<int>(data)); break;
    // These three come from the player, hence fromServer is false and setTrusteeStatus reports On
    // and Off to the server.
    case kSceneMsgCancelTrustee: setTrusteeStatus(TrusteeStatus::Off, false); break;
    case kSceneMsgTrusteeOn: setTrusteeStatus(TrusteeStatus::On, false); break;
    case kSceneMsgAutoPlayOnce: setTrusteeStatus(TrusteeStatus::Once, false); break;
    default: break;
  }
}

// Keeps the play button in step with the raised cards: nothing raised disables it, otherwise
// playable decides. onClickOutCard also calls it after bringing the panel back.
void GameFourScene::onCardSelectedEnd() {
  std::vector<CardSeq> raised;
  m_cardManager->getSelectedCards(raised);
  if (raised.empty()) {
    m_viewManager->setOutCardIsEnable(false);
    return;
  }
  m_viewManager->setOutCardIsEnable(playable(raised));
  m_playerManager->backToNormal();
}

// When leading, any recognised card type will do. When following, the cards must beat the standing
// play, so a valid type that is lower or does not match is refused.
bool GameFourScene::playable(const std::vector<CardSeq>& cards) const {
  if (cards.empty()) return false;
  if (m_round.leads()) return tarvu_ddz::client::analyseType(cards) != 0;
  return tarvu_ddz::client::compare(cards, m_round.standing().cards) == kBeats;
}

// Plays the raised cards, and treats an empty selection as a pass. The table is updated without
// waiting for the server's answer, so both checks have to come before the first change.
void GameFourScene::onClickOutCard() {
  std::vector<CardSeq> cards;
  m_cardManager->getSelectedCards(cards);
  if (cards.empty()) {
    onClickNOOut();
    return;
  }
  // A play the rules refuse, or out of turn, is never sent: the panel comes back.
  if (!ownTurnNow() || !playable(cards)) {
    eng::log("GameFourScene: play of %zu cards refused by the rules or out of turn, not sent", cards.size());
    // Under trustee the panel stays hidden, because the player is not the one choosing. Otherwise
    // the button state is worked out again from the cards still raised.
    if (ownTurnNow() && m_trusteeStatus != TrusteeStatus::On) {
      m_viewManager->showOutCardControl(m_round.leads(), true);
      onCardSelectedEnd();
    }
    return;
  }
  m_connection.ownActionSent();
  GameMsgSender::instance().sendOutCard4P(std::vector<char>(cards.begin(), cards.end()));
  m_cardManager->showOutCards(kSelfSeat, cards);
  m_cardManager->hideOutCards(kNextSeat);
  m_viewManager->showClock(kNextSeat, ClockType::OutCard, kClockSeconds);
  m_cardManager->rmvHandCards(cards);
  // The sent cards are remembered because they have already left the hand. The hints were built
  // from the larger hand, so they are dropped and the next press builds new ones.
  m_sentPlay = cards;
  m_tips.reset();
}

void GameFourScene::onClickNOOut() {
  // The leader cannot pass.
  if (!ownTurnNow() || m_round.leads()) {
    eng::log("GameFourScene: pass out of turn or when leading, not sent");
    return;
  }
  m_connection.ownActionSent();
  m_cardManager->setAllUnSelected();
  // A pass travels as a play of zero cards in the same message.
  GameMsgSender::instance().sendOutCard4P(std::vector<char>());
  m_viewManager->clearCardOperationControls();
  m_viewManager->showOperPrompt(kSelfSeat, OperPromptType::NotOut);
  m_viewManager->showClock(kNextSeat, ClockType::OutCard, kClockSeconds);
  m_viewManager->clearOperPrompt(kNextSeat);
  m_cardManager->hideOutCards(kNextSeat);
}

// The first press builds the list of hints from the hand and the play to beat, and later presses
// step through it. Running out of candidates passes and returns false, so the caller knows that
// nothing is raised to play.
bool GameFourScene::onTouchTipBtn(signed char /*presses*/, bool /*leading*/) {
  // The button's lead mode is the round's, as the panel was shown.
  if (!m_tips) {
    std::vector<CardSeq> hand;
    m_cardManager->getHandCards(hand);
    m_tips = std::make_unique<tarvu_ddz::client::Tips>(hand, playToBeat());
  }
  std::vector<CardSeq> candidate = m_tips->next();
  if (candidate.empty()) {
    onClickNOOut();
    return false;
  }
  // The previous candidate is lowered first, or its cards would stay raised together with the new
  // ones.
  m_cardManager->setAllUnSelected();
  m_cardManager->setSelectedCards(candidate, true);
  return true;
}

// Tells a following player that nothing in the hand can beat the table. It probes with its own
// Tips object, so the position the hint button has reached in m_tips does not move. The pass
// itself is not sent here.
void GameFourScene::handleNoBigger() {
  if (m_round.leads()) return;
  std::vector<CardSeq> hand;
  m_cardManager->getHandCards(hand);
  tarvu_ddz::client::Tips tips(hand, playToBeat());
  if (!tips.next().empty()) return;
  m_viewManager->showClock(kSelfSeat, ClockType::NoBig, kNoBigClockSeconds);
  m_viewManager->showOperPrompt(kSelfSeat, OperPromptType::NoBig);
  m_cardManager->setHandCardTouchable(false);
}

void GameFourScene::updateTrusteeUI() {
  if (m_trusteeStatus == TrusteeStatus::On || m_trusteeStatus == TrusteeStatus::NetUnstable) {
    m_playerManager->backToNormal();
    m_viewManager->showTrustee();
  } else {
    m_viewManager->hideTrustee();
  }
}

// Trustee never takes the landlord's place: it answers no to either question. The result only says
// whether the buttons should stay hidden, so NetUnstable returns true without sending, while a
// forced answer with trustee off sends and returns false.
bool GameFourScene::callRobTrustee(bool isCall, bool force) {
  if (m_trusteeStatus == TrusteeStatus::On || force) {
    GameMsgSender::instance().sendCallRobLord4P(false, isCall ? tarvu_ddz::kBidCallLord : tarvu_ddz::kBidRobLord);
  }
  return m_trusteeStatus != TrusteeStatus::Off;
}

// Lets the hint choose, then posts the play message so the cards pass through the same checks as a
// play by hand. If the hint found nothing it has already passed, and no message is posted.
bool GameFourScene::outCardTrustee(bool force) {
  if (m_trusteeStatus == TrusteeStatus::On || force) {
    if (onTouchTipBtn(0, m_round.leads())) {
      SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgPlayCards);
    }
  }
  return m_trusteeStatus != TrusteeStatus::Off;
}

// Once acts for the open question without changing the stored status or telling the server. On is
// stored and acts at once, while Off and NetUnstable are stored without acting.
void GameFourScene::setTrusteeStatus(TrusteeStatus status, bool fromServer) {
  bool act = status == TrusteeStatus::Once;
  const bool force = status == TrusteeStatus::Once;
  if (status != TrusteeStatus::Once) {
    m_trusteeStatus = status;
    if (status == TrusteeStatus::NetUnstable) m_viewManager->clearCardOperationControls();
    act = status == TrusteeStatus::On;
  }
  if (act) {
    // Which panel is open tells whether a bid or a play is due, so it has to be read before the
    // panels are cleared.
    const int showing = m_viewManager->getShowingCardOperationControl();
    m_viewManager->clearCardOperationControls();
    if (showing == kTagCallorRobLord) {
      callRobTrustee(m_gameState == GameStatus::CallLord, force);
    } else if (showing == kTagOutCardNode) {
      outCardTrustee(force);
    }
  }
  // A status that came from the server is not sent back to it.
  if (status != TrusteeStatus::Once && !fromServer) {
    GameMsgSender::instance().sendTrustee4P(status != TrusteeStatus::Off);
  }
  updateTrusteeUI();
}

void GameFourScene::onTrustee(void* /*object*/) { setTrusteeStatus(TrusteeStatus::On, false); }

// Cleans the table, then chooses by beans. With a minimum of 1000 and a maximum of 5000, a player
// with 6000 is pointed to another room, one with 3000 asks for a new game here, and one with 500
// goes back to the hall.
void GameFourScene::onPlayAgain(void* /*object*/) {
  cleanTable();
  UserData* user = UserData::getInstance();
  RoomData* rooms = RoomData::getInstance();
  const RoomCellData room = rooms->getRoomInfoByRoomId(user->roomId);
  // A maximum of zero or less, or the kNoMaxBeans marker, means the room has no upper limit.
  const bool hasMax = room.maxBeans > 0 && room.maxBeans != RoomCellData::kNoMaxBeans;
  if (hasMax && user->beans > room.maxBeans) {
    const int suggested = rooms->getSuggestRoomByBeanAndLocation(
        beansForRooms(user->beans), static_cast<short>(rooms->getRoomRuleByRoomId(user->roomId)));
    if (leaveWhenNoRoomAbove(suggested)) return;
    m_viewManager->showBeanTooMuchLayer(suggested, true);
  } else if (user->beans >= room.minBeans) {
    SocketSend::instance().exePlayAgain(g_game_id, user->roomId);
    DialogLoader::addLoadingLayer();
  } else {
    scheduleOnce([this](float dt) { delayBackToHall(dt); }, kBackToHallDelay, kKeyBackToHall);
  }
}

// Returns the table to its state between games. Trustee goes off first, and Off does not act, so
// no bid or play is sent for the old round. The pending action, sent cards and hints are dropped
// so that none reaches the next deal.
void GameFourScene::cleanOwnTable() {
  m_connection.setActionNum(0);
  setTrusteeStatus(TrusteeStatus::Off, false);
  m_cardManager->clearHandCards();
  m_cardManager->clearBackCards();
  m_cardManager->clearAllOutCards();
  m_playerManager->resetLordChair();
  m_cardManager->setIsNewTurn(false);
  m_viewManager->clearCardOperationControls();
  m_viewManager->clearOperPrompt(kAllPrompts);
  m_viewManager->hideClock();
  m_playerManager->resetLordChair();
  setGameState(GameStatus::Idle);
  m_tips.reset();
  m_connection.ownActionSettled();
  m_sentPlay.clear();
  m_awaitingSnapshot = false;
  m_viewManager->resetCardCalcData();
  m_viewManager->showCardHelpNode(false);
  m_bSelfBidsFirst = false;
}
