#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/NetBean.h"
#include "net/TSNotificationQueue.h"
#include "net/link/CLooper.h"
#include "net/link/NetLink.h"
#include "net/link/ScenePayload.h"

class IDataX;
namespace eng {
class Ref;
}

// What the game connection needs of the application around it: where scene
// messages go, the frame count, the toast, the Java part's events and the
// seating in a room. The application installs its own; a part left unset
// does nothing.
struct GameNetEnv {
  // Hands a scene message to the running scene; the payload owns its record.
  std::function<void(int id, ScenePayload payload)> postSceneMessage;
  std::function<unsigned long()> framesDrawn;
  std::function<void(const std::string& text, float seconds)> showToast;
  std::function<void(const std::string& event, const std::string& detail)> javaEvent;
  // The server seated the player in the room; true when its tables are
  // four-player ones.
  std::function<bool(int roomId)> seatedInRoom;
};

// The client's one connection to the game server, run every frame by the
// scene registry. Turns the fixed commands into scene messages (holding the
// room messages until the table wants them), posts every other known command
// as a notification, queues requests while offline and carries notifications
// from other threads to the main thread.
class GameNetBean : public NetBean, public CLooper, public NetLink {
 public:
  using Handler = void (GameNetBean::*)(IDataX* record);

  static constexpr unsigned long kReconnectAfterFrames = 1200;
  static constexpr int64_t kReconnectIntervalMs = 1000;
  static constexpr float kToastSeconds = 1.5f;
  // Room messages held while delivery is off; later ones are dropped.
  static constexpr size_t kMaxHeldRoomMessages = 1024;

  // The process-wide connection, installed as the application's link on
  // first use; the application gives it its environment.
  static GameNetBean* getInstance();

  explicit GameNetBean(GameNetEnv env);
  void setEnv(GameNetEnv env) { env_ = std::move(env); }
  ~GameNetBean() override;

  void loop() override { drive(); }
  int connect() override;
  void close() override;
  void drive() override;

  // Sends one encoded frame, or keeps it until the connection is up. A frame
  // not fully written when the connection ends goes back, in order, to the
  // offline queue and is sent after the next connect.
  void sendCommand(const unsigned char* frame, int length);
  // Drops every request waiting for a connection (after close: all of them).
  void resetOfflineQueue();

  bool isInTable() const override { return m_bInTable; }
  // Set by the table scenes on enter, cleared on exit.
  void setInTable(bool inTable) { m_bInTable = inTable; }
  void setRoomMsg(bool on) override;
  bool isRoomMsgOn() const { return m_bRoomMsgOn; }
  // Drops every held room message.
  void clearRoomMsg();
  // Main thread only: delivers now while room messages are on, else holds.
  void postRoomMsgThreadSafe(int id, IDataX* record);

  // Any thread. The object is retained until posted; see TSNotificationQueue.
  void postNotificationThreadSafe(const char* name, eng::Ref* object);
  void postNotificationThreadSafeAdopted(const char* name, eng::Ref* object);
  void postNotificationValueThreadSafe(const char* name, void* value);

  // The first handler bound to a name stays.
  void registerMsgFunc(const char* name, Handler handler);

  size_t heldRoomMessages() const { return held_.size(); }
  size_t offlineFrames() const { return offline_.size(); }

  bool m_bInTable = false;

 protected:
  void onConnected() override;
  void onDisconnected() override;
  void onConnectError() override;
  void onConnectTimeout() override;
  void onMessage(const char* frame, unsigned long length) override;

 private:
  void onKickPlayer(IDataX* record);
  void onTableInfoNotify(IDataX* record);
  void onGameActionNotify(IDataX* record);
  void onReceiveGameAction(IDataX* record);
  void onUserScoreChangeNotify(IDataX* record);
  void onPingResp(IDataX* record);
  void onReceiveChatMsg(IDataX* record);
  void onSubsidyNotify(IDataX* record);
  void onSendAnimationNotify(IDataX* record);
  void onSendAnimationResp(IDataX* record);

  void postDirect(int id, ScenePayload payload);
  void postRecord(int id, IDataX* record);
  void reportLost();
  // Moves the frames the socket has not fully taken to the offline queue.
  void keepUnsent();

  GameNetEnv env_;
  bool m_bRoomMsgOn = false;
  std::deque<std::pair<int, IDataX*>> held_;
  bool heldOverflow_ = false;
  std::deque<std::vector<char>> offline_;
  std::map<std::string, Handler, std::less<>> handlers_;
  TSNotificationQueue notifications_;
  bool reconnectRequested_ = false;
  int64_t lastReconnectMs_ = 0;
};
