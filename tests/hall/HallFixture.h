#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "tests/support/DialogRecorder.h"
#include "tests/support/EngineTest.h"
#include "tools/driver/Frames.h"
#include "tools/fakeserver/HallResponder.h"
#include "tools/fakeserver/TableServer.h"

class HallScene;

namespace hall_test {

constexpr int64_t kUserId = 52013;
constexpr int64_t kBeans = 20000;

// The client as a player meets it: the application launched with its real
// scenes and dialogs, the Java part of a device, and the fake game server
// with the hall side answering, all on virtual time. Each frame steps the
// server once, then the engine.
class HallFixture : public eng::test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the application and hands the server's entry over.
  void launch();
  // Runs whole frames covering the seconds.
  void run(float seconds);
  int runFrames(int frames);
  // Frames until cond holds; false when it still fails after the seconds.
  bool runUntil(const std::function<bool()>& cond, float seconds = 10.f);
  // Launch, login through the Java part, the hall running with its
  // start-up requests answered.
  void reachHall();

  HallScene* hall() const;
  std::string runningSceneName() const;
  size_t javaCalls(const std::string& method) const;
  // The hall's dialogs on screen, by dialog id.
  bool dialogShown(int id) const;
  // Sound effects played so far whose file name ends in file.
  size_t effects(const std::string& file) const;
  // Puts the voice files of these names, in both voices, among the sounds.
  static void addVoices(std::initializer_list<const char*> names);

  // What the Java part's login does: hand a profile over, mark the login
  // verified and call back. Off: the login is asked for and never answered.
  bool javaAnswersLogin = true;
  bool loginVerified = true;
  bool networkOk = true;
  // The beans of the login's profile.
  int64_t loginBeans = kBeans;
  // The port the Java part hands over; 0: the fake server's.
  int entryPort = 0;

  // Plays no table until it is given rooms (TableServer::setConfig).
  fake::TableServer server;
  fake::HallResponder responder;
  // Records the entries of the dialogs other folders bring: after the
  // launch only the entries realDialogs installs (the hall's and the
  // table's) stay real.
  eng::test::DialogRecorder dialogs;
  std::function<void()> realDialogs;

 private:
  std::unique_ptr<drv::VirtualTime> time_;
};

}  // namespace hall_test
