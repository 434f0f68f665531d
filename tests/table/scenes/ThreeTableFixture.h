#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/DialogRecorder.h"
#include "tests/support/EngineTest.h"
#include "tools/driver/Frames.h"
#include "tools/fakeserver/HallResponder.h"
#include "tools/fakeserver/TableServer.h"

class GameThreeScene;

namespace fake {
class ThreeTable;
}

namespace three_test {

constexpr int64_t kUserId = 52013;
constexpr int64_t kBeans = 6000;  // inside the first rooms of both lists
// Rooms of the fake hall's lists.
constexpr int kClassicRoom = 1;
constexpr int kLaiziRoom = 61;

// The client as a player meets it at a three-player table: the application
// launched with its real scenes and table dialogs, logged in through the
// Java part, seated by the fake game server's tables (the hall side answering
// the hall), all on virtual time. Each frame steps the server, then the
// engine.
class ThreeTableFixture : public eng::test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The table configuration before the hall is reached (seed, chair, delays).
  fake::TableServerConfig tableConfig;

  // Launches, logs in, asks the hall for room and waits for the table scene
  // and its table information.
  void enterRoom(int room);
  void run(float seconds);
  bool runUntil(const std::function<bool()>& cond, float seconds = 10.f);

  GameThreeScene* scene() const;
  fake::ThreeTable* table() const;
  // The hand the client shows, sorted, and the server's hand of its chair.
  std::vector<int> clientHand() const;
  std::vector<int> serverHand() const;
  // The widget of a tag on the table layer, null when none is on screen.
  eng::Node* widget(int tag) const;
  bool gameoverShown() const;
  // Client plays ("GameActionReq" of a play or pass) the server refused.
  int refusedActions() const;
  // Runs frames until the client's round ended, answering each own turn
  // with answer (null: trustee or the server plays) and checking after
  // every frame that the shown hand is the server's whenever no own action
  // is on its way.
  bool playRound(const std::function<void(int turn)>& answer, float seconds = 240.f);

  fake::TableServer server;
  fake::HallResponder responder;
  eng::test::DialogRecorder dialogs;
  int handMismatches = 0;

 private:
  std::unique_ptr<drv::VirtualTime> time_;
};

}  // namespace three_test
