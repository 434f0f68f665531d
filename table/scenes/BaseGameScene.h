#pragma once
#include <cstdint>
#include <memory>

#include "app/frame/ParentScene.h"
#include "engine/Event.h"
#include "table/scenes/ScoreData.h"
#include "table/scenes/TableBalances.h"
#include "table/scenes/TableChat.h"
#include "table/scenes/TableConnection.h"
#include "table/scenes/TableOffers.h"
#include "table/scenes/TableScores.h"
#include "table/scenes/TableRound.h"

struct OMsgTableInfoNotify;

class AnimatePlayer;
class CardManager;
class IDataX;
class OMsgRecommendItemNotify;
class PlayerManager;
class ViewManager;

namespace eng {
class EventListenerKeyboard;
class Layer;
class Node;
namespace ui {
class ImageView;
class TextAtlas;
enum class TouchEventType;
}  // namespace ui
}  // namespace eng

// State of the round on the table. 3 is never set here; a three-player
// reconnect snapshot may carry it, and it counts as a round in progress.
enum class GameStatus : int32_t {
  Idle = 0,
  Calling = 1,
  Playing = 2,
  GameOver = 4,
  CallLord = 5,
  RobLord = 6,
};

// The player's auto-play state, kept by the concrete tables.
enum class TrusteeStatus : int32_t {
  Off = 0,
  On = 1,
  NetUnstable = 2,
  Once = 3,
};

// The part both table scenes share: the table screen (layouts, layers, the
// view managers, the theme background), its ten buttons, the observers of
// the table's notifications, the scene messages both tables handle, the way
// back to the hall, the gift box, the own clock, rewarded ads and tasks, and
// the automatic play again after a game. It owns the parts the tables call:
// the connection upkeep (m_connection), the scores (m_scores), the balances
// and props (m_balances), the offers (m_offers) and chat (m_chat); its public
// methods of the same names forward to them.
//
// A concrete table (GameThreeScene, GameFourScene):
//   - passes its number of players to the base, and schedules
//     startReceiveRoomMsg once 0.5 s after it is set up (kRoomMsgDelaySeconds);
//   - overrides onMessage, first calling BaseGameScene::onMessage, then
//     handling its own ids (2049..2068, 10201, 10203, 10204); the base frees
//     nothing: the payload owns every record;
//   - resets its own state in cleanOwnTable, which cleanTable calls;
//   - calls onEnter/onExit of the base first/last when it adds its own
//     observers;
//   - tells m_connection of every game action (alive), of its own actions
//     sent and answered, of each new turn, and reports a restored snapshot
//     (reportReconnected);
//   - handles what the base posts for it: "kEventonTouchTrusteeBtn" (the
//     trustee button during a round), 2061 and 2062 (onClockTicks: trustee on,
//     act once) and "event_gameresult_playagain" (the automatic play again).
// The game-over panel posts "kEventGameOver" with a non-null object when the
// round was won.
class BaseGameScene : public ParentScene {
 public:
  // Tags of the table's buttons.
  enum ButtonTag {
    kTagBack = 0,
    kTagTrustee = 1,
    kTagGiftBox = 2,
    kTagSettings = 3,
    kTagBeansAdd = 4,
    kTagTicketsAdd = 5,
    kTagCardCounter = 6,
    kTagTask = 7,
    kTagChat = 8,
    kTagScore = 9,
  };

  static constexpr float kRoomMsgDelaySeconds = 0.5f;
  static constexpr float kHeartBeatSeconds = 10.f;
  static constexpr float kWatchdogSeconds = 2.f;
  static constexpr int8_t kWatchdogTicks = TableConnection::kWatchdogTicks;
  static constexpr int8_t kWatchdogRetryTicks = TableConnection::kWatchdogRetryTicks;
  static constexpr int8_t kMaxReconnects = TableConnection::kMaxReconnects;
  static constexpr float kBackToHallSeconds = TableConnection::kBackToHallSeconds;
  static constexpr float kGameEndedBackSeconds = TableConnection::kGameEndedBackSeconds;
  static constexpr float kStartCheckSeconds = 3.f;
  static constexpr float kPlayAgainSeconds = 10.f;
  static constexpr int64_t kPlayAgainMinBeans = 1000;
  static constexpr int64_t kSubsidyBelowBeans = 1000;
  static constexpr float kLevelUpSeconds = 2.6f;
  static constexpr float kNoRoomAboveBackSeconds = 0.1f;

