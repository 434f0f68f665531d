/*
 * Tests NetBean, the socket layer beneath the game connection, over a real loopback socket to a
 * fake server. A small subclass turns each hook into a recorded event or frame, and the tests
 * alternate server steps with drive() until the expected record appears. They check the connect
 * states, the cutting of the byte stream into frames, the rejection of bad headers, reentrant
 * calls from hooks, and the write backlog with its cap. Frames are built by hand, so single header
 * bytes can be altered.
 */
#include "net/NetBean.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

#include "tests/net/Loopback.h"
#include "tools/fakeserver/GameServer.h"

using nettest::bodyOf;
using nettest::concat;
using nettest::rawFrame;

namespace {

// Hooks run inside drive() or write(), and the event text holds the state number at that moment.
// An error reads 5 and a timeout 4, yet both leave the bean in kClosed, so the state still moves
// after the hook.
class Recorder : public NetBean {
 public:
  std::vector<std::string> events;
  std::vector<std::vector<char>> frames;
  std::function<void()> onFrame;
  std::function<void()> onLost;
  // When set, the frames not fully sent are taken at the loss, as a
  // reconnecting client keeps them.
  bool keepUnsent = false;
  std::deque<std::vector<char>> unsent;

 protected:
  void onConnected() override { events.push_back("connected"); }
  void onDisconnected() override {
    events.push_back("disconnected:" + std::to_string(state()));
    // The unsent frames have to be taken during this hook, before onLost may start a new
    // connection.
    if (keepUnsent) unsent = takeUnsentFrames();
    if (onLost) onLost();
  }
  void onConnectError() override { events.push_back("error:" + std::to_string(state())); }
  void onConnectTimeout() override { events.push_back("timeout:" + std::to_string(state())); }
  void onMessage(const char* frame, unsigned long length) override {
    // The pointer covers the whole frame with its 19-byte header, which is why tests can compare
    // it with what rawFrame built.
    frames.emplace_back(frame, frame + length);
    // Called after the frame is stored, so a handler that closes or reconnects does not affect the
    // record of the frame that triggered it.
    if (onFrame) onFrame();
  }
};

class NetBeanTest : public ::testing::Test {
 protected:
  // Declared before the bean, so the bean and its socket are destroyed first.
  fake::FakeServer server;
  Recorder bean;

  void SetUp() override { ASSERT_TRUE(server.listen()); }

  bool pump(const std::function<bool()>& done) {
    return fake::pumpUntil(server, [&] { bean.drive(); }, done);
  }

