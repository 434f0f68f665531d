#pragma once

// What the application frame needs of the game connection. The connection
// (in the network folder, which builds on this one) implements it and
// installs itself when it is built.
class NetLink {
 public:
  virtual ~NetLink() = default;

  // A table scene is on screen.
  virtual bool isInTable() const = 0;
  // Room-message delivery: off holds them, on first delivers the held ones in order.
  virtual void setRoomMsg(bool on) = 0;

  // The installed connection, null before one is built. Main thread only.
  static NetLink* get();
  static void install(NetLink* link);
};
