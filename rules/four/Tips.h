#pragma once
#include <cstddef>
#include <vector>

#include "rules/four/Cards.h"

namespace tarvu_ddz {

// The hint iterator: an ordered list of plays from the hand that answer the
// last play (or lead), handed out one by one, starting again after the last.
class Tips {
 public:
  // Both as ServerCard ints; an empty last play means the player leads.
  Tips(const std::vector<int>& hand, const std::vector<int>& lastPlay);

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
  void add(std::vector<int> cards);
  unsigned lastKey() const;
  void appendBombs(std::vector<Cards>& bombs);

  void processSingle(const std::vector<int>& rest, std::vector<Cards>& bombs);
  void processPair(const std::vector<int>& rest, std::vector<Cards>& bombs);
  void processThreeofaKind(const std::vector<int>& rest, std::vector<Cards>& bombs);
  void processThreeofaKindplusaPair(const std::vector<int>& rest, std::vector<Cards>& bombs);
  void processStraight(const std::vector<int>& rest, std::vector<Cards>& bombs);
  void processPairStraight(const std::vector<int>& rest, std::vector<Cards>& bombs);
  void processThreeofaKindStraight(const std::vector<int>& rest, std::vector<Cards>& bombs);
  void processThreeofaKindStraightplusPairs(const std::vector<int>& rest,
                                            std::vector<Cards>& bombs);
  void processBomb(std::vector<Cards>& bombs);
  // Chains of `length` consecutive groups above `low`, from the lowest start.
  void addChains(const std::vector<Cards>& groups, std::size_t length, unsigned low);

  std::vector<int> hand_;
  Cards lastPlay_;
  std::vector<Cards> candidates_;
  std::size_t cursor_ = 0;
};

}  // namespace tarvu_ddz
