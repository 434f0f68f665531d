#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "net/MSocket.h"
#include "net/SockAddress.h"
#include "net/proto/FrameSplitter.h"

// The connection state machine over one non-blocking socket: connects with a
// time limit, cuts the received stream into whole frames, keeps outgoing frames
// in order until the socket takes them. Driven once per frame; never blocks.
// One drive reads and dispatches a bounded amount; what a busy peer sent
// beyond it waits in the socket for the next frame.
class NetBean {
 public:
  enum State {
    kIdle = 1,
    kConnecting = 2,
    kConnected = 3,
    kTimedOut = 4,
    kConnectError = 5,
    kClosed = 6,
  };
  static constexpr int64_t kConnectTimeoutMs = 15000;
  static constexpr size_t kReadChunk = 8192;
  // Outgoing bytes the socket has not taken yet; beyond this the peer is dead.
  static constexpr size_t kDefaultMaxPendingBytes = 1u << 20;
  // What one drive takes in at most: bytes read and frames dispatched.
  static constexpr size_t kMaxReadPerDrive = 256 * 1024;
  static constexpr size_t kMaxFramesPerDrive = 64;

  NetBean();
  NetBean(const NetBean&) = delete;
  NetBean& operator=(const NetBean&) = delete;
  virtual ~NetBean();

  void setAddress(const char* ip, unsigned short port);
  // 1 started, -1 failed at once, -2 already connecting, -3 already connected.
  virtual int connect();
  virtual bool isConnected() const;
  virtual void close();
  virtual void drive();
  // Sends one frame, keeping what the socket does not take at once.
  virtual void write(const char* data, unsigned long length);

  int state() const { return state_; }
  size_t pendingBytes() const { return outBytes_; }
  // Received bytes not yet dispatched as frames.
  size_t bufferedBytes() const { return splitter_.buffered(); }
  const SockAddress& address() const { return address_; }
  void setMaxPendingBytes(size_t bytes) { maxPending_ = bytes; }

 protected:
  virtual void onConnected() {}
  virtual void onDisconnected() {}
  virtual void onConnectError() {}
  virtual void onConnectTimeout() {}
  // One whole frame, header included; valid only during the call.
  virtual void onMessage(const char* frame, unsigned long length) {
    (void)frame;
    (void)length;
  }

  // The frame splitter, fed by drive: dispatches whole frames while the
  // drive's frame budget lasts, keeping the rest for the next drive.
  void read(const char* data, int length);

  // The outgoing frames the socket has not fully taken, in order, whole (a
  // frame cut in the middle is given back entire); the backlog is empty after.
  std::deque<std::vector<char>> takeUnsentFrames();

 private:
  // Ends the connection after a hook, unless the hook already closed or
  // reconnected it.
  void endWith(int state, void (NetBean::*hook)());
  void disconnect();
  // Sends queued frames; false when the connection ended.
  bool flush();
  bool sendSome(const char* data, size_t length, size_t& sent);
  // Dispatches buffered frames within the budget; false when the
  // connection ended or was replaced meanwhile.
  bool dispatchFrames();
  void dropBacklog();

  int64_t connectStartMs_ = 0;
  char readBuffer_[kReadChunk];
  SockAddress address_;
  FrameSplitter splitter_;
  std::deque<std::vector<char>> out_;
  size_t outSent_ = 0;   // bytes of the front frame already sent
  size_t outBytes_ = 0;  // bytes of out_ not sent yet
  size_t frameBudget_ = kMaxFramesPerDrive;
  MSocket socket_;
  int state_ = kIdle;
  // Bumped by every connect and close; a change tells a caller that a hook
  // ended or replaced the connection it was working on.
  uint64_t generation_ = 0;
  size_t maxPending_ = kDefaultMaxPendingBytes;
};