  // Schedule keys.
  static constexpr const char* kKeyRoomMsg = "startReceiveRoomMsg";
  static constexpr const char* kKeyHeartBeat = "sendHeartBeat";
  static constexpr const char* kKeyWatchdog = "timeOutReconnect";
  static constexpr const char* kKeyStartCheck = "onReceiveStartCheckTimeCount";
  static constexpr const char* kKeyCountDown = "timeCountDown";
  static constexpr const char* kKeyStartCountDown = "startCountDown";
  static constexpr const char* kKeyBackToHall = "delayBackToHall";
  static constexpr const char* kKeyLevelUp = "addRoomName";

  explicit BaseGameScene(int playerCount);
  ~BaseGameScene() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void onMessage(int id, ScenePayload& payload) override;

  // Resets the table between rounds: the base's state, the scores and
  // multiples, then the table's own (cleanOwnTable).
  virtual void cleanTable();
  // "EVENT_UPDATE_PROP_NUM".
  virtual void onUpdatePropInfo(void* object);

  void setGameState(GameStatus state);
  GameStatus getGameState() const { return m_gameState; }
  // No round in progress (Idle or GameOver).
  bool isRoundOver() const;
  void startReceiveRoomMsg(float dt);

  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  // Game over and the automatic play again.
  void onGameOver(void* won);
  void onReceiveStartCheckTimeCount(float dt);
  void timeCountDown(float dt);
  void startCountDown(float dt);

  // Connection upkeep.
  void sendHeartBeat(float dt);
  void timeOutReconnect(float dt);
  void reconnectHandler();
  void netErrorMsg(void* object);
  void beginReconnect();
  void onReceiveReconnect(void* object);
  // A refused own action: see TableConnection::onActionRefused.
  void onGameActionResp(const IDataX* record);
  // The refused action was the player's own, shown already: the table takes
  // back what it showed of it. Nothing by default.
  virtual void takeBackRefusedAction() {}
  // A table snapshot after reconnects: the toast that the game goes on, and
  // the count starts again.
  void reportReconnected();
  void onNetworkChange(long status);
  void onEnterBackground();
  void onEnterForeground();
  void onReceiveOfflineReconnect(void* object);
  void onReceiveReturnHall(void* object);
  void exitGameHandler(bool byUser);
  // The back key, from onEnter to onExit: closes the front dialog, or with
  // none lifts the own hand and leaves the table as the back button does.
  void listenForBackKey();
  void stopListeningForBackKey();
  void onKeyReleased(eng::EventKeyboard::KeyCode key, eng::Event* event);
  void delayBackToHall(float dt);
  // Play again with beans above the room's top and no room to offer (none
  // suits them, or this is the highest room, whose notice stays shut): the
  // table would wait for nothing, so it logs and goes back to the hall,
  // whose quick start finds a room or says why. False with a room to offer.
  bool leaveWhenNoRoomAbove(int suggested);
  void onChangeRoomAndStart(void* room);
  // True once the table is on its way back to the hall.
  bool isLeaving() const { return leaving_; }

  // Scores, multiples and room title.
  ScoreData currentScoreData() const;
  void setAllScore(int& part, int factor);
  void resetAllScore();
  void setDoubleTime(int multiple);
  void updateBaseScore();
  void updateRoomName(int roomId);
  // Seats the player at ownChair with the profile's data and the others from the table
  // information (chairs 0..chairs-1), then asks for the table's props.
  void seatPlayers(const OMsgTableInfoNotify& info, int ownChair, int chairs);
  void addRoomName(int delta);
  void onRoomLevelUp(void* room);
  void onReceiveShowScore(void* object);

  // Balances, props and the card counter.
  void setSelfBean(int64_t beans);
  void updateTicketNum();
  void onReceiveGameInfo(void* object);
  void onReceiveUserInfo(void* object);
  void onReceivePropChangeInfo(void* object);
  void onReceiveGameProp(void* object);
  void onReceivePropData(void* object);
  void checkShowCardCalc();
  void onCardCounterButton();
  void updateWinCount(void* object);
  void onClockTicks(int data);
  void shakeScene();
  void onShakeScene(void* object);
  void onReceiveHideGameover(void* object);
  void onReceiveShowToast(void* object);

