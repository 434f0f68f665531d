#pragma once
#include <map>
#include <vector>

#include "engine/Event.h"
#include "net/proto/OGameMsgs.h"
#include "rules/CardCodes.h"
#include "rules/DdzCard.h"
#include "table/scenes/BaseGameScene.h"
#include "table/views/SeatType.h"

namespace eng {
class EventListenerKeyboard;
}  // namespace eng

// The three-player table (classic and laizi): seating, the deal, calling and
// robbing, the bottom cards and the wild level, the plays, the round's end
// and the game-over panel, the player's actions (bidding, selection, hint,
// play, pass, laizi readings, show cards, trustee, back key), play again and
// room change, and the reconnect snapshot. Every table event arrives as a
// game-action notice carrying one byte-packed table message.
class GameThreeScene : public BaseGameScene {
 public:
  static constexpr int kSeats = 3;
  static constexpr int kDealtCards = 17;
  static constexpr int kBottomCards = 3;
  static constexpr int kLordCards = 20;
  static constexpr int kClockSeconds = 20;
  static constexpr int kNoBigClockSeconds = 5;
  // The longest table message kept; a longer payload is dropped.
  static constexpr int kActionBufferSize = 1024;
  static constexpr float kAutoPlaySeconds = 1.f;
  static constexpr float kHideBrightSeconds = 5.f;
  static constexpr float kMoodResetSeconds = 15.f;
  static constexpr float kLevelChangeSeconds = 2.5f;

  // Schedule keys.
  static constexpr const char* kKeyDelayTrustee = "delayOutCardTrustee";
  static constexpr const char* kKeyDelayTrusteeOnce = "delayOutCardTrusteeOnce";
  static constexpr const char* kKeyDelayCallRob = "delayCallRobTrustee";
  static constexpr const char* kKeyHideBright = "hideBrightCardBtn";
  static constexpr const char* kKeyMoodReset = "resetMusicEmotion";

  // A new table scene after its init; null when init fails.
  static ParentScene* getInstance();

  GameThreeScene();
  ~GameThreeScene() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void onMessage(int id, ScenePayload& payload) override;

  // The player's side.
  void onTouchBtnMessage(int id, long data);
  void onCardSelectedEnd();
  bool onTouchTipBtn(int presses, bool leading);
  // The hint's candidates for the hand against the last play (none when
  // leading); their number.
  int hintCandidates(bool leading, std::vector<DdzCard>& found) const;
  TrusteeStatus getTrusteeStatus() const { return m_trusteeStatus; }
  void setTrusteeStatus(TrusteeStatus status, bool fromServer);
  int callRobTrustee(bool once);
  int outCardTrustee(bool once);
  void delayOutCardTrustee(float dt);
  void delayOutCardTrusteeOnce(float dt);
  void delayCallRobTrustee(float dt);
  void onTrustee(void* object);
  void setMusicEmotionType(int mood, bool autoReset);
  void resetMusicEmotion(float dt);
  void hideBrightCardBtn(float dt);

  // Play again and room change.
  void onPlayAgain(void* object);
  void onQuickStartResp(void* object);
  void onLookBeneathResp(void* object);

  bool isWaitingLaiziLevel() const { return m_waitLaiziLevel; }
  bool isShowCardsOnDeal() const { return m_showCardsOnDeal; }
  bool canShowCards() const { return m_canShowCards; }
  bool isRestored() const { return m_bRestored; }
  int passCount() const { return m_passCount; }

 protected:
  void cleanOwnTable() override;

 private:
  using Handler = void (GameThreeScene::*)(const unsigned char* payload, int length);

  // The player's turn as the round has it, with no own action on its way.
  bool ownTurnNow() const;
  // The player's bidding turn as the round has it, with no own bid on its way.
  bool ownBidTurnNow() const;

  // Scene messages of the round.
  void onGameAction(const IDataX* record);
  void onGameEnd(const IDataX* record);
  void onTableInfo(const IDataX* record);

  // Decodes a table message and hands it to its handler; a message that
  // does not decode is logged with its type and dropped.
  template <typename Msg, void (GameThreeScene::*Handle)(const Msg&)>
  void dispatch(const unsigned char* payload, int length);
  // What a message needs to know before it decodes.
  void prepareDecode(OMsgSCGiveCard& m) const;
  void prepareDecode(OMsgSCReplayMsg& m) const;
  template <typename Msg>
  void prepareDecode(Msg&) const {}

  // The round's main line.
  void onDealCard(const OMsgSCDealCard& m);
  void onOrder(const OMsgSCOrder& m);
  void onShowBeneath(const OMsgSCShowBeneath& m);
  void onGiveCard(const OMsgSCGiveCard& m);
  void onFinishRound(const OMsgSCFinishRound& m);
  // The snapshot and the side messages.
  void onReplayMsg(const OMsgSCReplayMsg& m);
  void onNotifyTrustee(const OMsgSCNotifyTrust& m);
  void onCanShowCards(const OMsgSCCanShowCards& m);
  void onCurrHaveCards(const OMsgSCCurrHaveCards& m);
  void onShowMyCardResult(const OMsgSCShowMyCardResult& m);
  void onShowCardsResultAfterSureLord(const OMsgSCShowCardsResultAfterSureLord& m);
  void onCardCalcData(const OMsgSCCardCalcData& m);
  void onLookBeneath(const OMsgLookBeneath& m);
  void onRascalLevel(const OMsgSCRascal& m);

  // The player's actions.
  void playSelected();
  void playChosenReading(long index);
  // False when the play could not be sent.
  bool sendPlay(const signed char* cards, int n, const signed char* levels, int m);
  void passTurn();
  void takeBackRefusedAction() override;
  // The seat's own play as the server announced it: the one sent comes off
  // the hand (done when sent), one the server made instead goes in its place.
  void keepHandAsServerPlayed(const std::vector<CardSeq>& cards, const signed char* levels, int levelCount);
  void onDealDone();
  void onLaiziLevelShown(long level);
  // Seat 1 plays next: its clock, no prompt, its previous play hidden.
  void startRightSeatTurn();
  void scoreTotal(int32_t& part, int32_t newTotal);
  // The seat of a server chair of this table; kNoSeat outside 0..2.
  SeatType seatOfChair(int chair) const;
  bool isMale(SeatType seat);
  // The seat that plays after the player.
  SeatType followingSeat() const;
  bool isLaiziRoom() const;
  // Moves to another room of the list after the level animation.
  void changeLevel(bool up);

  std::map<int, Handler> m_msgHandlers;
  unsigned char m_actionBuffer[kActionBufferSize] = {};
  signed char m_lastBidLevel = 0;
  bool m_waitLaiziLevel = false;
  TrusteeStatus m_trusteeStatus = TrusteeStatus::Off;
  signed char m_lastNextChair = 0;
  signed char m_passCount = -1;
  bool m_canShowCards = false;
  bool m_showCardsOnDeal = false;
  bool m_skipSeeBottomAnim = false;
  CardSeq m_peekCards[kBottomCards] = {};
  // The play sent and not yet answered, off the hand meanwhile.
  std::vector<CardSeq> m_sentPlay;
};