  fake::Session& connectBean() {
    bean.setAddress("127.0.0.1", server.port());
    EXPECT_EQ(bean.connect(), 1);
    EXPECT_TRUE(pump([&] { return bean.isConnected() && server.latest(); }));
    return *server.latest();
  }
};

// connect() returns 1 when an attempt starts, -2 while one is under way and -3 when already
// connected; the two refusals leave the state as it was.
TEST_F(NetBeanTest, ConnectStatesAndServerClose) {
  bean.setAddress("127.0.0.1", server.port());
  EXPECT_EQ(bean.state(), NetBean::kIdle);
  ASSERT_EQ(bean.connect(), 1);
  EXPECT_EQ(bean.connect(), -2);
  EXPECT_EQ(bean.state(), NetBean::kConnecting);
  ASSERT_TRUE(pump([&] { return bean.isConnected() && server.latest(); }));
  EXPECT_EQ(bean.connect(), -3);
  EXPECT_EQ(bean.events, std::vector<std::string>{"connected"});

  server.latest()->closeNow();
  ASSERT_TRUE(pump([&] { return bean.state() == NetBean::kClosed; }));
  // Further drives on a closed bean must not report the same loss again.
  for (int i = 0; i < 5; ++i) bean.drive();
  EXPECT_EQ(bean.events, (std::vector<std::string>{"connected", "disconnected:6"}));
  EXPECT_FALSE(bean.isConnected());

  // The address survives; a new connect starts over.
  ASSERT_EQ(bean.connect(), 1);
  ASSERT_TRUE(pump([&] { return bean.isConnected() && server.sessionCount() == 2; }));
}

TEST_F(NetBeanTest, RefusedConnectReportsErrorOnce) {
  uint16_t port = server.port();
  server.stopListening();
  bean.setAddress("127.0.0.1", port);
  int r = bean.connect();
  if (r == -1) {
    // Refused at once: nothing started, state unchanged.
    EXPECT_EQ(bean.state(), NetBean::kIdle);
    return;
  }
  ASSERT_EQ(r, 1);
  ASSERT_TRUE(pump([&] { return !bean.events.empty(); }));
  // One more drive shows that the error is reported once and not on each call.
  bean.drive();
  EXPECT_EQ(bean.events, std::vector<std::string>{"error:5"});
  EXPECT_EQ(bean.state(), NetBean::kClosed);
  // The same address is tried again, and refused again.
  ASSERT_EQ(bean.connect(), 1);
  ASSERT_TRUE(pump([&] { return bean.events.size() == 2; }));
  EXPECT_EQ(bean.events.back(), "error:5");
}

TEST_F(NetBeanTest, UnansweredConnectTimesOutAfterFifteenSeconds) {
  nettest::StalledListener stalled;
  ASSERT_TRUE(stalled.ok()) << "could not fill the accept queue";
  nettest::ManualClock clock;
  bean.setAddress("127.0.0.1", stalled.port());
  ASSERT_EQ(bean.connect(), 1);
  // One millisecond short of the limit the attempt is still alive; at exactly the limit it ends.
  clock.now += NetBean::kConnectTimeoutMs - 1;
  bean.drive();
  EXPECT_EQ(bean.state(), NetBean::kConnecting);
  clock.now += 1;
  bean.drive();
  EXPECT_EQ(bean.events, std::vector<std::string>{"timeout:4"});
  EXPECT_EQ(bean.state(), NetBean::kClosed);
}

// How the stream is cut on the way must not change what is delivered.
TEST_F(NetBeanTest, SplitterDeliversWholeFramesInOrder) {
  std::vector<char> small = rawFrame(bodyOf(5, 1));
  std::vector<char> empty = rawFrame({});
  // The big body makes the stream 24 + 19 + 17019 + 24 = 17086 bytes long, so that it spans
  // several reads, and the header-only frame checks that a zero length is delivered too.
  std::vector<char> big = rawFrame(bodyOf(17000, 3), 0);
  std::vector<char> stream = concat({small, empty, big, small});
  struct Case {
    const char* name;
    size_t drip;
  } cases[] = {{"all at once", 0}, {"one byte at a time", 1}, {"ragged pieces", 7}, {"just past a header", 20}};
  // A drip of 20 ends the first piece one byte past the 19-byte header, so the length is known
  // while the body is incomplete.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bean.frames.clear();
    fake::Session& s = connectBean();
    s.setDrip(c.drip);
    s.send(stream);
    // The step limit grows with the number of pieces: 17086 + 1000 steps for single bytes, 17 +
    // 1000 when sent at once.
    ASSERT_TRUE(fake::pumpUntil(server, [&] { bean.drive(); }, [&] { return bean.frames.size() == 4; },
                                int(stream.size() / (c.drip ? c.drip : 1000)) + 1000));
    EXPECT_EQ(bean.frames[0], small);
    EXPECT_EQ(bean.frames[1], empty);
    EXPECT_EQ(bean.frames[2], big);
    EXPECT_EQ(bean.frames[3], small);
    EXPECT_TRUE(bean.isConnected());
    // Without this close the next connectBean() would get -3 instead of a new connection.
    bean.close();
  }
}

TEST_F(NetBeanTest, BodyLengthIsReadByCipherFlag) {
  // Cipher 1 uses the wire length (offset 11); cipher 0 the plain length (15).
  std::vector<char> enc = rawFrame(bodyOf(16, 9), 1);
  // Offset 18 is the lowest byte of the plain length. If it were used, the frame would end after 3
  // of its 16 body bytes and the rest would be read as a header.
  enc[18] = 3;  // plain length 3: must be ignored
  std::vector<char> plain = rawFrame(bodyOf(6, 2), 0);
  // Offset 14 is the lowest byte of the wire length. If it were used, the splitter would wait for
  // 100 body bytes and deliver nothing.
  plain[14] = 100;  // wire length: must be ignored
  fake::Session& s = connectBean();
  s.send(concat({enc, plain}));
  ASSERT_TRUE(pump([&] { return bean.frames.size() == 2; }));
  EXPECT_EQ(bean.frames[0], enc);
  EXPECT_EQ(bean.frames[1], plain);
}

