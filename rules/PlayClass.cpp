/*
 * Finds the type, length and level of a play from how many cards each level holds. classifyPlay
 * accepts only cards whose level matches their seq and passes them through classifyReading to
 * classifyCounts. That answers the shortest plays directly; for the rest it summarises the counts
 * in a Shape and runs the checks listed for that number of cards until one matches. The number of
 * chain checks run travels back so that classifyPlay can repeat their sorts on the real cards.
 */
#include "rules/PlayClass.h"

#include "rules/CardCheck.h"

namespace {

using T = DdzCardType::Value;

// The counts summed up once for all checks. Levels are scanned upwards and firstWith is set only
// on the first hit, so it holds the lowest level with that count: 5, 5, 5, 9 gives distinct 2,
// firstWith[3] 5 and firstWith[1] 9. A level with more than four cards shows only in distinct.
struct Shape {
  const signed char* counts;
  int n;
  int distinct = 0;
  int with[5] = {};  // levels holding exactly 0..4 cards among 1..15
  int firstWith[5] = {};

  Shape(const signed char* c, int cards) : counts(c), n(cards) {
    for (int l = 1; l <= kLevelBigJoker; ++l) {
      int k = counts[l];
      if (k == 0) continue;
      ++distinct;
      if (k <= 4) {
        if (with[k]++ == 0) firstWith[k] = l;
      }
    }
  }
};

bool exactRun(const signed char* counts, int first, int n, int want) {
  // Keeps the reads inside the array; a chain too long for its highest level would start below 1.
  if (first < 1 || first + n - 1 >= kLevelSlots) return false;
  for (int l = first; l < first + n; ++l)
    if (counts[l] != want) return false;
  return true;
}

// A chain of groups of g: the highest level at most an A, as many levels
// as groups, each holding exactly g.
bool plainChain(const Shape& s, int g, int highest, int type, PlayClass& out) {
  // The division is exact because kLists names a chain check only for multiples of its group size.
  // Pairs of 3, 4 and 5 give 6 / 2 = 3 groups, highest 5, so the run must start at 5 - 3 + 1 = 3.
  int groups = s.n / g;
  if (highest > kChainTopLevel || s.distinct != groups) return false;
  if (!exactRun(s.counts, highest - groups + 1, groups, g)) return false;
  out = {type, groups, highest};
  return true;
}

// The top of the lowest run of k levels holding exactly three, at most an A.
int trioChainTop(const signed char* counts, int k) {
  for (int start = 1; start + k - 1 <= kChainTopLevel; ++start)
    if (exactRun(counts, start, k, 3)) return start + k - 1;
  return 0;
}

// End closes each row of kLists and stops the loop in classifyCounts. The longest rows hold four
// checks plus End, so a further check there needs a wider array.
enum Check { Solo, SoloChain, Pair, PairChain, Trio, TrioChain, TrioWithSolo, TrioWithPair, TrioWithSoloChain,
             TrioWithPairChain, FourWith2Solo, FourWith2Pair, Bomb, Nuke, End };

// The checks of each play length 0..20, in the order they run.
const Check kLists[kMaxPlayCards + 1][5] = {
    {End},
    {Solo, End},
    {Pair, Nuke, End},
    {Trio, End},
    {TrioWithSolo, Bomb, End},
    {SoloChain, TrioWithPair, End},
    {SoloChain, PairChain, TrioChain, FourWith2Solo, End},
    {SoloChain, End},
    {SoloChain, PairChain, TrioWithSoloChain, FourWith2Pair, End},
    {SoloChain, TrioChain, End},
    {SoloChain, PairChain, TrioWithPairChain, End},
    {SoloChain, End},
    {SoloChain, PairChain, TrioChain, TrioWithSoloChain, End},
    {End},
    {PairChain, End},
    {TrioChain, TrioWithPairChain, End},
    {PairChain, TrioWithSoloChain, End},
    {End},
    {PairChain, TrioChain, End},
    {End},
    {PairChain, TrioWithSoloChain, TrioWithPairChain, End},
};

bool run(Check check, const Shape& s, int highest, PlayClass& out) {
  const signed char* c = s.counts;
  switch (check) {
    case Solo: out = {T::Solo, 0, highest}; return true;
    case Pair:
      if (s.distinct != 1) return false;
      out = {T::Pair, 0, highest};
      return true;
    case Nuke:
      if (c[kLevelSmallJoker] != 1 || c[kLevelBigJoker] != 1) return false;
      out = {T::Nuke, 0, 0};
      return true;
    case Trio:
    case Bomb:
      if (s.distinct != 1) return false;
      out = {check == Trio ? T::Trio : T::Bomb, 0, highest};
      return true;
    case TrioWithSolo:
    case TrioWithPair:
      if (s.distinct != 2 || s.with[3] != 1 || s.with[check == TrioWithSolo ? 1 : 2] != 1) return false;
      // The play ranks by its trio, not its highest card: 5, 5, 5, 9 has level 5.
      out = {check == TrioWithSolo ? T::TrioWithSolo : T::TrioWithPair, 0, s.firstWith[3]};
      return true;
    case FourWith2Solo:
      // Only the four is tested; the other two cards may be a pair, so 7, 7, 7, 7, 9, 9 matches
      // with level 7.
      for (int l = 1; l <= kLevelTwo; ++l)
        if (c[l] == 4) {
          out = {T::FourWith2Solo, 0, l};
          return true;
        }
      return false;
    case FourWith2Pair:
      if (s.distinct != 3 || s.with[4] != 1 || s.with[2] != 2) return false;
      out = {T::FourWith2Pair, 0, s.firstWith[4]};
      return true;
    case SoloChain: return plainChain(s, 1, highest, T::SoloChain, out);
    case PairChain: return plainChain(s, 2, highest, T::PairChain, out);
    case TrioChain: return plainChain(s, 3, highest, T::TrioChain, out);
    case TrioWithSoloChain: {
      int k = s.with[3];
      // A quarter of the cards must be trio levels, and all of them must lie in one run. The wings
      // may repeat levels, but a wing level holding exactly three raises the count and fails here.
      if (k != s.n / 4 || k > kChainTopLevel) return false;
      int top = trioChainTop(c, k);
      if (top == 0) return false;
      out = {T::TrioWithSoloChain, k, top};
      return true;
    }
    case TrioWithPairChain: {
      int k = s.n / 5;
      // k trios and k pairs use up all 5k cards, so nothing else can be left over.
      if (s.with[3] != k || s.with[2] != k) return false;
      int top = trioChainTop(c, k);
      if (top == 0) return false;
      out = {T::TrioWithPairChain, k, top};
      return true;
    }
    case End: break;
  }
  return false;
}

bool isChainCheck(Check c) { return c == SoloChain || c == PairChain || c == TrioChain; }

}  // namespace

