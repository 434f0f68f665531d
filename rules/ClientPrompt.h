#pragma once
// The hint of the three-player tables: one card when leading, every
// candidate play against the last play when following.
#include <cstddef>
#include <vector>

#include "rules/DdzCard.h"

using CandidateList = std::vector<DdzCard>;

// Follow operations, one per play type; each appends to list. Single-group
// types take the last play's level, chains its lowest group level (start)
// and its length.
void followSolo(const DdzCard& hand, int level, int wildLevel, CandidateList& list);
void followSoloChain(const DdzCard& hand, int start, int length, int wildLevel, CandidateList& list);
void followPair(const DdzCard& hand, int level, int wildLevel, CandidateList& list);
void followPairChain(const DdzCard& hand, int start, int length, int wildLevel, CandidateList& list);
void followTrio(const DdzCard& hand, int level, int wildLevel, CandidateList& list);
void followTrioChain(const DdzCard& hand, int start, int length, int wildLevel, CandidateList& list);
void followTrioWithSolo(const DdzCard& hand, int level, int wildLevel, CandidateList& list);
void followTrioWithPair(const DdzCard& hand, int level, int wildLevel, CandidateList& list);
void followTrioWithSoloChain(const DdzCard& hand, int start, int length, int wildLevel, CandidateList& list);
void followTrioWithPairChain(const DdzCard& hand, int start, int length, int wildLevel, CandidateList& list);
void followFourWith2Solo(const DdzCard& hand, int level, int wildLevel, CandidateList& list);
void followFourWith2Pair(const DdzCard& hand, int level, int wildLevel, CandidateList& list);
void followBombMix(const DdzCard& hand, int level, int wildLevel, CandidateList& list);
void followBomb(const DdzCard& hand, int level, int wildLevel, CandidateList& list);

class ClientPrompt {
 public:
  ClientPrompt() = delete;

  // One card of the hand's lowest level; leaves the hand sorted highest first.
  static void promptGiveCard(DdzCard& hand, CandidateList& list, int wildLevel);
  // Every candidate that beats the last play, in hint order. The last play
  // is classified in place; the hand is not changed.
  static void promptFollowCard(DdzCard& last, const DdzCard& hand, CandidateList& list, int wildLevel);
  // The same list from the searches on plays, which take any hand;
  // promptFollowCard answers from a compact form of the hand where it can.
  static void followBySearches(DdzCard& last, const DdzCard& hand, CandidateList& list, int wildLevel);
  // The candidate a number of hint presses selects: 0..size-1, whatever the
  // count; -1 for an empty list.
  static int candidateIndex(long long pressCount, size_t size);
};
