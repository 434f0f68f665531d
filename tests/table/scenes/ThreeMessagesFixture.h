#pragma once
#include <string>
#include <vector>

#include "tests/table/scenes/ThreeTableFixture.h"
#include "tools/fakeserver/ThreeTableMessages.h"

class ClockNode;

namespace three_test {

// A seated three-player table whose server never deals: the test speaks for
// the server, message by message, and reads what the client sends back.
class ThreeMessagesFixture : public ThreeTableFixture {
 protected:
  void SetUp() override;

  // Posts a game-action notice as the connection does; absent: no payload key.
  void postAction(const std::string& bytes, bool absent = false);
  // Deals the fixture's hand with the first call at the chair after the player's.
  void deal();
  int chair(int k) const { return (own + k) % 3; }
  // The table messages of a type the client sent, in order (82 bids, 83 plays, 87 trustee).
  std::vector<std::string> sent(int type) const;
  int clientPlaysSent() const { return static_cast<int>(sent(kPlayType).size()); }
  // The end-of-game scores with the player's line alone, then the panel's
  // game-over event two seconds later.
  void gameEnd(int64_t beans, int change);
  eng::Node* panel() const;
  ClockNode* clock() const;
  bool prompt(int seat) const;
  // Taps the named button of the widget under the tag; false when missing.
  bool press(int tag, const std::string& button);
  // The raised hand cards, sorted.
  std::vector<int> raised() const;
  // A snapshot of a play turn: the player the landlord, leading with this
  // hand, the others holding 17 cards.
  fake::ThreeSnapshot ownLeadSnapshot(const fake::Cards& ownHand) const;

  static constexpr int kBidType = 82;
  static constexpr int kPlayType = 83;
  static constexpr int kTrusteeType = 87;

  int own = 0;
  int64_t number = 0;
  fake::Cards hand{3, 16, 29, 42, 4, 17, 30, 5, 18, 6, 19, 7, 20, 8, 9, 10, 11};
};

}  // namespace three_test