// Once a header is wrong there is no way to find the next frame boundary, so the connection ends.
// The good frame sent ahead in the same piece must still be delivered, and nothing after it.
TEST_F(NetBeanTest, MalformedHeaderEndsTheConnection) {
  std::vector<char> huge = rawFrame({}, 1);
  // Sets the wire length to 0xFFFFFFFF, which a signed 32-bit reading would turn into -1; cipher 1
  // makes the splitter use this field.
  huge[11] = huge[12] = huge[13] = huge[14] = char(0xff);
  std::vector<char> badVersion = rawFrame(bodyOf(4, 1), 0, ProtocolSettings::current().frameMagic, 11);
  std::vector<char> badCipher = rawFrame(bodyOf(4, 1), 2);
  std::vector<char> foreign = rawFrame(bodyOf(4, 1), 0, ProtocolSettings::current().frameMagic ^ 1);
  struct Case {
    const char* name;
    std::vector<char> bytes;
  } cases[] = {{"huge declared length", huge}, {"foreign version", badVersion}, {"unknown cipher", badCipher},
                 {"foreign magic", foreign}, {"garbage", fake::GameServer::garbage(64)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bean.events.clear();
    bean.frames.clear();
    fake::Session& s = connectBean();
    s.send(concat({rawFrame(bodyOf(3, 1)), c.bytes}));
    ASSERT_TRUE(pump([&] { return !bean.isConnected(); }));
    EXPECT_EQ(bean.frames.size(), 1u);
    EXPECT_EQ(bean.events.back(), "disconnected:6");
  }
}

TEST_F(NetBeanTest, BodyAboveLimitEndsConnectionBelowPasses) {
  // The limit is inclusive: 100 bytes pass and 101 end the connection. The settings are shared by
  // the process, hence the reset at the end.
  ProtocolSettings::current().maxBodyLength = 100;
  fake::Session& s = connectBean();
  s.send(rawFrame(bodyOf(100, 1)));
  ASSERT_TRUE(pump([&] { return bean.frames.size() == 1; }));
  s.send(rawFrame(bodyOf(101, 1)));
  ASSERT_TRUE(pump([&] { return !bean.isConnected(); }));
  EXPECT_EQ(bean.frames.size(), 1u);
  ProtocolSettings::reset();
}

TEST_F(NetBeanTest, CloseInTheMiddleOfAFrameDeliversOnlyWholeFrames) {
  std::vector<char> whole = rawFrame(bodyOf(10, 1));
  std::vector<char> cut = rawFrame(bodyOf(30, 2));
  // Leaves the 19-byte header and 6 of the 30 body bytes, so the splitter knows the length but not
  // the whole frame.
  cut.resize(25);
  fake::Session& s = connectBean();
  s.send(concat({whole, cut}));
  s.closeAfterSend();
  ASSERT_TRUE(pump([&] { return !bean.isConnected(); }));
  ASSERT_EQ(bean.frames.size(), 1u);
  EXPECT_EQ(bean.events, (std::vector<std::string>{"connected", "disconnected:6"}));
}

TEST_F(NetBeanTest, HandlerThatClosesOrReconnectsDuringDispatch) {
  std::vector<char> f = rawFrame(bodyOf(8, 1));
  {
    SCOPED_TRACE("close");
    fake::Session& s = connectBean();
    // Three frames may sit in one read buffer; after a close from the first, the splitter must
    // stop and not deliver the other two.
    bean.onFrame = [&] { bean.close(); };
    s.send(concat({f, f, f}));
    ASSERT_TRUE(pump([&] { return !bean.frames.empty(); }));
    for (int i = 0; i < 5; ++i) bean.drive();
    EXPECT_EQ(bean.frames.size(), 1u);
    EXPECT_EQ(bean.state(), NetBean::kClosed);
  }
  {
    SCOPED_TRACE("reconnect");
    bean.frames.clear();
    fake::Session& s = connectBean();
    bean.onFrame = [&] {
      bean.onFrame = nullptr;
      bean.close();
      bean.connect();
    };
    // The second frame belongs to the old connection and must be discarded with its buffer, so the
    // count stays at one even after the new connection is up.
    s.send(concat({f, f}));
    ASSERT_TRUE(pump([&] { return !bean.frames.empty(); }));
    ASSERT_TRUE(pump([&] { return bean.isConnected(); }));
    EXPECT_EQ(bean.frames.size(), 1u);
    // The new connection carries frames from a fresh buffer.
    server.latest()->send(f);
    ASSERT_TRUE(pump([&] { return bean.frames.size() == 2; }));
  }
  {
    SCOPED_TRACE("reconnect from the lost-connection hook");
    bean.onLost = [&] {
      bean.onLost = nullptr;
      EXPECT_EQ(bean.connect(), 1);
    };
    // The bean can still look connected before it notices the loss, so the wait also requires one
    // more session than before.
    size_t before = server.sessionCount();
    server.latest()->closeNow();
    ASSERT_TRUE(pump([&] { return bean.isConnected() && server.sessionCount() == before + 1; }));
  }
}

TEST_F(NetBeanTest, WritesQueueWhileThePeerStopsReadingAndArriveWhole) {
  fake::Session& s = connectBean();
  s.setReading(false);
  std::vector<char> sent;
  // Writes until the kernel takes no more and bytes start to wait in the bean. The bound of 4000
  // frames of 8019 bytes, about 32 MB, keeps a failure from looping on.
  for (int i = 0; i < 4000 && bean.pendingBytes() == 0; ++i) {
    std::vector<char> frame = rawFrame(bodyOf(8000, char(i)));
    bean.write(frame.data(), frame.size());
    sent.insert(sent.end(), frame.begin(), frame.end());
  }
  ASSERT_GT(bean.pendingBytes(), 0u) << "the socket never backed up";
  // Small frames would now fit into gaps in the socket buffer, but they have to line up behind the
  // waiting bytes or the stream would be scrambled.
  for (int i = 0; i < 3; ++i) {
    std::vector<char> frame = rawFrame(bodyOf(100, char(i)));
    bean.write(frame.data(), frame.size());
    sent.insert(sent.end(), frame.begin(), frame.end());
  }
  EXPECT_TRUE(bean.isConnected());
  s.setReading(true);
  ASSERT_TRUE(pump([&] { return s.received().size() >= sent.size(); }));
  EXPECT_EQ(bean.pendingBytes(), 0u);
  // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of data.
  EXPECT_TRUE(s.received() == sent);
}

TEST_F(NetBeanTest, BacklogPastTheCapEndsTheConnection) {
  bean.setMaxPendingBytes(64 * 1024);
  fake::Session& s = connectBean();
  s.setReading(false);
  std::vector<char> frame = rawFrame(bodyOf(16000, 1));
  // There is no drive() in this loop, so the close and its event come from write() itself. Once
  // the socket is full, four frames of 16019 bytes make 64076 and still fit under 65536; a fifth
  // does not.
  for (int i = 0; i < 4000 && bean.isConnected(); ++i) bean.write(frame.data(), frame.size());
  EXPECT_FALSE(bean.isConnected());
  EXPECT_EQ(bean.events.back(), "disconnected:6");
  EXPECT_EQ(bean.pendingBytes(), 0u);
}

// A peer that stops reading: what the kernel took and the peer never read is
// lost with the connection, so the kernel's share must be small next to the
// backlog the client keeps for the next connection.
TEST_F(NetBeanTest, APeerThatStopsReadingLeavesNearlyAllRequestsInTheBacklog) {
  bean.keepUnsent = true;
  fake::Session& s = connectBean();
  s.setReading(false);
  std::vector<std::vector<char>> written;
  size_t writtenBytes = 0;
  for (int i = 0; i < 1000 && bean.isConnected(); ++i) {
    written.push_back(rawFrame(bodyOf(30000, char(i))));
    bean.write(written.back().data(), written.back().size());
    writtenBytes += written.back().size();
  }
  ASSERT_FALSE(bean.isConnected()) << "the peer-not-reading close never came";
  size_t keptBytes = 0;
  for (const auto& f : bean.unsent) keptBytes += f.size();
  // A partly sent frame is kept whole and so counts as kept; the difference is what left for good.
  // The bound of 320 KiB equals 327680 bytes, or about ten of these 30019-byte frames.
  const size_t inKernel = writtenBytes - keptBytes;
  EXPECT_LE(inKernel, 320u * 1024) << "kept " << keptBytes << " of " << writtenBytes;
  EXPECT_GE(keptBytes, NetBean::kDefaultMaxPendingBytes);
  // The kept frames are the last ones written, whole and in order.
  ASSERT_LE(bean.unsent.size(), written.size());
  const size_t first = written.size() - bean.unsent.size();
  // The kept frames must match the tail of what was written: with 12 written and 9 kept, kept
  // frame 0 is written frame 3.
  for (size_t i = 0; i < bean.unsent.size(); ++i) EXPECT_TRUE(bean.unsent[i] == written[first + i]) << i;
}

TEST_F(NetBeanTest, WriteToAClosedPeerRaisesNoSignal) {
  fake::Session& s = connectBean();
  s.closeNow();
  std::vector<char> frame = rawFrame(bodyOf(1000, 1));
  // The first send may still be accepted; a later one hits the reset socket,
  // which raises SIGPIPE unless the send asks it not to.
  for (int i = 0; i < 2000 && bean.isConnected(); ++i) {
    bean.write(frame.data(), frame.size());
    // The pause gives the peer's reset time to arrive; no drive() runs here, so write() has to
    // notice the failure.
    if (i > 0) usleep(100);
  }
  EXPECT_FALSE(bean.isConnected());
  EXPECT_EQ(bean.events.back(), "disconnected:6");
}

TEST_F(NetBeanTest, WriteOutsideConnectedStateSendsNothing) {
  std::vector<char> frame = rawFrame(bodyOf(10, 1));
  bean.write(frame.data(), frame.size());
  EXPECT_EQ(bean.pendingBytes(), 0u);
  fake::Session& s = connectBean();
  // A zero-length write must add nothing. The server ends up with exactly 29 bytes, one frame, so
  // the write made before connecting was not kept either.
  bean.write(frame.data(), 0);
  bean.write(frame.data(), frame.size());
  ASSERT_TRUE(pump([&] { return s.received().size() == frame.size(); }));
}

}  // namespace
