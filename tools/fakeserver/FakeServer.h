#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>

namespace fake {

// One accepted client connection of the fake server.
class Session {
 public:
  explicit Session(int fd, int id);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  int id() const { return id_; }
  bool isOpen() const { return fd_ >= 0; }

  // Queues bytes; they leave in order on the following steps.
  void send(const std::vector<char>& bytes);
  void send(const char* data, size_t length);
  // At most this many bytes leave per step (0: as many as the socket takes).
  void setDrip(size_t bytesPerStep) { drip_ = bytesPerStep; }
  // A session that stops reading makes the client's sends back up.
  void setReading(bool on) { reading_ = on; }
  // From now on sends copies of frame without pause, as fast as the client
  // takes them (an empty frame ends the flood).
  void flood(const std::vector<char>& frame) { flood_ = frame; }
  bool isFlooding() const { return !flood_.empty(); }
  // Copies of the flood frame queued so far.
  uint64_t floodedFrames() const { return flooded_; }
  // Closes once everything queued so far has left; later sends are dropped,
  // so the last bytes queued (a frame cut part way) are the last the peer reads.
  void closeAfterSend() { closeWhenDrained_ = true; }
  void closeNow();
  size_t queuedBytes() const { return out_.size() - outHead_; }

  // Everything read from the client so far that the owner has not consumed.
  std::vector<char>& received() { return in_; }
  // True when the client has closed its end.
  bool peerClosed() const { return peerClosed_; }

 private:
  friend class FakeServer;
  // Returns true when bytes were read.
  bool pumpRead();
  void pumpWrite();
  void topUpFlood();

  int fd_;
  int id_;
  // Set by the step's poll: the socket has bytes (or news) to read.
  bool readable_ = true;
  std::vector<char> out_;
  size_t outHead_ = 0;
  std::vector<char> in_;
  size_t drip_ = 0;
  bool reading_ = true;
  bool closeWhenDrained_ = false;
  bool peerClosed_ = false;
  std::vector<char> flood_;
  uint64_t flooded_ = 0;
};

// A loopback TCP server stepped by its owner: each step accepts, reads and
// writes without blocking (or waits up to a bound for activity).
class FakeServer {
 public:
  FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;
  virtual ~FakeServer();

  // Listens on 127.0.0.1; port 0 picks a free one.
  bool listen(uint16_t port = 0);
  uint16_t port() const { return port_; }
  void stopListening();

  // One step; waitMs bounds the wait for activity (0: none).
  void step(int waitMs = 0);

  // Sessions accepted so far, forgotten ones included.
  size_t sessionCount() const { return static_cast<size_t>(nextId_ - 1); }
  // The index-th session accepted; null past the count or once forgotten.
  Session* session(size_t index) { return sessionWithId(static_cast<int>(index) + 1); }
  Session* sessionWithId(int id);
  // The most recently accepted session, or null.
  Session* latest() { return session(sessionCount() - 1); }
  // Frees the sessions the server has closed (a long run reconnects many
  // times); a test that holds a session keeps it by not calling this.
  void forgetClosedSessions();

 protected:
  virtual void onAccept(Session& session) { (void)session; }
  // New bytes are in session.received().
  virtual void onReceive(Session& session) { (void)session; }
  // Every step, after accepting and before the sessions are served.
  virtual void onStep() {}
  // The session is about to be freed.
  virtual void onForget(Session& session) { (void)session; }

 private:
  // Polls the listening socket and the sessions (waiting up to waitMs);
  // false when it cannot tell, so that every socket is tried.
  bool pollSockets(int waitMs);

  int listenFd_ = -1;
  uint16_t port_ = 0;
  int nextId_ = 1;
  // In the order accepted (by id).
  std::vector<std::unique_ptr<Session>> sessions_;
  // The poll set of a step, kept from one step to the next; polledOf_[i] is
  // the session of entry i + 1 when the listening socket is entry 0.
  std::vector<pollfd> polled_;
  std::vector<Session*> polledOf_;
  bool listenPolled_ = false;
};

// Steps the server and the client until done() holds or maxSteps pass.
bool pumpUntil(FakeServer& server, const std::function<void()>& clientStep,
               const std::function<bool()>& done, int maxSteps = 3000);

}  // namespace fake
