#pragma once
#include <cstddef>
#include <vector>

#include "rules/four/Cards.h"

// Grouping of a sorted hand into bombs, same-rank groups and straights; every
// function returns the cards its groups did not take, in order.
namespace tarvu_ddz {

// Four jokers and runs of four to eight cards of one rank, each one analysed play.
std::vector<int> findBombs(const std::vector<int>& sorted, std::vector<Cards>& bombs);
// Groups of n cards of one rank, walking from the lowest.
std::vector<int> findTheSame(const std::vector<int>& sorted, std::vector<Cards>& groups,
                             std::size_t n);
std::vector<int> findThreeofaKinds(const std::vector<int>& sorted, std::vector<Cards>& trios);
std::vector<int> findPairs(const std::vector<int>& sorted, std::vector<Cards>& pairs);
// One straight from the start of the given cards: on success (found) appends it
// and returns the repeats it skipped followed by the cards after it; otherwise
// returns nothing.
std::vector<int> findStraight(const int* cards, std::size_t count, std::vector<Cards>& straights,
                              bool& found);
// Cuts the cards into maximal straights, lowest start first.
std::vector<int> findStraights(const std::vector<int>& sorted, std::vector<Cards>& straights);

}  // namespace tarvu_ddz
