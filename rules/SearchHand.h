#pragma once
// The compact form the hint searches work on: a hand read once per call
// into its cards' levels, the count of each level and the cards of each
// level in hand order; candidates as small fixed arrays of hand positions.
// Nothing here allocates.
#include "rules/DdzCard.h"
#include "rules/PlayClass.h"

constexpr int kMaxSearchHand = kCardSeqCount;
constexpr int kMaxCandidateCards = 20;
// Cards of one level in a hand of distinct cards.
constexpr int kMaxPerLevel = 4;

struct SearchHand {
  const Card* cards = nullptr;
  int n = 0;
  int wildLevel = 0;
  int wild = 0;  // cards of the wild level
  signed char level[kMaxSearchHand];
  LevelCounts count;
  unsigned char first[kLevelSlots][kMaxPerLevel];  // positions of each level's cards, in hand order
  // False when some card is not as Card::fromSeq makes it (an invalid or
  // repeated code, a level that is not its code's, a card marked wild) or
  // the hand is longer than a deck: the searches on DdzCard serve those.
  bool read(const DdzCard& hand, int wildLevel);
};

// The level of a seq 1..54 as Card::fromSeq gives it; 0 for any other.
int plainLevelOf(int seq);

// The levels of the wing lists of a hand, in list order: singles (exact
// ones, then one of a pair, then one of a trio) or pairs (exact, then two
// of a trio), ascending in each pass; never the wild level, never from a
// four.
struct WingLevels {
  signed char levels[kLevelSlots];
  int n = 0;
  WingLevels(const SearchHand& hand, int size);
};

// One candidate: positions in the hand, each with the level a wild card
// stands for (0: the card as it is), and the candidate's class.
struct FastCandidate {
  unsigned char n;
  unsigned char at[kMaxCandidateCards];
  signed char stands[kMaxCandidateCards];
  PlayClass cls;

  void add(int position, int standsFor = 0) {
    at[n] = static_cast<unsigned char>(position);
    stands[n++] = static_cast<signed char>(standsFor);
  }
};

// The candidate list of one search; an overflow makes the search void.
class CandidateBuffer {
 public:
  static constexpr int kCapacity = 256;

  void clear() {
    size_ = 0;
    overflow_ = false;
  }
  // A new empty candidate at the end (a scratch one once the buffer is full).
  FastCandidate& open() {
    FastCandidate& c = size_ < kCapacity ? items_[size_++] : scratch_;
    if (&c == &scratch_) overflow_ = true;
    c.n = 0;
    return c;
  }
  void drop() { --size_; }  // the candidate just opened
  void resize(int n) { size_ = n; }
  int size() const { return size_; }
  bool overflow() const { return overflow_; }
  FastCandidate& operator[](int i) { return items_[i]; }
  const FastCandidate& operator[](int i) const { return items_[i]; }

 private:
  FastCandidate items_[kCapacity];
  FastCandidate scratch_;
  int size_ = 0;
  bool overflow_ = false;
};
