/*
 * Checks that a fake server session cuts its byte stream exactly where a close was requested. A
 * raw loopback socket collects what arrives while the server is pumped in the same loop, and the
 * result is compared with one whole frame plus the part of a second frame queued before the close.
 * The cut point is the test parameter, from zero bytes to one short of a frame.
 */
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tools/fakeserver/FakeServer.h"

namespace {

// A plain client socket reading everything the server sends until it closes.
class RawPeer {
 public:
  explicit RawPeer(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // Switched to non-blocking after connect, so the connect itself finishes first; from then on
    // read() returns when nothing is waiting instead of stalling the loop that also pumps the
    // server.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL, 0) | O_NONBLOCK);
  }
  ~RawPeer() { ::close(fd_); }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool connected() const { return connected_; }
  bool closed() const { return closed_; }
  const std::vector<char>& received() const { return received_; }

  // Drains the socket until it would block. End of stream and hard errors both count as closed, so
  // a reset ends the wait too.
  void read() {
    char buffer[4096];
    for (;;) {
      ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n > 0) {
        received_.insert(received_.end(), buffer, buffer + n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closed_ = true;
      return;
    }
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  std::vector<char> received_;
};

// The pattern repeats every 64 bytes. Frames starting at different characters differ from their
// first byte, so a mismatch shows which send the stray bytes came from.
std::vector<char> bytesFrom(char first, size_t count) {
  std::vector<char> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(first + static_cast<char>(i % 64));
  return bytes;
}

struct CutCase {
  const char* name;
  size_t kept;  // bytes of the 80-byte frame that leave before the close
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class SessionCutTest : public ::testing::TestWithParam<CutCase> {};

// What a server queues after a close is never sent: the peer's stream ends
// at the cut, as a real connection's would, whatever the server sends next
// (more whole frames in the same step, a flood).
TEST_P(SessionCutTest, NothingFollowsTheLastBytesBeforeAClose) {
  constexpr size_t kFrame = 80;
  fake::FakeServer server;
  ASSERT_TRUE(server.listen());
  RawPeer peer(server.port());
  ASSERT_TRUE(peer.connected());
  ASSERT_TRUE(fake::pumpUntil(server, nullptr, [&] { return server.latest() != nullptr; }));
  fake::Session& s = *server.latest();

  const std::vector<char> whole = bytesFrom('A', kFrame);
  std::vector<char> cut = bytesFrom('a', kFrame);
  // With kept at 11 the peer must receive 80 + 11 = 91 bytes; with 0 the second send is empty.
  cut.resize(GetParam().kept);
  s.send(whole);
  s.send(cut);
  s.closeAfterSend();
  s.send(bytesFrom('0', kFrame));
  s.send(whole);
  s.flood(whole);
  // Waiting for the peer to see the end of the stream, not for a byte count, lets surplus bytes
  // arrive and fail the comparison.
  ASSERT_TRUE(fake::pumpUntil(server, [&] { peer.read(); }, [&] { return peer.closed(); }));

  std::vector<char> expected = whole;
  expected.insert(expected.end(), cut.begin(), cut.end());
  EXPECT_EQ(std::string(peer.received().begin(), peer.received().end()), std::string(expected.begin(), expected.end()));
  EXPECT_FALSE(s.isOpen());
}

INSTANTIATE_TEST_SUITE_P(CutPoints, SessionCutTest,
                         ::testing::Values(CutCase{"nothing", 0}, CutCase{"oneByte", 1}, CutCase{"inTheHeader", 11},
                                           CutCase{"headerOnly", 19}, CutCase{"midBlock", 23},
                                           CutCase{"half", 40}, CutCase{"allButOne", 79}),
                         [](const ::testing::TestParamInfo<CutCase>& i) { return std::string(i.param.name); });

}  // namespace
