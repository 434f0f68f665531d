#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "net/proto/UserInfo.h"
#include "rules/CardCodes.h"
#include "rules/four/ActionInfo.h"
#include "table/scenes/BaseGameScene.h"

namespace eng {
class EventListenerKeyboard;
}
namespace tarvu_ddz::client {
class Tips;
}

// The current round's bottom cards (8), filled at the deal and by a
// reconnect snapshot; the landlord's hand receives them.
extern std::vector<CardSeq> finalCards;

// The four-player two-deck table: 25 cards to each player, 8 bottom cards
// for the landlord, calling then robbing, plays by the four-player rules.
// Every action arrives as a four-player action record inside the game-action
// notice; the player's actions go out through GameMsgSender the same way.
class GameFourScene : public BaseGameScene {
 public:
  static constexpr int kPlayers = 4;
  static constexpr int kDealCards = 25;
  static constexpr int kBottomCards = 8;
  static constexpr int kLordCards = 33;
  static constexpr signed char kClockSeconds = 20;
  static constexpr signed char kNoBigClockSeconds = 5;
  // Room for one action payload; a longer one is refused.
  static constexpr int kActionBufferSize = 1024;
  // Most cards a deal hands out, and a play hands to the card counter.
  static constexpr int kMaxDealCards = 36;
  static constexpr int kMaxPlayCards = 64;

  // A new table scene after its init; null when init fails.
  static ParentScene* getInstance();

  GameFourScene();
  ~GameFourScene() override;

  // The base's table screen, then the four-player card counter.
  bool init() override;

  void onEnter() override;
  void onExit() override;
  void onMessage(int id, ScenePayload& payload) override;

  // Game-action handlers: the decoded action and the notice's user id. An
  // action that does not decode never reaches them.
  void onStartGame(const tarvu_ddz::ActionInfoStartGame& start, int64_t playerId);
  void onCallOrRobLord(const tarvu_ddz::ActionInfoCallRobLandlord& bid, int64_t playerId);
  void onPlayCard(const tarvu_ddz::ActionInfoPlay& play, int64_t playerId);
  void onGameOver(const tarvu_ddz::ActionInfoGameover& over, int64_t playerId);
  void onTrustee(const tarvu_ddz::ActionInfoTrust& trust, int64_t playerId);
  void onReplay(const tarvu_ddz::DeskInfo& desk, int64_t playerId);

  // The player's side.
  void onTouchBtnMessage(int id, long data);
  void onCardSelectedEnd();
  void onClickOutCard();
  void onClickNOOut();
  bool onTouchTipBtn(signed char presses, bool leading);
  void handleNoBigger();
  TrusteeStatus getTrusteeStatus() const { return m_trusteeStatus; }
  void updateTrusteeUI();
  bool callRobTrustee(bool isCall, bool force);
  bool outCardTrustee(bool force);
  void setTrusteeStatus(TrusteeStatus status, bool fromServer);
  // "kEventonTouchTrusteeBtn".
  void onTrustee(void* object);
  // "event_gameresult_playagain".
  void onPlayAgain(void* object);

 protected:
  void cleanOwnTable() override;

 private:
  void onTableInfo(IDataX* record);
  void onGameAction(IDataX* record);
  void onGameEnd(IDataX* record);
  // Decodes an action's payload and hands it to its handler; one that does
  // not decode is logged with its mode and dropped.
  template <typename Action>
  void dispatch(void (GameFourScene::*handle)(const Action&, int64_t), const char* data, int length, int mode,
                int64_t playerId);
  // The server chair of a seat here, kNoChair off the table.
  int chairOfSeat(SeatType seat) const;
  // The player's turn as the round has it, with no own play on its way.
  bool ownTurnNow() const;
  // The raised cards make a play the round lets the player make.
  bool playable(const std::vector<CardSeq>& cards) const;
  // The standing play when the player follows, nothing when leading.
  std::vector<CardSeq> playToBeat() const;
  // The seat of a player seated here, kNoSeat (logged) for anyone else.
  SeatType seatOfActor(int64_t playerId, const char* what);
  // A new total multiple from the server: the part it changed grows by
  // new / current, then the total shows.
  void takeMultiple(int& part, int multiple);
  // The seat's own play as the server announced it: the hand keeps the
  // server's cards whether the play was the one sent or one the server made.
  void keepHandAsServerPlayed(const std::vector<CardSeq>& cards);
  // Seat 0's clock again with the snapshot's seconds.
  signed char ownClockSeconds() const;

  std::unique_ptr<tarvu_ddz::client::Tips> m_tips;
  // The own play sent and taken off the hand, until the server announces
  // the seat's play (empty: none waits).
  std::vector<CardSeq> m_sentPlay;
  std::array<char, kActionBufferSize> m_actionBuffer{};
  TrusteeStatus m_trusteeStatus = TrusteeStatus::Off;
  // A gap in the action numbers was seen: the round is read again from the
  // snapshot, and the notices before it are dropped.
  bool m_awaitingSnapshot = false;
  // Seconds left on the player's clock in the last snapshot.
  signed char m_ownClockSeconds = kClockSeconds;
};
