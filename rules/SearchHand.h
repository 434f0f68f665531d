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

// Cards of a hand in some order: the hand's own, or what is left of it
// once a play's cards are taken out as DdzCard::delCards takes them (each
// taken card's place goes to the last card).
struct CardPool {
  int n = 0;
  unsigned char at[kMaxSearchHand];  // hand positions, in pool order
  LevelCounts count;
  unsigned char first[kLevelSlots][kMaxPerLevel];  // each level's cards, in pool order
};

struct SearchHand : CardPool {
  const Card* cards = nullptr;  // the hand's cards as last read (a copy)
  int wildLevel = 0;
  int wild = 0;  // cards of the wild level
  signed char level[kMaxSearchHand];

  SearchHand() = default;
  // cards points into the hand's own copy.
  SearchHand(const SearchHand&) = delete;
  SearchHand& operator=(const SearchHand&) = delete;

  // False when some card is not as Card::fromSeq makes it (an invalid or
  // repeated code, a level that is not its code's, a card marked wild) or
  // the hand is longer than a deck, or the wild level is a joker's: the
  // searches on DdzCard serve those. The same cards and wild level as the
  // last good read (the hint pressed again in one turn) keep what that
  // read made.
  bool read(const DdzCard& hand, int wildLevel);

 private:
  bool sameAsRead(const DdzCard& hand, int wildLevel) const;

  Card copy_[kMaxSearchHand];
  bool readGood_ = false;
};

// The levels above `last` holding exactly lo, then lo + 1, ... hi cards in
// a pool, ascending in each pass, never the wild level: with lo 1 and hi 3
// the singles of the hint (exact ones, then one of a pair, then one of a
// trio), with 2 and 3 its pairs.
struct LevelList {
  signed char levels[kLevelSlots];
  int n = 0;
  LevelList(const CardPool& pool, int wildLevel, int last, int lo, int hi);
};

// Class of a candidate not classified yet.
constexpr int kUnclassified = -2;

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
  // A new empty, unclassified candidate at the end (a scratch one once the
  // buffer is full).
  FastCandidate& open() {
    FastCandidate& c = size_ < kCapacity ? items_[size_++] : scratch_;
    if (&c == &scratch_) overflow_ = true;
    c.n = 0;
    c.cls.type = kUnclassified;
    return c;
  }
  // Drops the candidate just opened.
  void drop() {
    if (!overflow_) --size_;
  }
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