PlayClass classifyCounts(const LevelCounts counts, int n, int highest, int* sorts) {
  PlayClass out;
  *sorts = 0;
  // Also keeps n within the rows of kLists.
  if (n < 1 || n > kMaxPlayCards) return out;
  // The short plays answer from the count of their highest level.
  const int top = counts[highest];
  switch (n) {
    case 1: return {T::Solo, 0, highest};
    case 2:
      if (top == 2) return {T::Pair, 0, highest};
      if (counts[kLevelSmallJoker] == 1 && counts[kLevelBigJoker] == 1) return {T::Nuke, 0, 0};
      return out;
    case 3: return top == 3 ? PlayClass{T::Trio, 0, highest} : out;
    case 4:
      if (top == 4) return {T::Bomb, 0, highest};
      break;
    default: break;
  }
  Shape s(counts, n);
  for (const Check* c = kLists[n]; *c != End; ++c) {
    // Counted before the check runs, so failed chain checks count too: 7, 7, 7, 7, 9, 9 fails
    // three of them before FourWith2Solo matches, giving 3.
    if (isChainCheck(*c)) ++*sorts;
    if (run(*c, s, highest, out)) return out;
  }
  return PlayClass();
}

bool classifyPlay(DdzCard& play, int wildLevel, PlayClass& out) {
  const int n = static_cast<int>(play.cards.size());
  // Runs before anything is written, and ensures that the levels counted later are valid indexes.
  for (const Card& c : play.cards)
    if (c.level != plainLevelOf(c.seq) || c.level == 0) return false;
  const Card* cards = play.cards.data();
  bool mixed = false;
  int sorts = 0;
  out = classifyReading(
      n, wildLevel, [&](int i) { return static_cast<int>(cards[i].level); },
      [&](int i) {
        const Card& c = cards[i];
        // A replace level outside 1..kLevelTwo is ignored and the card counts at its own level.
        return c.isRascal && c.replaceLevel >= 1 && c.replaceLevel <= kLevelTwo ? static_cast<int>(c.replaceLevel)
                                                                                 : static_cast<int>(c.level);
      },
      mixed, sorts);
  // A mixed play keeps its card order, even when chain checks were counted.
  if (!mixed)
    for (int k = 0; k < sorts; ++k) play.sortByLevelDesc();
  // The result is stored even when no type was found, so true means the play was examined, not
  // that it is legal.
  play.setTypeLenLevel(out.type, out.length, out.level);
  return true;
}
