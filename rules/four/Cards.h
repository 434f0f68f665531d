#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// Two-deck rules of the four-player table. Cards are ServerCard ints: the low
// byte is the rank (3..13, A 14, 2 15, small joker 16, big joker 17), the next
// byte a suit code. The rules read the rank only.
namespace tarvu_ddz {

enum CardsType : int {
  Invalid = 0,
  Single = 1,
  Pair = 2,
  ThreeofaKind = 3,
  ThreeofaKindplusaPair = 4,
  Straight = 5,
  PairStraight = 6,
  ThreeofaKindStraight = 7,
  ThreeofaKindStraightplusPairs = 8,
  Bomb = 9,
  FourJokers = 10,
};

constexpr unsigned kRankAce = 14;
constexpr unsigned kRankKing = 13;
constexpr unsigned kRankSmallJoker = 16;
constexpr unsigned kRankBigJoker = 17;
// The jokers carry no suit code: a joker's card is its rank.
constexpr int kSmallJokerCard = 16;
constexpr int kBigJokerCard = 17;
constexpr std::size_t kMinBombCards = 4;
constexpr std::size_t kMaxBombCards = 8;  // every face eight times in two decks
constexpr std::size_t kMinStraightCards = 5;
constexpr std::size_t kMinStraightPairs = 3;
constexpr std::size_t kMinStraightTrios = 2;

// The rank byte of a ServerCard.
inline unsigned rankOf(int card) { return static_cast<unsigned>(card) & 0xFFu; }

// One play or candidate play.
struct Cards {
  std::vector<int> cards;  // sorted by rank after analyse
  int type = Invalid;      // a CardsType
  int key = 0;             // the rank that orders plays of one type

  Cards() = default;
  explicit Cards(std::vector<int> c) : cards(std::move(c)) {}

  // Sorts the cards and sets type and key; an empty play stays Invalid.
  void analyse();
};

// The CardsType of the given cards.
int analyseType(const std::vector<int>& cards);

// 1 a beats b, -1 b beats a, 0 equal, -2 not comparable. Both analysed.
int compare(const Cards& a, const Cards& b);
int compare(const std::vector<int>& a, const std::vector<int>& b);

// compare(a, b) == -1: the "less than" of lists of plays.
bool cardsCompare(const Cards& a, const Cards& b);
// a's rank below b's.
bool cardCompare(int a, int b);

// Lowest rank first; cards of one rank in no fixed order.
void sort(std::vector<int>& cards);
// Weakest play first, by cardsCompare (meant for lists of bombs, where every
// two plays compare).
void sort(std::vector<Cards>& plays);

// The four cards from `sorted` are exactly the two small and two big jokers.
bool isFourJokers(const int* sorted);

bool theSameRank(const std::vector<int>& cards);
bool theSameRank(const int* cards, std::size_t n);

// Card count a multiple of groupSize, at least leastGroups groups, first and
// last card at most an ace.
bool checkStraightPreCond(const std::vector<int>& cards, std::size_t groupSize,
                          std::size_t leastGroups);
bool isStraight(const std::vector<int>& sorted);
bool isPairStraight(const std::vector<int>& sorted);

// Trio-run scan from index start over sorted cards: lo and hi receive the run's
// lowest and highest trio rank (0 when no trio), the result is where the scan
// stopped (cards.size() at the end).
std::size_t checkThreeofaKind(std::size_t start, const std::vector<int>& sorted,
                              unsigned& lo, unsigned& hi);
// Whether the trios of ranks a..b with the rest as pairs (or nothing) make the
// play; sets key and type on success.
bool findThreeofaKindStraight(const std::vector<int>& sorted, unsigned a, unsigned b,
                              int& key, int& type);
// The trio-chain reading of a play of six or more cards: sets key and type
// (Invalid when no reading fits).
void analyseThreeofaKindStraight(const std::vector<int>& sorted, int& key, int& type);

}  // namespace tarvu_ddz
