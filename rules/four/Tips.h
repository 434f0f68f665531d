#pragma once
#include <cstddef>
#include <vector>

#include "rules/four/Cards.h"
#include "rules/four/HandSplit.h"

namespace tarvu_ddz {

// The hint iterator: an ordered list of plays from the hand that answer the
// last play (or lead), handed out one by one, starting again after the last.
class Tips {
 public:
  // Both as ServerCard ints; an empty last play means the player leads.
  Tips(const std::vector<int>& hand, const std::vector<int>& lastPlay);
  // The same list for another hand and last play, built in this iterator's
  // room (nothing is allocated once it has grown); the cursor goes back to
  // the first candidate.
  void assign(const std::vector<int>& hand, const std::vector<int>& lastPlay);

  // The next candidate's cards; empty, every time, when there is none.
  std::vector<int> next();
  // Back to the first candidate.
  void reset() { cursor_ = 0; }
  // Every candidate's cards, in order.
  std::vector<std::vector<int>> getOutputCards() const;

  const std::vector<int>& hand() const { return hand_; }
  const Cards& lastPlay() const { return lastPlay_; }
  const std::vector<Cards>& candidates() const { return candidates_; }
  std::size_t cursor() const { return cursor_; }

 private:
  void build();
  // A new candidate's cards to fill (empty), then add() makes it one.
  std::vector<int>& open();
  void add();
  unsigned lastKey() const;
  // No candidate yet, or the rank is above the last candidate's key.
  bool aboveLast(unsigned rank) const;

  void processSingle(const HandSplit& split);
  void processPair(const HandSplit& split);
  void processThreeofaKind(const HandSplit& split);
  void processThreeofaKindplusaPair(const HandSplit& split);
  void processStraight(const HandSplit& split);
  void processPairStraight(const HandSplit& split);
  void processThreeofaKindStraight(const HandSplit& split);
  void processThreeofaKindStraightplusPairs(const HandSplit& split);
  // The hand's bombs, weakest first: all of them, or those that beat the last bomb.
  void processBomb(const HandSplit& split, bool all);
  // Chains of `length` consecutive groups (size cards taken of each) above
  // `low`, from the lowest start.
  template <class GroupAt>
  void addChains(const HandSplit& split, std::size_t groups, GroupAt at, std::size_t size, std::size_t length,
                 unsigned low);

  std::vector<int> hand_;
  Cards lastPlay_;
  std::vector<Cards> candidates_;
  // Plays of earlier lists whose room the next candidates take, and the
  // candidate being filled.
  std::vector<Cards> spare_;
  Cards open_;
  std::size_t cursor_ = 0;
};

}  // namespace tarvu_ddz
