// The player's side of the three-player table: the widgets' scene messages,
// judging the raised cards, playing, laizi readings, passing, the hint,
// trustee, the back key and the music mood.
#include <vector>

#include "app/frame/MusicController.h"
#include "app/frame/SceneManagerNode.h"
#include "engine/core/Log.h"
#include "net/GameMsgSender.h"
#include "net/link/SceneMessages.h"
#include "rules/Card.h"
#include "table/scenes/GameThreeScene.h"
#include "table/views/AnimatePlayer.h"
#include "table/views/CardHelpNode.h"
#include "table/views/CardManager.h"
#include "table/views/ClockNode.h"
#include "table/views/LizeHelper.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"

namespace {

// The mood resetMusicEmotion falls back to once a temporary one has run its time.
constexpr int kMoodCommon = 1;

// The standing play as the rules take it, its wild cards standing for
// their replace levels.
DdzCard lastPlayOf(const TableRound& round) {
  const TableRound::Play& standing = round.standing();
  DdzCard play;
  for (CardSeq seq : standing.cards) {
    Card card;
    if (card.fromSeq(seq)) play.addCard(card);
  }
  const signed char wild = round.wildLevel();
  // Both parts are needed: a wild level of 0 means the round has none, and a play without replace
  // levels keeps its cards at their own levels.
  if (wild != 0 && !standing.levels.empty()) {
    DdzCard::replaceCard(play, wild, std::vector<int>(standing.levels.begin(), standing.levels.end()));
  }
  return play;
}

}  // namespace

void GameThreeScene::onTouchBtnMessage(int id, long data) {
  GameMsgSender& sender = GameMsgSender::instance();
  // This range test relies on the four bidding ids lying between these two ends. Marking the bid
  // as sent makes ownBidTurnNow false, so a delayed trustee bid that fires afterwards does
  // nothing.
  if (id >= kSceneMsgCallLord && id <= kSceneMsgNoRobLord) m_connection.ownActionSent();
  switch (id) {
    case kSceneMsgCallLord: sender.sendCallLord(); break;
    case kSceneMsgNoCallLord: sender.sendNotCallRob(); break;
    case kSceneMsgRobLord: sender.sendRobLord(); break;
    // Declining to rob and declining to call go out as the same message.
    case kSceneMsgNoRobLord: sender.sendNotCallRob(); break;
    case kSceneMsgPass: passTurn(); break;
    case kSceneMsgHint: {
      // The press count sits above the low eight bits: data 515 (2 * 256 + 3) gives 2 presses, and
      // the low byte is not used here. A negative count is taken as 0 below.
      const long presses = data >> 8;
      // The button's lead mode is the round's, as the panel was shown.
      onTouchTipBtn(presses < 0 ? 0 : static_cast<int>(presses), m_round.leads());
      break;
    }
    case kSceneMsgPlayCards: playSelected(); break;
    case kSceneMsgResetSelection: m_cardManager->setAllUnSelected(); break;
    case kSceneMsgSelectionChanged: onCardSelectedEnd(); break;
    case kSceneMsgDealDone: onDealDone(); break;
    case kSceneMsgClockTick: onClockTicks(static_cast<int>(data)); break;
    case kSceneMsgCancelTrustee: setTrusteeStatus(TrusteeStatus::Off, false); break;
    case kSceneMsgTrusteeOn: setTrusteeStatus(TrusteeStatus::On, false); break;
    case kSceneMsgAutoPlayOnce: setTrusteeStatus(TrusteeStatus::Once, false); break;
    case kSceneMsgShowCards: sender.sendBrightCard(); break;
    case kSceneMsgShowBottomCards: m_cardManager->showBackCards(m_peekCards, false, 0); break;
    case kSceneMsgLaiziPlayChoice: playChosenReading(data); break;
    case kSceneMsgLaiziLevelShown: onLaiziLevelShown(data); break;
    default: break;
  }
}

// --- judging the raised cards ------------------------------------------------------------

