#pragma once

namespace eng {
class Node;
}

// The hall's side of the game connection: it opens the link, proves it with
// a heartbeat and runs the reconnect loop when the link is in doubt. Its
// timers are engine actions on the node it is given (the hall scene), so
// they pause while a table covers the hall.
class HallConnection {
 public:
  // Tags of the timers on the node.
  static constexpr int kActionHeartBeat = 0;
  static constexpr int kActionReconnect = 1;
  static constexpr float kHeartBeatSeconds = 30.f;
  static constexpr float kHeartBeatAnswerSeconds = 15.f;
  static constexpr float kReconnectSeconds = 5.f;
  // Background and foreground act only after this many frames.
  static constexpr unsigned kLifecycleFrames = 1200;

  // The node runs the timers and outlives this part.
  explicit HallConnection(eng::Node& timers) : timers_(timers) {}

  void connectServer();
  void startHeartBeat();
  void stopHeartBeat();
  void sendHeartBeatPacket();
  void startHeartBeatTimer();
  void checkHeartBeat();
  void startReconnectTimer();
  void stopReconnectTimer();
  void checkIfConnected();
  // The toast and the reconnect loop: the answer to a link in doubt.
  void showBadNetWorkTip();
  void onReceiveHeartBeat(void* object);
  void onReceiveReconnect(void* object);
  void onNetworkChanged(void* object);
  void onEnterBackground(void* object);
  void onEnterForeground(void* object);

  bool isHeartBeatAnswered() const { return heartBeatAnswered_; }

 private:
  eng::Node& timers_;
  bool heartBeatAnswered_ = false;
};
