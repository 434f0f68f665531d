#pragma once
#include <cstdint>

#include "app/frame/ParentScene.h"
#include "engine/Event.h"
#include "hall/HallAnswers.h"
#include "hall/HallConnection.h"
#include "hall/HallRoomEntry.h"
#include "hall/HallScreen.h"
#include "hall/HallServices.h"
#include "screens/CurrencyBar.h"

namespace eng {
class EventListenerKeyboard;
class Node;
namespace ui {
enum class TouchEventType;
}
}  // namespace eng

// The lobby. The login scene replaces itself with it; it stays under the
// table scenes it pushes until an account switch replaces it. It shows the
// player's header, sends the start-up requests and hands the rest to its
// parts: the connection's heartbeat and reconnect loop, the road from a
// quick start or a picked room to a table, and the answers of its services.
class HallScene : public ParentScene, private HallScreen {
  // Declared first: the location below refers into the room entry.
  HallConnection connection_{*this};
  HallServices services_{*this};
  HallRoomEntry roomEntry_{*this, connection_, services_};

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
  static constexpr int kActionHeartBeat = HallConnection::kActionHeartBeat;
  static constexpr int kActionReconnect = HallConnection::kActionReconnect;
  static constexpr float kHeartBeatSeconds = HallConnection::kHeartBeatSeconds;
  static constexpr float kHeartBeatAnswerSeconds = HallConnection::kHeartBeatAnswerSeconds;
  static constexpr float kReconnectSeconds = HallConnection::kReconnectSeconds;
  // Background and foreground act only after this many frames.
  static constexpr unsigned kLifecycleFrames = HallConnection::kLifecycleFrames;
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
  void connectServer() { connection_.connectServer(); }
  void startHeartBeat() { connection_.startHeartBeat(); }
  void stopHeartBeat() { connection_.stopHeartBeat(); }
  void sendHeartBeatPacket() { connection_.sendHeartBeatPacket(); }
  void startHeartBeatTimer() { connection_.startHeartBeatTimer(); }
  void checkHeartBeat() { connection_.checkHeartBeat(); }
  void startReconnectTimer() { connection_.startReconnectTimer(); }
  void stopReconnectTimer() { connection_.stopReconnectTimer(); }
  void checkIfConnected() { connection_.checkIfConnected(); }
  void showBadNetWorkTip() { connection_.showBadNetWorkTip(); }
  void onReceiveHeartBeat(void* object) { connection_.onReceiveHeartBeat(object); }
  void onReceiveReconnect(void* object) { connection_.onReceiveReconnect(object); }
  void onNetworkChanged(void* object) { connection_.onNetworkChanged(object); }
  void onEnterBackground(void* object) { connection_.onEnterBackground(object); }
  void onEnterForeground(void* object) { connection_.onEnterForeground(object); }

  // Room entry.
  void doQuickStartGame(void* object) { roomEntry_.doQuickStartGame(object); }
  void doQuickStartGame(short location, int roomId) { roomEntry_.doQuickStartGame(location, roomId); }
  void doEnterRoom(void* object) { roomEntry_.doEnterRoom(object); }
  void onReceiveGameRule(void* object) { roomEntry_.onReceiveGameRule(object); }
  void checkEnterRoom(int roomId) { roomEntry_.checkEnterRoom(roomId); }
  void enterRoom(int roomId) { roomEntry_.enterRoom(roomId); }
  void onRecieveQuickStartGameResult(void* object) { roomEntry_.onRecieveQuickStartGameResult(object); }
  void onReceiveEnterRoomResult(void* object) { roomEntry_.onReceiveEnterRoomResult(object); }
  void onReceiveRoomData(void* object) { roomEntry_.onReceiveRoomData(object); }
  void onBackToHall(void* object) { roomEntry_.onBackToHall(object); }

  // Balances, props, tasks and awards; offers, payments and ads; red notes;
  // the goods catalogue. Observed by the hall, answered by its services.
  void onAdCallBack(void* object) { services_.onAdCallBack(object); }
  void updateRedpoint(void* object) { services_.updateRedpoint(object); }
  void onReceiveShowToast(void* object) { services_.onReceiveShowToast(object); }
  void onReceiveTaskListData(void* object) { services_.onReceiveTaskListData(object); }
  void onReceiveGetPayTime(void* object) { services_.onReceiveGetPayTime(object); }
  void onReceiveChangeCardHelperInfo(void* object) { services_.onReceiveChangeCardHelperInfo(object); }
  void onReceiveOrderInfo(void* object) { services_.onReceiveOrderInfo(object); }
  void onReceiveBankruptHelp(void* object) { services_.onReceiveBankruptHelp(object); }
  void onRecommendItemNotify(void* object) { services_.onRecommendItemNotify(object); }
  void onReceiveCoinSale(void* object) { services_.onReceiveCoinSale(object); }
  void onRewardNotify(void* object) { services_.onRewardNotify(object); }
  void onReceivePropChangeInfo(void* object) { services_.onReceivePropChangeInfo(object); }
  void onReceivePropData(void* object) { services_.onReceivePropData(object); }
  void onReceiveDailyAwardData(void* object) { services_.onReceiveDailyAwardData(object); }
  void onReceiveDailyAwardData_1(void* object) { services_.onReceiveDailyAwardData_1(object); }
  void onReceiveActivityResp(void* object) { services_.onReceiveActivityResp(object); }
  void onReceiveGoodsData(void* object) { services_.onReceiveGoodsData(object); }
  void onReceiveVIPCfg(void* object) { services_.onReceiveVIPCfg(object); }
  void onReceiveTaskDone(void* object) { services_.onReceiveTaskDone(object); }
  void onExchangeZuanshiResult(void* object) { services_.onExchangeZuanshiResult(object); }
  void onReceiveRednoteResp(void* object) { services_.onReceiveRednoteResp(object); }
  void updateFirstChargeBtn() { services_.updateFirstChargeBtn(); }
  void updateTaskRedPoint(int awards) { services_.updateTaskRedPoint(awards); }
  // Equipped dress-up that ran out falls back to the defaults.
  void checkSkinTime() { services_.checkSkinTime(); }

  short getLocation() const { return m_location; }
  bool isHeartBeatAnswered() const { return connection_.isHeartBeatAnswered(); }
  eng::Node* getRootNode() const { return root_; }

  // HallScene::m_location: the room-list location (RoomLocation), -1 none yet.
  short& m_location = roomEntry_.location();

 private:
  void addEnterObservers();
  void markRedNoteClicked(int index);
  eng::Node* layoutRoot() const override { return root_; }
  void redrawHeader() override { updateInfo(nullptr); }
  void redrawHead() override { updateHead(); }

  eng::Node* root_ = nullptr;
  eng::Node* bottomLeft_ = nullptr;
  eng::Node* bottomRight_ = nullptr;
  eng::Node* topLeft_ = nullptr;
  eng::Node* topRight_ = nullptr;
  eng::Node* left_ = nullptr;
  eng::Node* middle_ = nullptr;
  eng::EventListenerKeyboard* keyboard_ = nullptr;
  int peopleCountdown_ = 0;
  bool noNetPending_ = false;
};
