#pragma once
#include <cstdint>

#include "app/ParentScene.h"
#include "engine/Event.h"
#include "screens/CurrencyBar.h"

class DataXCmd;
class IDataX;

namespace eng {
class EventListenerKeyboard;
class Node;
namespace ui {
enum class TouchEventType;
}
}  // namespace eng

// The lobby. The login scene replaces itself with it; it stays under the
// table scenes it pushes until an account switch replaces it. It keeps the
// game connection alive with its heartbeat and reconnect loop, sends the
// start-up requests, shows the player's header and takes the player from a
// quick start or a picked room to a table.
class HallScene : public ParentScene {
 public:
  // Button tags of the hall's layout.
  enum ButtonTag {
    kTagStore = 0,
    kTagExchange = 1,
    kTagTask = 2,
    kTagQuickStart = 3,
    kTagActivity = 4,
    kTagSettings = 5,
    kTagBeansAdd = kTagCurrencyBeans,
    kTagTicketsAdd = kTagCurrencyTickets,
    kTagThree = 8,
    kTagLaizi = 9,
    kTagFour = 10,
    kTagSale1 = 11,
    kTagCoinSale = 12,
    kTagVip = 13,
    kTagFreeCoin = 14,
    kTagNewPlayer = 15,
    kTagSale2 = 16,
    kTagBag = 17,
    kTagSale3 = 18,
    kTagHead = 19,
    kTagDiamondsAdd = kTagCurrencyDiamonds,
  };
  // Tags of the connection timers (engine actions run on the scene).
  static constexpr int kActionHeartBeat = 0;
  static constexpr int kActionReconnect = 1;
  static constexpr float kHeartBeatSeconds = 30.f;
  static constexpr float kHeartBeatAnswerSeconds = 15.f;
  static constexpr float kReconnectSeconds = 5.f;
  // Background and foreground act only after this many frames.
  static constexpr unsigned kLifecycleFrames = 1200;
  // Notifications observed from onEnter to onExit.
  static constexpr int kEnterObserverCount = 35;

  // A new hall scene after its init; null when init fails.
  static ParentScene* getInstance();
  ~HallScene() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  // 1110/1111: the three- or four-player table with a fade; 10010: a toast.
  void onMessage(int id, ScenePayload& payload) override;
  virtual void onKeyReleased(eng::EventKeyboard::KeyCode key, eng::Event* event);

  // Core.
  void initUI();
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void updateInfo(void* object);
  void updateHead();
  void onReceiveChangeUserInfo(void* object);
  void playPeopleAction();
  void updatePeopleTime(float dt);
  void getGameCfg();
  void onReceiveGameJsonData(void* object);
  void onReceiveSmallRoomID(void* object);

  // Connection and heartbeat.
  void connectServer();
  void startHeartBeat();
  void stopHeartBeat();
  void sendHeartBeatPacket();
  void startHeartBeatTimer();
  void checkHeartBeat();
  void startReconnectTimer();
  void stopReconnectTimer();
  void checkIfConnected();
  void showBadNetWorkTip();
  void onReceiveHeartBeat(void* object);
  void onReceiveReconnect(void* object);
  void onNetworkChanged(void* object);
  void onEnterBackground(void* object);
  void onEnterForeground(void* object);

  // Room entry.
  void doQuickStartGame(void* object);
  void doQuickStartGame(short location, int roomId);
  void doEnterRoom(void* object);
  void onReceiveGameRule(void* object);
  void checkEnterRoom(int roomId);
  void enterRoom(int roomId);
  void onRecieveQuickStartGameResult(void* object);
  void onReceiveEnterRoomResult(void* object);
  void onReceiveRoomData(void* object);
  void onBackToHall(void* object);

  // Balances, props, tasks and awards; offers, payments and ads; red notes;
  // the goods catalogue. Observed by the hall, answered by its services.
  void onAdCallBack(void* object);
  void updateRedpoint(void* object);
  void onReceiveShowToast(void* object);
  void onReceiveTaskListData(void* object);
  void onReceiveGetPayTime(void* object);
  void onReceiveChangeCardHelperInfo(void* object);
  void onReceiveOrderInfo(void* object);
  void onReceiveBankruptHelp(void* object);
  void onRecommendItemNotify(void* object);
  void onReceiveCoinSale(void* object);
  void onRewardNotify(void* object);
  void onReceivePropChangeInfo(void* object);
  void onReceivePropData(void* object);
  void onReceiveDailyAwardData(void* object);
  void onReceiveDailyAwardData_1(void* object);
  void onReceiveActivityResp(void* object);
  void onReceiveGoodsData(void* object);
  void onReceiveVIPCfg(void* object);
  void onReceiveTaskDone(void* object);
  void onExchangeZuanshiResult(void* object);
  void onReceiveRednoteResp(void* object);
  void updateFirstChargeBtn();
  void updateTaskRedPoint(int awards);
  // Equipped dress-up that ran out falls back to the defaults.
  void checkSkinTime();

  short getLocation() const { return m_location; }
  bool isHeartBeatAnswered() const { return heartBeatAnswered_; }
  eng::Node* getRootNode() const { return root_; }

  // HallScene::m_location: the room-list location (RoomLocation), -1 none yet.
  short m_location = -1;

 private:
  void addEnterObservers();
  void markRedNoteClicked(int index);

  eng::Node* root_ = nullptr;
  eng::Node* bottomLeft_ = nullptr;
  eng::Node* bottomRight_ = nullptr;
  eng::Node* topLeft_ = nullptr;
  eng::Node* topRight_ = nullptr;
  eng::Node* left_ = nullptr;
  eng::Node* middle_ = nullptr;
  bool heartBeatAnswered_ = false;
  eng::EventListenerKeyboard* keyboard_ = nullptr;
  int peopleCountdown_ = 0;
  bool noNetPending_ = false;
};

// The record of a server answer carried by a notification when its command
// name is the expected one; null otherwise (another command, no record).
IDataX* hallAnswerRecord(void* object, const char* command);
// Whether a notification carries a server answer of that command, with or
// without its record.
bool isHallAnswer(void* object, const char* command);