void GameThreeScene::onCardSelectedEnd() {
  // Decides whether the play button is enabled for the cards raised now. It runs on each selection
  // change and again whenever the play panel is put back, so the button matches the selection.
  signed char selected[kMaxTableCards];
  signed char n = 0;
  m_cardManager->getSelectedCards(selected, n);
  const signed char wild = m_round.wildLevel();
  if (n == 0) {
    m_viewManager->setOutCardIsEnable(false);
  } else if (m_round.leads()) {
    m_viewManager->setOutCardIsEnable(LizeHelper::getCardIsLegal(selected, n, wild));
  } else {
    std::vector<DdzCard> readings;
    LizeHelper::isBiggerCards(selected, n, wild, lastPlayOf(m_round), readings);
    // Stored even when empty, so candidates from an earlier selection do not linger after the
    // raised cards change.
    m_cardManager->setLizeCandidates(readings);
    m_viewManager->setOutCardIsEnable(!readings.empty());
  }
  m_playerManager->backToNormal();
}

// --- playing -----------------------------------------------------------------------------

void GameThreeScene::playSelected() {
  // Checks the raised cards again instead of relying on the button state, because trustee also
  // gets here by posting kSceneMsgPlayCards. The number of readings then decides how the play goes
  // out: none sends the bare cards, one sends its levels along, several ask the player first.
  signed char selected[kMaxTableCards];
  signed char n = 0;
  m_cardManager->getSelectedCards(selected, n);
  const signed char wild = m_round.wildLevel();
  const bool leading = m_round.leads();
  std::vector<DdzCard> readings;
  // A play the rules refuse is never sent: the panel comes back instead.
  bool legal = n > 0 && ownTurnNow();
  if (legal && leading) {
    legal = LizeHelper::getCardIsLegal(selected, n, wild);
    DdzCard play;
    LizeHelper::buildPlay({selected, n}, play);
    // Without a wild level the list stays empty, which leads to the plain send below.
    if (legal && wild != 0) DdzCard::listRascalCardType(play, wild, readings);
  } else if (legal) {
    LizeHelper::isBiggerCards(selected, n, wild, lastPlayOf(m_round), readings);
    legal = !readings.empty();
    // When following, the readings also serve as proof that the cards beat the standing play. With
    // no wild level they have done that job, and dropping them selects the send without replace
    // levels.
    if (wild == 0) readings.clear();
  }
  if (!legal) {
    eng::log("GameThreeScene: play of %d cards refused by the rules, not sent", n);
    // The panel returns only if the player can still act: not when the turn has gone, and not
    // under full trustee, which plays by itself.
    if (ownTurnNow() && m_trusteeStatus != TrusteeStatus::On) {
      m_viewManager->showOutCardControl(leading, true);
      onCardSelectedEnd();
    }
    return;
  }
  if (readings.empty()) {
    sendPlay(selected, n, nullptr, 0);
  } else if (readings.size() == 1) {
    signed char levels[kMaxTableCards];
    signed char m = 0;
    LizeHelper::getRascalReplaced(readings.front(), levels, m);
    sendPlay(selected, n, levels, m);
  } else {
    // The order of this list matters: the selector answers with an index, which playChosenReading
    // looks up in the stored candidates.
    m_cardManager->setLizeCandidates(readings);
    m_viewManager->showLizeOutSelector(readings, wild);
    // Nothing has been sent yet, so the turn stays with the player until a reading is chosen.
    return;
  }
  startRightSeatTurn();
}

void GameThreeScene::playChosenReading(long index) {
  const std::vector<DdzCard> readings = m_cardManager->getLizeCandidates();
  // With three readings, 0 to 2 are accepted; 3 or -1 is logged and dropped, and the turn stays as
  // it was.
  if (index < 0 || index >= static_cast<long>(readings.size())) {
    eng::log("GameThreeScene: laizi reading %ld of %zu, ignored", index, readings.size());
    return;
  }
  const DdzCard& reading = readings[static_cast<size_t>(index)];
  signed char levels[kMaxTableCards];
  signed char m = 0;
  LizeHelper::getRascalReplaced(reading, levels, m);
  signed char cards[kMaxTableCards];
  signed char n = 0;
  LizeHelper::getOriginCards(reading, cards, n);
  // As after any own play the next seat's turn starts: the player's own
  // clock must not run on and count as an expiry.
  if (sendPlay(cards, n, levels, m)) startRightSeatTurn();
}

