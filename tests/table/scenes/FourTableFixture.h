#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/CardCodes.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/EngineTest.h"
#include "tools/driver/Frames.h"
#include "tools/fakeserver/FourTable.h"
#include "tools/fakeserver/HallResponder.h"
#include "tools/fakeserver/TableServer.h"

class GameFourScene;

namespace four_test {

constexpr int64_t kUserId = 52013;
constexpr int64_t kBeans = 20000;
// The four-player room the tests pick from the hall's list (its first row).
constexpr int kRoom = 91;

// The client as a player meets it at the four-player table: the application
// with its real scenes, the Java part of a device, and the fake game server
// with the hall side and the tables, all on virtual time. Each frame steps
// the server once, then the engine.
class FourTableFixture : public eng::test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The tables' configuration before the client reaches them.
  fake::TableServerConfig tablesConfig() const;
  // Login, the hall, the four-player room list, the room's row: the table
  // on screen with its room messages on.
  void reachTable();

  void run(float seconds);
  bool runUntil(const std::function<bool()>& cond, float seconds = 30.f);

  GameFourScene* scene() const;
  fake::FourTable* serverTable() const;
  // The client's hand, sorted, and the server's idea of it.
  std::vector<CardSeq> clientHand() const;
  std::vector<CardSeq> serverHand() const;
  // The widget under a tag on the table layer (null when absent).
  eng::Node* control(int tag) const;
  // Taps the named button inside the control; false when missing.
  bool press(int tag, const std::string& button);
  // Whether the named button inside the control is enabled.
  bool enabled(int tag, const std::string& button) const;
  // The client's own turn, as the widgets show it: call or rob buttons, or
  // the play panel (with a hint, or a pass when the hint finds nothing).
  // Returns false when no control was on screen.
  bool answerTurn(bool call);
  size_t countCalls(const std::string& prefix) const;
  // Trustee actions the client sent (mode 5), by switch.
  int trusteeActionsSent(bool on) const;
  bool roundOver() const;

  fake::TableServer server;
  fake::HallResponder responder;
  eng::test::DialogRecorder dialogs;
  uint64_t seed = 7;

 private:
  std::unique_ptr<drv::VirtualTime> time_;
};

}  // namespace four_test
