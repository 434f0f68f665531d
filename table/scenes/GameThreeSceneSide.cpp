// The three-player table's reconnect snapshot and side messages: trustee
// notices, show cards, open hands, the card counter's counts, the laizi
// level and the peek at the bottom cards.
#include <algorithm>

#include "app/MusicController.h"
#include "app/Toast.h"
#include "app/UserData.h"
#include "engine/core/Log.h"
#include "net/proto/OGameMsgBuffer.h"
#include "net/proto/OGameMsgs.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/TableEvents.h"
#include "table/views/AnimatePlayer.h"
#include "table/views/CardBuffer.h"
#include "table/views/CardHelpNode.h"
#include "table/views/CardManager.h"
#include "table/views/CardOrder.h"
#include "table/views/ClockNode.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"

namespace {

constexpr const char* kNetUnstableToast = "您的网络不稳定，可能导致牌局异常，请选择稳定网络进行游戏！";
constexpr const char* kBottomOpenToast = "底牌已经翻开！";
constexpr const char* kShowCardsVoice = "seen_card.mp3";
constexpr int kCallingStage = 3;
constexpr int kBiddingState = 1;
constexpr int kPlayingState = 2;
constexpr int kMinShowMultiple = 2;
constexpr int kMaxShowMultiple = 4;
constexpr int kMaxTrusteeFlag = 2;

template <typename Msg>
void decodeMsg(Msg& m, const unsigned char* payload, int length) {
  OGameMsgBuffer in(reinterpret_cast<const char*>(payload), length);
  m.decode(in);
}

// A trustee flag the table acts on: off, on or unstable network.
bool validTrusteeFlag(int flag) { return flag >= 0 && flag <= kMaxTrusteeFlag; }

}  // namespace

void GameThreeScene::onNotifyTrustee(const unsigned char* payload, int length) {
  OMsgSCNotifyTrust m;
  decodeMsg(m, payload, length);
  if (seatOfChair(m.chair) == kNoSeat || !validTrusteeFlag(m.state)) {
    eng::log("GameThreeScene: trustee notice %d for chair %d, ignored", m.state, m.chair);
    return;
  }
  if (m.chair == m_playerManager->getSelfChairId()) {
    setTrusteeStatus(static_cast<TrusteeStatus>(m.state), true);
    if (m.state == static_cast<int>(TrusteeStatus::NetUnstable)) {
      showToast(kNetUnstableToast, kTableToastSeconds);
      beginReconnect();
    }
    return;
  }
  if (m.state != 0) {
    m_playerManager->setTrustee(m.chair);
  } else {
    m_playerManager->resetTrustee(m.chair);
  }
}

// --- reconnect snapshot ---------------------------------------------------------------------