bool GameThreeScene::sendPlay(const signed char* cards, int n, const signed char* levels, int m) {
  // Sending comes first: if it fails, the hand, the table and the turn flags are all untouched and
  // the caller sees false.
  if (!GameMsgSender::instance().sendOutCard(cards, static_cast<signed char>(n), levels, static_cast<signed char>(m))) {
    return false;
  }
  m_connection.ownActionSent();
  // The play is shown and taken off the hand before the server answers. m_sentPlay keeps the cards
  // so that takeBackRefusedAction can return them if the server refuses.
  m_cardManager->showOutCards(0, CardSpan(cards, n), CardSpan(levels, m));
  m_cardManager->rmvHandCards(CardSpan(cards, n));
  m_sentPlay.assign(cards, cards + n);
  m_cardManager->setIsNewTurn(false);
  m_cardManager->setIsMyTurn(false);
  m_cardManager->clearLizeCandidates();
  return true;
}

void GameThreeScene::takeBackRefusedAction() {
  // A refused bid or pass took no cards off the hand, so with no sent play there is nothing to
  // restore.
  if (m_sentPlay.empty()) return;
  // The server still holds the refused cards: so does the hand.
  m_cardManager->hideOutCards(0);
  m_cardManager->addHandCards(m_sentPlay, false);
  m_sentPlay.clear();
  // The card helper holds its own view of the player's hand, so it is given the full hand again
  // after the cards return.
  std::vector<CardSeq> hand;
  m_cardManager->getHandCards(hand);
  CardHelpNode::setSelfCardData(hand.data(), static_cast<int>(hand.size()));
}

void GameThreeScene::startRightSeatTurn() {
  // Ends the player's turn locally without waiting for the server. This part is done even when no
  // following seat is known; only the clock and the clearing of that seat's prompt and old play
  // are skipped then.
  m_cardManager->setIsMyTurn(false);
  // Every pass goes through here.
  m_connection.ownActionSent();
  const SeatType next = followingSeat();
  if (next == kNoSeat) return;
  m_viewManager->showClock(next, ClockType::OutCard, kClockSeconds);
  m_viewManager->clearOperPrompt(next);
  m_cardManager->hideOutCards(next);
}

void GameThreeScene::passTurn() {
  // The leader cannot pass.
  if (m_round.leads() || !ownTurnNow()) return;
  GameMsgSender::instance().sendNotOut();
  m_cardManager->setAllUnSelected();
  // This marks the action as sent, so a second pass message stops at the ownTurnNow check above.
  startRightSeatTurn();
}

// --- hint --------------------------------------------------------------------------------

int GameThreeScene::hintCandidates(bool leading, std::vector<DdzCard>& found) const {
  signed char hand[kMaxTableCards];
  signed char handN = 0;
  m_cardManager->getHandCards(hand, handN);
  // Leading, the last play counts as empty.
  static const TableRound::Play kNothing;
  const TableRound::Play& last = leading ? kNothing : m_round.standing();
  return LizeHelper::promptOutCards(leading, hand, handN, found, m_round.wildLevel(), last.cards.data(),
                                    static_cast<int>(last.cards.size()), last.levels.data(),
                                    static_cast<int>(last.levels.size()));
}

