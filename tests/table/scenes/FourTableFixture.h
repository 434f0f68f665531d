#pragma once
#include <functional>
#include <string>
#include <vector>

#include "rules/CardCodes.h"
#include "tests/hall/HallFixture.h"
#include "tools/fakeserver/FourTable.h"

class GameFourScene;

namespace four_test {

using hall_test::kBeans;
using hall_test::kUserId;
// The four-player room the tests pick from the hall's list (its first row).
constexpr int kRoom = 91;

// The client at the four-player table: the hall fixture's application, Java
// part and server, whose tables now serve the hall's rooms; the player gets
// there through the hall's four-player room list.
class FourTableFixture : public hall_test::HallFixture {
 protected:
  void SetUp() override;

  // The tables' configuration before the client reaches them.
  fake::TableServerConfig tablesConfig() const;
  // Login, the hall, the four-player room list, the room's row: the table
  // on screen with its room messages on.
  void reachTable();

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

  uint64_t seed = 7;
};

}  // namespace four_test