  // Chat, emotions and dress-up.
  void onReceiveChatMsg(IDataX& record);
  void sendSelectSkinMsg();
  void parseSelectSkinMsg(int seat, int packed);
  void onReceiveEmotion(void* value);
  void onAnimationResp(IDataX& record);
  void onAnimationNotify(IDataX& record);
  // The seat of a player seated at this table, -1 for an id nobody here has.
  int seatOfSeatedPlayer(int64_t userId);

  // Offers, rewarded ads and tasks.
  void onReceiveCoinSale(void* object);
  void onExchangeZuanshiResult(void* object);
  void onRecommendItemNotify(void* object);
  void showGameoverGoods();
  void onReceiveOrderInfo(void* object);
  void onAdCallBack(void* kind);
  void onReceiveBankruptHelp(void* object);
  void onReceiveTaskDone(void* object);
  void onReceiveTaskListData(void* object);
  void updateTaskRedPoint(int ready);

  PlayerManager* getPlayerManager() const { return m_playerManager.get(); }
  CardManager* getCardManager() const { return m_cardManager.get(); }
  ViewManager* getViewManager() const { return m_viewManager.get(); }
  AnimatePlayer* getAnimatePlayer() const { return m_animatePlayer; }
  eng::Layer* getTableLayer() const { return m_layer; }
  eng::Node* getRootNode() const { return m_rootNode; }
  eng::Node* getBottomNode() const { return m_bottomNode; }
  const OMsgRecommendItemNotify& getRecommendNotify() const { return m_offers.recommend(); }
  int8_t getWatchdogTicks() const { return m_connection.watchdogTicks(); }
  int8_t getReconnectTimes() const { return m_connection.reconnectTimes(); }
  int getTotalMultiple() const { return m_scores.total(); }
  int getBaseScore() const { return m_scores.baseScore(); }
  bool isNoticeUp() const { return m_offers.isNoticeUp(); }
  bool isOfferPending() const { return m_offers.isOfferPending(); }
  bool isLevelUp() const { return m_bLevelUp; }
  // The round as the server has told it; what the table decides from.
  const TableRound& round() const { return m_round; }

 protected:
  // The concrete table's own part of cleanTable, after the base's.
  virtual void cleanOwnTable() = 0;
  // A new deal: the round starts afresh, the reconnect count and the
  // game-over mark of the last round go.
  void beginRound(int dealt);

  std::unique_ptr<PlayerManager> m_playerManager;
  eng::EventListenerKeyboard* m_keyboardListener = nullptr;
  std::unique_ptr<CardManager> m_cardManager;
  std::unique_ptr<ViewManager> m_viewManager;
  AnimatePlayer* m_animatePlayer = nullptr;
  GameStatus m_gameState = GameStatus::Idle;
  int8_t m_clockTimeouts = 0;
  bool m_bSelfBidsFirst = false;
  bool m_bRestored = false;
  int32_t m_playerCount = 0;
  bool m_bLevelUp = false;
  bool m_bContinueAbove = false;
  bool m_bContinueLower = false;
  eng::Layer* m_layer = nullptr;
  // The multiples, the base score and the room title.
  TableScores m_scores;
  // The parts of the round's multiple, for setAllScore.
  int32_t& m_brightMultiple = m_scores.bright;
  int32_t& m_callRobMultiple = m_scores.callRob;
  int32_t& m_bottomMultiple = m_scores.bottom;
  int32_t& m_bombMultiple = m_scores.bomb;
  int32_t& m_springMultiple = m_scores.spring;
  eng::Node* m_rootNode = nullptr;
  eng::Node* m_bottomNode = nullptr;
  TableRound m_round{0};
  // The watchdog, the reconnects, the action number and the own action on its way.
  TableConnection m_connection;
  // The bean and ticket labels and the props.
  TableBalances m_balances;
  // The offers, and whether one is up.
  TableOffers m_offers{m_balances};
  // Chat, dress-up broadcasts and interactive props.
  TableChat m_chat{m_playerCount, m_balances};

 private:
  TableConnection::Table connectionTable();
  void bindButtons();
  void showThemeBackground();
  void addObservers();
  void cancelPlayAgain();
  // Schedules the way back to the hall once; later calls change nothing.
  void scheduleBackToHall(float seconds);
  // The player sits in the landlord's chair.
  bool ownIsLandlord() const;

  bool leaving_ = false;
};