bool GameThreeScene::onTouchTipBtn(int presses, bool leading) {
  // Raises a playable choice and returns true, or sends a pass, ends the turn and returns false.
  // Callers must therefore post a play only on true.
  signed char hand[kMaxTableCards];
  signed char handN = 0;
  m_cardManager->getHandCards(hand, handN);
  // Leading with a hand that is one play: the whole hand.
  const bool wholeHand = leading && LizeHelper::getCardIsLegal(hand, handN, m_round.wildLevel());
  std::vector<DdzCard> found;
  hintCandidates(leading, found);
  if (!found.empty() || wholeHand) {
    m_cardManager->setAllUnSelected();
    // A hand that can go out in one play wins over the listed candidates, whatever the press
    // count.
    if (wholeHand) {
      m_cardManager->setSelectedCards(hand, handN, true);
    } else {
      // Repeated presses cycle through the candidates: with 3 found, press counts 0, 1, 2, 3 pick
      // 0, 1, 2, 0. The list cannot be empty here, since the whole-hand case was handled above.
      const DdzCard& pick = found[static_cast<size_t>(presses) % found.size()];
      signed char cards[kMaxTableCards];
      signed char n = 0;
      LizeHelper::getOriginCards(pick, cards, n);
      m_cardManager->setSelectedCards(cards, n, true);
    }
    return true;
  }
  GameMsgSender::instance().sendNotOut();
  m_viewManager->clearCardOperationControls();
  startRightSeatTurn();
  return false;
}

// --- deal done and the laizi level ---------------------------------------------------------

void GameThreeScene::onDealDone() {
  // A result of 0 means trustee is off and the player must bid, so the buttons appear. Otherwise
  // callRobTrustee has already dealt with the turn.
  if (m_bSelfBidsFirst) {
    if (callRobTrustee(false) == 0) m_viewManager->showCallorRobLordControl(true);
  }
  if (m_canShowCards) {
    if (m_showCardsOnDeal) {
      GameMsgSender::instance().sendBrightCard();
    } else {
      m_viewManager->showBrightView();
    }
    // The offer is used up here, whether the cards were shown automatically or the button was put
    // up.
    m_canShowCards = false;
  }
  checkShowCardCalc();
}

void GameThreeScene::onLaiziLevelShown(long level) {
  m_viewManager->clearOperPrompt(0);
  // The round took the level from the server's notice; the reveal only shows it.
  const signed char wild = m_round.wildLevel() != 0 ? m_round.wildLevel() : static_cast<signed char>(level);
  m_cardManager->setLizeLevel(wild);
  m_cardManager->showLizeLevel(wild, true);
  // If the play turn was held back for the reveal, it starts now. Under full trustee
  // outCardTrustee schedules the automatic play and returns non-zero, so no panel is shown.
  if (m_waitLaiziLevel && outCardTrustee(false) == 0) {
    m_viewManager->showOutCardControl(m_round.leads(), true);
    onCardSelectedEnd();
  }
}

// --- trustee -------------------------------------------------------------------------------

void GameThreeScene::setTrusteeStatus(TrusteeStatus status, bool fromServer) {
  // Read before the controls are cleared: the choice between bidding and playing below depends on
  // which panel was up.
  const int showing = m_viewManager->getShowingCardOperationControl();
  const int ownChair = m_playerManager->getSelfChairId();
  // Once acts for the current panel only and leaves m_trusteeStatus alone, so the next turn is the
  // player's again.
  if (status == TrusteeStatus::Once) {
    m_viewManager->clearCardOperationControls();
    if (showing == kTagCallorRobLord) {
      callRobTrustee(true);
    } else if (showing == kTagLizeOutSelector || showing == kTagOutCardNode) {
      outCardTrustee(true);
    }
    return;
  }
  m_trusteeStatus = status;
  if (status == TrusteeStatus::Off) {
    m_viewManager->hideTrustee();
    m_playerManager->resetTrustee(ownChair);
    // Only a change made on this side is reported; one that came from the server is not sent back
    // to it.
    if (!fromServer) GameMsgSender::instance().sendTrustee(0);
    return;
  }
  m_playerManager->backToNormal();
  m_viewManager->showTrustee();
  m_playerManager->setTrustee(ownChair);
  if (status == TrusteeStatus::On && !fromServer) GameMsgSender::instance().sendTrustee(1);
  m_viewManager->clearCardOperationControls();
  if (status != TrusteeStatus::On) return;
  if (showing == kTagCallorRobLord && fromServer) {
    // A server that puts the seat in trustee may bid for it at once: the
    // bid waits a moment and goes only if the bidding turn is still ours.
    unschedule(kKeyDelayCallRob);
    scheduleOnce([this](float dt) { delayCallRobTrustee(dt); }, kAutoPlaySeconds, kKeyDelayCallRob);
  } else if (showing == kTagCallorRobLord) {
    callRobTrustee(false);
  } else if (showing == kTagLizeOutSelector || showing == kTagOutCardNode) {
    outCardTrustee(false);
  }
}

