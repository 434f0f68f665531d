// The three-player table's reconnect snapshot and side messages: trustee
// notices, show cards, open hands, the card counter's counts, the laizi
// level and the peek at the bottom cards.
#include <algorithm>
#include <utility>
#include <vector>

#include "app/frame/MusicController.h"
#include "app/state/UserData.h"
#include "app/ui/Toast.h"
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
#include "table/views/LizeHelper.h"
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

// A trustee flag the table acts on: off, on or unstable network.
bool validTrusteeFlag(int flag) { return flag >= 0 && flag <= kMaxTrusteeFlag; }

}  // namespace

// The own seat goes through setTrusteeStatus, which can end in a reconnect; another seat only gets
// its mark set or removed. A bad chair or flag is dropped before the flag is cast to
// TrusteeStatus.
void GameThreeScene::onNotifyTrustee(const OMsgSCNotifyTrust& m) {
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
  // For another player the flags 1 and 2 look the same: an unstable network also shows as trustee.
  if (m.state != 0) {
    m_playerManager->setTrustee(m.chair);
  } else {
    m_playerManager->resetTrustee(m.chair);
  }
}

// --- reconnect snapshot ---------------------------------------------------------------------

void GameThreeScene::onReplayMsg(const OMsgSCReplayMsg& m) {
  const int own = m_playerManager->getSelfChairId();
  // The chair arithmetic further down takes own as 0 to kSeats - 1, so nothing is touched before
  // that holds.
  if (own < 0 || own >= kSeats) {
    eng::log("GameThreeScene: snapshot before the player's chair is known, ignored");
    return;
  }
  // Both flags outlive this call: the first makes the next onLookBeneath draw the cards without
  // animation, the second makes onCanShowCards show its button at once.
  m_skipSeeBottomAnim = true;
  m_bRestored = true;
  reportReconnected();
  cleanTable();
  m_cardManager->setSelfMingPai(m.ownShown == 1);
  setSelfBean(UserData::getInstance()->beans);
  setDoubleTime(m.totalMultiple);
  setAllScore(m_callRobMultiple, m.callMultiple);
  setAllScore(m_bottomMultiple, m.bottomMultiple);
  setAllScore(m_bombMultiple, m.bombMultiple);
  // A part of 0 counts as 1, which keeps the divisions below from dividing by zero.
  const int callRob = m.callMultiple == 0 ? 1 : m.callMultiple;
  const int bottom = m.bottomMultiple == 0 ? 1 : m.bottomMultiple;
  const int bomb = m.bombMultiple == 0 ? 1 : m.bombMultiple;
  // The bright part is what remains of the total: 24 with call 3, bottom 2 and bomb 2 gives 24 / 3
  // / 2 / 2 = 2.
  setAllScore(m_brightMultiple, m.totalMultiple / callRob / bottom / bomb);
  setGameState(static_cast<GameStatus>(m.gameState));
  const SeatType current = seatOfChair(m.turnChair);
  int seconds = kClockSeconds;
  // Only the own clock is shortened by the time already used, and it keeps at least one second;
  // another player's clock starts full.
  if (current == 0) seconds = std::max(1, kClockSeconds - m.usedSeconds);
  const signed char wild = static_cast<signed char>(m.laiziRank);
  const bool playing = m.gameState == kPlayingState;
  if (playing) m_round.setWildLevel(wild);
  // Finds a block by its chair field, not its position; null when the snapshot has none for that
  // chair.
  const auto blockOf = [&m](int chair) -> const OMsgSCReplayMsg::Seat* {
    for (const OMsgSCReplayMsg::Seat& s : m.seats) {
      if (s.chair == chair) return &s;
    }
    return nullptr;
  };
  // Rebuilds a chair's last play; a missing block or a count of 0 gives back the default Play.
  const auto playOf = [&m, &blockOf](int chair) {
    TableRound::Play play;
    const OMsgSCReplayMsg::Seat* block = blockOf(chair);
    if (block == nullptr || block->lastCount == 0) return play;
    play.chair = chair;
    const auto* cards = reinterpret_cast<const signed char*>(block->lastCards);
    play.cards.assign(cards, cards + cardCount(block->lastCards, block->lastCount));
    for (const OMsgSCReplayMsg::Substitutes& s : m.substitutes) {
      if (s.chair != chair) continue;
      const auto* ranks = reinterpret_cast<const signed char*>(s.ranks);
      // Never more substitute ranks than cards: 7 ranks for a play of 5 cards are cut to 5.
      play.levels.assign(ranks, ranks + std::min(static_cast<size_t>(s.count), play.cards.size()));
    }
    return play;
  };
  // The play to beat is the standing chair's, drawn last so the table's
  // last play is that one too.
  const int standingChair = seatOfChair(m.standingChair) != kNoSeat ? m.standingChair : TableRound::kNoChair;
  std::vector<int> drawOrder;
  // The chair on turn is left out, as its last play is about to be replaced. With three seats,
  // turn 0 and standing 1, the order is 2, then 1.
  for (int chair = kSeats - 1; chair >= 0; --chair) {
    if (chair != m.turnChair && chair != standingChair) drawOrder.push_back(chair);
  }
  if (standingChair != TableRound::kNoChair && standingChair != m.turnChair) drawOrder.push_back(standingChair);
  for (int chair : drawOrder) {
    const SeatType seat = seatOfChair(chair);
    if (seat == kNoSeat) continue;
    TableRound::Play play = playOf(chair);
    if (!play.isPass()) {
      m_cardManager->showOutCards(seat, play.cards, play.levels);
      m_cardManager->setReplaceLevel(play.levels.data(), static_cast<int>(play.levels.size()));
    } else if (playing) {
      m_viewManager->showOperPrompt(seat, OperPromptType::NotOut);
    }
  }
  // The standing play is stored even when its chair is on turn and so was not drawn. Its type is
  // worked out from the cards, the substitutes and the wild rank, before the play is moved away.
  if (playing && standingChair != TableRound::kNoChair) {
    TableRound::Play play = playOf(standingChair);
    play.type = LizeHelper::getCardTypeExt(play.cards.data(), static_cast<int>(play.cards.size()), play.levels.data(),
                                           static_cast<int>(play.levels.size()), wild);
    m_round.setStanding(std::move(play));
  }
  const bool lordKnown = seatOfChair(m.lordChair) != kNoSeat;
  if (lordKnown) m_round.setLord(m.lordChair);
  if (m.gameState == kBiddingState && current != kNoSeat) {
    m_round.setTurn(m.turnChair, false);
    const bool calling = m.biddingStage == kCallingStage;
    m_viewManager->showClock(current, calling ? ClockType::CallLord : ClockType::RobLord,
                             static_cast<signed char>(seconds));
    m_cardManager->setIsMyTurn(current == 0);
    // The bidding buttons appear only on the own turn and when callRobTrustee returns 0.
    if (current == 0 && callRobTrustee(false) == 0) m_viewManager->showCallorRobLordControl(calling);
  } else if (playing && current != kNoSeat) {
    // The second argument is true when the player leads: nobody's play stands, or the standing
    // play is their own. Standing 1 and turn 1 is a lead; standing 1 and turn 2 is not.
    m_round.setTurn(m.turnChair, m.standingChair == m.turnChair || standingChair == TableRound::kNoChair);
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
  m_cardManager->setIsMyTurn(current == 0 && (m.gameState == kBiddingState || playing));
  if (playing && current == 0) {
    // Reads the round's answer, so setTurn above has to come first.
    const bool lead = m_round.leads();
    m_cardManager->setIsNewTurn(lead);
    if (outCardTrustee(false) == 0) {
      m_viewManager->showOutCardControl(lead, true);
      onCardSelectedEnd();
    }
  }
  // The hand is read back from the card manager, so the help and the own card count work from the
  // cards it holds rather than from the raw message.
  signed char hand[kMaxTableCards];
  signed char handN = 0;
  m_cardManager->getHandCards(hand, handN);
  CardHelpNode::setSelfCardData(hand, handN);
  m_viewManager->updateCardData();
  for (int chair = 0; chair < kSeats; ++chair) {
    const OMsgSCReplayMsg::Seat* block = blockOf(chair);
    // The own count comes from the hand just read; a chair without a block counts as 0.
    m_round.setCardsLeft(chair, chair == own ? handN : block != nullptr ? block->cardsLeft : 0);
  }
  m_cardManager->setLeftCardNum(0, handN);
  // The next chair sits at seat 2 and the one after at seat 1: for own chair 2 these are chairs 0
  // and 1.
  m_cardManager->setLeftCardNum(2, m_round.cardsLeft((own + 1) % kSeats));
  m_cardManager->setLeftCardNum(1, m_round.cardsLeft((own + 2) % kSeats));
  for (int chair = 0; chair < kSeats; ++chair) {
    // The flags are indexed by chair, not by seat. An invalid one becomes 0, so that chair's
    // trustee state is still reset.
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

void GameThreeScene::onCanShowCards(const OMsgSCCanShowCards& m) {
  // A flag of 0 withdraws the offer. Otherwise a restored table shows the button at once, while a
  // normal one only notes the permission in m_canShowCards.
  if (m.flag == 0) {
    m_viewManager->hideBrightView();
    m_canShowCards = false;
  } else if (m_bRestored) {
    m_viewManager->showBrightView();
  } else {
    m_canShowCards = true;
  }
}

void GameThreeScene::onCurrHaveCards(const OMsgSCCurrHaveCards& m) {
  const SeatType seat = seatOfChair(m.chair);
  // The own seat is skipped because this draws other players' open hands; an empty list leaves
  // what is shown unchanged.
  if (seat == kNoSeat || seat == 0 || m.count == 0) return;
  m_cardManager->setBrightCards(reinterpret_cast<const signed char*>(m.cards), cardCount(m.cards, m.count), seat, false);
}

void GameThreeScene::onShowMyCardResult(const OMsgSCShowMyCardResult& m) {
  // A multiple outside 2 to 4 drops the whole answer, so the hand is not marked as shown and the
  // score stays.
  if (m.showMultiple < kMinShowMultiple || m.showMultiple > kMaxShowMultiple) return;
  if (m_animatePlayer != nullptr) m_animatePlayer->playBrightMulti(0, m.showMultiple);
  MusicController::getInstance()->playOpertionEffection(kShowCardsVoice, isMale(0));
  m_cardManager->setSelfMingPai(true);
  // The score takes the message's multiple; showMultiple only picks the animation.
  scoreTotal(m_brightMultiple, m.multiple);
}

void GameThreeScene::onShowCardsResultAfterSureLord(const OMsgSCShowCardsResultAfterSureLord& m) {
  const SeatType seat = seatOfChair(m.chair);
  if (seat == kNoSeat) return;
  // The animation needs its player; the voice and the score follow without it.
  if (m_animatePlayer != nullptr) m_animatePlayer->playBrightMulti(seat, m.showMultiple);
  MusicController::getInstance()->playOpertionEffection(kShowCardsVoice, isMale(seat));
  scoreTotal(m_brightMultiple, m.multiple);
}

void GameThreeScene::onCardCalcData(const OMsgSCCardCalcData& m) {
  m_viewManager->setLeftCardData(m.counts);
}

void GameThreeScene::onRascalLevel(const OMsgSCRascal& m) {
  // Plays decode and judge with the level from now; the reveal is for the eye.
  m_round.setWildLevel(m.rank);
  m_viewManager->showRandomLizeSelector(m.rank);
}

// Keeps a sorted copy of the bottom cards in m_peekCards and draws from that copy, at once after a
// snapshot and animated otherwise.
void GameThreeScene::onLookBeneath(const OMsgLookBeneath& m) {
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
  // Cleared after a refusal too, so a snapshot suppresses the animation for one answer only.
  m_skipSeeBottomAnim = false;
}
