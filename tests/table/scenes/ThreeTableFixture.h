#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/hall/HallFixture.h"

class GameThreeScene;

namespace eng {
class Node;
}
namespace fake {
class ThreeTable;
}

namespace three_test {

using hall_test::kUserId;
// Inside the window of the first room of both three-player lists.
constexpr int64_t kTableBeans = 6000;
// Rooms of the fake hall's lists.
constexpr int kClassicRoom = 1;
constexpr int kLaiziRoom = 61;

// The client as a player meets it at a three-player table: the hall
// fixture's application, login and hall, with the fake server's tables
// seating the player after the hall's room-entry answer.
class ThreeTableFixture : public hall_test::HallFixture {
 protected:
  void SetUp() override;

  // The table configuration before a room is entered (seed, chair, delays).
  fake::TableServerConfig tableConfig;

  // Reaches the hall, asks it for room and waits for the table scene and
  // its table information.
  void enterRoom(int room);

  GameThreeScene* scene() const;
  fake::ThreeTable* table() const;
  // The hand the client shows, sorted, and the server's hand of its chair.
  std::vector<int> clientHand() const;
  std::vector<int> serverHand() const;
  // The widget of a tag on the table layer, null when none is on screen.
  eng::Node* widget(int tag) const;
  bool gameoverShown() const;
  // Client bids and plays the server refused.
  int refusedActions() const;
  // Runs frames until the client's round ended, calling answer at each
  // frame of an own turn (null: trustee or the server plays), and counting
  // the own turns whose shown hand differs from the server's.
  bool playRound(const std::function<void(int turn)>& answer, float seconds = 240.f);

  int handMismatches = 0;
};

}  // namespace three_test