void GameThreeScene::onReplayMsg(const unsigned char* payload, int length) {
  const int own = m_playerManager->getSelfChairId();
  if (own < 0 || own >= kSeats) {
    eng::log("GameThreeScene: snapshot before the player's chair is known, ignored");
    return;
  }
  m_skipSeeBottomAnim = true;
  m_bRestored = true;
  OMsgSCReplayMsg m;
  m.ownChair = static_cast<int8_t>(own);
  decodeMsg(m, payload, length);
  reportReconnected();
  cleanTable();
  m_cardManager->setSelfMingPai(m.ownShown == 1);
  setSelfBean(UserData::getInstance()->beans);
  setDoubleTime(m.totalMultiple);
  setAllScore(m_callRobMultiple, m.callMultiple);
  setAllScore(m_bottomMultiple, m.bottomMultiple);
  setAllScore(m_bombMultiple, m.bombMultiple);
  const int callRob = m.callMultiple == 0 ? 1 : m.callMultiple;
  const int bottom = m.bottomMultiple == 0 ? 1 : m.bottomMultiple;
  const int bomb = m.bombMultiple == 0 ? 1 : m.bombMultiple;
  setAllScore(m_brightMultiple, m.totalMultiple / callRob / bottom / bomb);
  setGameState(static_cast<GameStatus>(m.gameState));
  const SeatType current = seatOfChair(m.turnChair);
  int seconds = kClockSeconds;
  if (current == 0) seconds = std::max(1, kClockSeconds - m.usedSeconds);
  const signed char wild = static_cast<signed char>(m.laiziRank);
  for (int chair = kSeats - 1; chair >= 0; --chair) {
    if (chair == m.turnChair) continue;
    const SeatType seat = seatOfChair(chair);
    if (seat == kNoSeat) continue;
    const OMsgSCReplayMsg::Seat* block = nullptr;
    for (const OMsgSCReplayMsg::Seat& s : m.seats) {
      if (s.chair == chair) block = &s;
    }
    if (block != nullptr && block->lastCount > 0) {
      const OMsgSCReplayMsg::Substitutes* subs = nullptr;
      for (const OMsgSCReplayMsg::Substitutes& s : m.substitutes) {
        if (s.chair == chair) subs = &s;
      }
      const int n = cardCount(block->lastCards, block->lastCount);
      const int levelCount = subs != nullptr ? std::min(static_cast<int>(subs->count), n) : 0;
      const auto* levels = subs != nullptr ? reinterpret_cast<const signed char*>(subs->ranks) : nullptr;
      m_cardManager->showOutCards(seat, reinterpret_cast<const signed char*>(block->lastCards), n, false, levels,
                                  levelCount);
      m_cardManager->setReplaceLevel(levels, levelCount);
    } else if (m.gameState == kPlayingState) {
      m_viewManager->showOperPrompt(seat, OperPromptType::NotOut);
    }
  }
  const bool lordKnown = seatOfChair(m.lordChair) != kNoSeat;
  if (m.gameState == kBiddingState && current != kNoSeat) {
    const bool calling = m.biddingStage == kCallingStage;
    m_viewManager->showClock(current, calling ? ClockType::CallLord : ClockType::RobLord,
                             static_cast<signed char>(seconds));
    m_cardManager->setIsMyTurn(current == 0);
    if (current == 0 && callRobTrustee(false) == 0) m_viewManager->showCallorRobLordControl(calling);
  } else if (m.gameState == kPlayingState && current != kNoSeat) {
    m_cardManager->setLizeLevel(wild);
    m_viewManager->showClock(current, ClockType::OutCard, static_cast<signed char>(seconds));
    m_cardManager->showBackCards(reinterpret_cast<const signed char*>(m.bottomCards), false, m.bottomMultiple);
    m_cardManager->showLizeLevel(wild, false);
    m_cardManager->setIsMyTurn(current == 0);
    if (lordKnown) {
      m_playerManager->setLordChair(m.lordChair);
      m_cardManager->setLordSeatType(seatOfChair(m.lordChair));
      m_cardManager->setLordOutCardTimes(m.lordPlayCount);
    }
  }
  m_cardManager->setHandCards(reinterpret_cast<const signed char*>(m.hand), cardCount(m.hand, m.handCount));
  // A new hand starts off turn: the turn is the snapshot's.
  m_cardManager->setIsMyTurn(current == 0 && (m.gameState == kBiddingState || m.gameState == kPlayingState));
  if (m.gameState == kPlayingState && current == 0) {
    const bool lead = m.standingChair == own || seatOfChair(m.standingChair) == kNoSeat;
    m_cardManager->setIsNewTurn(lead);
    if (outCardTrustee(false) == 0) {
      m_viewManager->showOutCardControl(lead, true);
      onCardSelectedEnd();
    }
  }
  signed char hand[kMaxTableCards];
  signed char handN = 0;
  m_cardManager->getHandCards(hand, handN);
  CardHelpNode::setSelfCardData(hand, handN);
  m_viewManager->updateCardData();
  const auto cardsLeftOf = [&m](int chair) {
    for (const OMsgSCReplayMsg::Seat& s : m.seats) {
      if (s.chair == chair) return static_cast<int>(s.cardsLeft);
    }
    return 0;
  };
  m_cardManager->setLeftCardNum(0, handN);
  m_cardManager->setLeftCardNum(2, cardsLeftOf((own + 1) % kSeats));
  m_cardManager->setLeftCardNum(1, cardsLeftOf((own + 2) % kSeats));
  for (int chair = 0; chair < kSeats; ++chair) {
    const int flag = m.trustee[chair];
    if (!validTrusteeFlag(flag)) {
      eng::log("GameThreeScene: snapshot trustee flag %d for chair %d, taken as off", flag, chair);
    }
    const int state = validTrusteeFlag(flag) ? flag : 0;
    if (chair == own) {
      setTrusteeStatus(static_cast<TrusteeStatus>(state), false);
    } else if (state != 0) {
      m_playerManager->setTrustee(chair);
    } else {
      m_playerManager->resetTrustee(chair);
    }
  }
  checkShowCardCalc();
  m_cardManager->setLeftCardNumVisible(2, true);
  m_cardManager->setLeftCardNumVisible(1, true);
}