int GameThreeScene::callRobTrustee(bool once) {
  // The automatic bid is a refusal in both modes. The return value tells the caller what happened:
  // 0 means nothing was sent and the player still has to choose.
  if (m_trusteeStatus == TrusteeStatus::On || once) {
    m_connection.ownActionSent();
    GameMsgSender::instance().sendNotCallRob();
  }
  return once ? static_cast<int>(TrusteeStatus::Once) : static_cast<int>(m_trusteeStatus);
}

int GameThreeScene::outCardTrustee(bool once) {
  if (once) {
    // Dropping a waiting run first means a repeated request restarts the one-second delay instead
    // of playing twice. The two modes use separate keys, so neither cancels the other.
    unschedule(kKeyDelayTrusteeOnce);
    scheduleOnce([this](float dt) { delayOutCardTrusteeOnce(dt); }, kAutoPlaySeconds, kKeyDelayTrusteeOnce);
    return static_cast<int>(TrusteeStatus::Once);
  }
  if (m_trusteeStatus == TrusteeStatus::On) {
    unschedule(kKeyDelayTrustee);
    scheduleOnce([this](float dt) { delayOutCardTrustee(dt); }, kAutoPlaySeconds, kKeyDelayTrustee);
  }
  return static_cast<int>(m_trusteeStatus);
}

void GameThreeScene::delayOutCardTrustee(float) {
  // The turn may have moved on during the delay, so it is checked again before anything is raised
  // or sent.
  if (!ownTurnNow()) return;
  // True means cards are raised, and the posted message takes them through playSelected like a
  // button press. False means the hint has already passed.
  if (onTouchTipBtn(0, m_round.leads())) {
    SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgPlayCards);
  }
}

void GameThreeScene::delayCallRobTrustee(float) {
  if (!ownBidTurnNow()) return;
  // Trustee went off meanwhile: the buttons come back.
  if (callRobTrustee(false) == 0) m_viewManager->showCallorRobLordControl(m_lastBidLevel <= 0);
}

void GameThreeScene::delayOutCardTrusteeOnce(float) {
  if (!ownTurnNow()) return;
  // A leader has to put something down, so the first hint is played. A follower simply passes,
  // even if the hand could beat the standing play.
  if (m_round.leads()) {
    if (onTouchTipBtn(0, true)) SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgPlayCards);
    return;
  }
  GameMsgSender::instance().sendNotOut();
  m_viewManager->clearCardOperationControls();
  startRightSeatTurn();
}

void GameThreeScene::onTrustee(void*) { setTrusteeStatus(TrusteeStatus::On, false); }

// --- music and the show-cards button -----------------------------------------------------

void GameThreeScene::setMusicEmotionType(int mood, bool autoReset) {
  // Cancels the reset of an earlier mood, which would otherwise cut the new one short. A mood set
  // at 0 s is due to end at 15 s; another set at 10 s with autoReset lasts until 25 s.
  unschedule(kKeyMoodReset);
  MusicController::getInstance()->setEmotion(mood);
  if (autoReset) scheduleOnce([this](float dt) { resetMusicEmotion(dt); }, kMoodResetSeconds, kKeyMoodReset);
}

void GameThreeScene::resetMusicEmotion(float) { MusicController::getInstance()->setEmotion(kMoodCommon); }

void GameThreeScene::hideBrightCardBtn(float) { m_viewManager->hideBrightView(); }
