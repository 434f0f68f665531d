#pragma once
#include <string>
#include <vector>

class BaseGameScene;
class TableRound;
namespace eng {
class Node;
}
namespace fake {
class Table;
}

namespace check {

// What the client believes of the round against the server's table, as
// lines naming each difference (none when they agree). Call it only when
// the client has handled every notice the table sent and the server has
// every action the client sent.
class RoundCompare {
 public:
  // The own hand, the landlord, the cards each seat holds and the multiple
  // as the views show them, then the table's reading of the round.
  static std::vector<std::string> round(const BaseGameScene& table, const fake::Table& server);
  // The reading: the turn and the lead, the landlord, the cards left, the
  // multiple, the wild level, the standing play with its wild readings.
  static void reading(std::vector<std::string>& out, const TableRound& round, const fake::Table& server);
  // The game-over panel's rows (nickname, multiple, change) against the
  // settlement of the round the server finished last.
  static std::vector<std::string> panel(const eng::Node& panel, const fake::Table& server);
};

}  // namespace check