// --- the other side messages -------------------------------------------------------------------

void GameThreeScene::onCanShowCards(const unsigned char* payload, int length) {
  OMsgSCCanShowCards m;
  decodeMsg(m, payload, length);
  if (m.flag == 0) {
    m_viewManager->hideBrightView();
    m_canShowCards = false;
  } else if (m_bRestored) {
    m_viewManager->showBrightView();
  } else {
    m_canShowCards = true;
  }
}

void GameThreeScene::onCurrHaveCards(const unsigned char* payload, int length) {
  OMsgSCCurrHaveCards m;
  decodeMsg(m, payload, length);
  const SeatType seat = seatOfChair(m.chair);
  if (seat == kNoSeat || seat == 0 || m.count == 0) return;
  m_cardManager->setBrightCards(reinterpret_cast<const signed char*>(m.cards), cardCount(m.cards, m.count), seat, false);
}

void GameThreeScene::onShowMyCardResult(const unsigned char* payload, int length) {
  OMsgSCShowMyCardResult m;
  decodeMsg(m, payload, length);
  if (m.showMultiple < kMinShowMultiple || m.showMultiple > kMaxShowMultiple) return;
  if (m_animatePlayer != nullptr) m_animatePlayer->playBrightMulti(0, m.showMultiple);
  MusicController::getInstance()->playOpertionEffection(kShowCardsVoice, isMale(0));
  m_cardManager->setSelfMingPai(true);
  scoreTotal(m_brightMultiple, m.multiple);
}

void GameThreeScene::onShowCardsResultAfterSureLord(const unsigned char* payload, int length) {
  OMsgSCShowCardsResultAfterSureLord m;
  decodeMsg(m, payload, length);
  const SeatType seat = seatOfChair(m.chair);
  if (seat == kNoSeat) return;
  if (m_animatePlayer != nullptr) m_animatePlayer->playBrightMulti(seat, m.showMultiple);
  MusicController::getInstance()->playOpertionEffection(kShowCardsVoice, isMale(seat));
  scoreTotal(m_brightMultiple, m.multiple);
}

void GameThreeScene::onCardCalcData(const unsigned char* payload, int length) {
  OMsgSCCardCalcData m;
  decodeMsg(m, payload, length);
  m_viewManager->setLeftCardData(m.counts);
}

void GameThreeScene::onRascalLevel(const unsigned char* payload, int length) {
  OMsgSCRascal m;
  decodeMsg(m, payload, length);
  m_viewManager->showRandomLizeSelector(m.rank);
}

void GameThreeScene::onLookBeneath(const unsigned char* payload, int length) {
  OMsgLookBeneath m;
  decodeMsg(m, payload, length);
  if (m.success != 0) {
    std::copy(m.cards, m.cards + kBottomCards, m_peekCards);
    sortCard(m_peekCards, kBottomCards);
    if (m_skipSeeBottomAnim) {
      m_cardManager->showBackCards(m_peekCards, false, 0);
    } else if (m_animatePlayer != nullptr) {
      m_animatePlayer->playerSeeBeneath(m_peekCards);
    }
  } else {
    showToast(kBottomOpenToast, kTableToastSeconds);
  }
  m_skipSeeBottomAnim = false;
}
