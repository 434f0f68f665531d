#include "rules/FollowSearch.h"

#include <algorithm>

#include "rules/CardCheck.h"

namespace {

using T = DdzCardType::Value;

// What is left of a pool once a part's cards are taken out, in the order
// DdzCard::delCards leaves it.
void takeOut(const SearchHand& h, const CardPool& from, const FastCandidate& part, CardPool& rest) {
  rest.n = from.n;
  std::copy(from.at, from.at + from.n, rest.at);
  for (int k = 0; k < part.n; ++k)
    for (int j = 0; j < rest.n; ++j)
      if (rest.at[j] == part.at[k]) {
        rest.at[j] = rest.at[--rest.n];
        break;
      }
  std::fill(rest.count, rest.count + kLevelSlots, 0);
  for (int j = 0; j < rest.n; ++j) {
    const int l = h.level[rest.at[j]];
    rest.first[l][rest.count[l]++] = rest.at[j];
  }
}

class Search {
 public:
  Search(const SearchHand& h, CandidateBuffer& out) : h_(h), w_(h.wildLevel), out_(out) {}

  // The first k cards of a level in a pool, each standing for `stands`.
  static void take(FastCandidate& c, const CardPool& p, int level, int k, int stands = 0) {
    for (int i = 0; i < k; ++i) c.add(p.first[level][i], stands);
  }
  void take(FastCandidate& c, int level, int k) const { take(c, h_, level, k); }
  static void append(FastCandidate& c, const FastCandidate& part) {
    for (int i = 0; i < part.n; ++i) c.add(part.at[i], part.stands[i]);
  }

  // Every level above last (never the wild level) holding exactly match
  // cards, ascending: take of its cards.
  void groups(int last, int match, int k) {
    for (int l = std::max(last + 1, 1); l <= kLevelBigJoker; ++l)
      if (l != w_ && h_.count[l] == match) take(out_.open(), l, k);
  }
  void solos(int last) {
    for (int match = 1; match <= 3; ++match) groups(last, match, 1);
  }
  void pairs(int last) {
    for (int match = 2; match <= 3; ++match) groups(last, match, 2);
  }

  bool window(int start, int n, int g) const {
    for (int l = start; l < start + n; ++l)
      if (h_.count[l] < g) return false;
    return true;
  }

  // Every chain of n levels whose lowest is above start, g cards a level
  // (the wild level's cards count as cards of their level).
  void chains(int start, int n, int g) {
    if (n <= 0) return;
    for (int s = std::max(start + 1, 1); s + n - 1 <= kChainTopLevel; ++s) {
      if (!window(s, n, g)) continue;
      FastCandidate& c = out_.open();
      for (int l = s; l < s + n; ++l) take(c, l, g);
    }
  }

  // Each exact trio above last with the first wing of another level; a trio
  // without one ends the search.
  void triosWithWing(int last, bool pairWing) {
    const LevelList wings(h_, w_, 0, pairWing ? 2 : 1, 3);
    for (int t = std::max(last + 1, 1); t <= kLevelBigJoker; ++t) {
      if (t == w_ || h_.count[t] != 3) continue;
      int i = 0;
      while (i < wings.n && wings.levels[i] == t) ++i;
      if (i == wings.n) return;
      FastCandidate& c = out_.open();
      take(c, t, 3);
      take(c, wings.levels[i], pairWing ? 2 : 1);
    }
  }

  // Each exact four above last with two singles (or one pair), or with two
  // pairs; a four without them ends the search.
  void foursWith2(int last, bool pairWings) {
    const LevelList solos(h_, w_, 0, 1, 3), pairs(h_, w_, 0, 2, 3);
    for (int f = std::max(last + 1, 1); f <= kLevelBigJoker; ++f) {
      if (f == w_ || h_.count[f] != 4) continue;
      if (pairWings ? pairs.n < 2 : solos.n < 2 && pairs.n < 1) return;
      FastCandidate& c = out_.open();
      take(c, f, 4);
      if (pairWings) {
        take(c, pairs.levels[0], 2);
        take(c, pairs.levels[1], 2);
      } else if (solos.n >= 2) {
        take(c, solos.levels[0], 1);
        take(c, solos.levels[1], 1);
      } else {
        take(c, pairs.levels[0], 2);
      }
    }
  }

  // Each trio chain above start with n wings from outside it; a window whose
  // wings fall short is passed over. The chain is classified (and so
  // ordered) before its wings join it.
  void trioChainsWithWings(int start, int n, bool pairWings) {
    if (n <= 0) return;
    const LevelList wings(h_, w_, 0, pairWings ? 2 : 1, 3);
    signed char picked[kLevelSlots];
    for (int s = std::max(start + 1, 1); s + n - 1 <= kChainTopLevel; ++s) {
      if (!window(s, n, 3)) continue;
      int k = 0;
      for (int i = 0; i < wings.n && k < n; ++i)
        if (wings.levels[i] < s || wings.levels[i] > s + n - 1) picked[k++] = wings.levels[i];
      if (k < n) continue;
      FastCandidate& c = out_.open();
      for (int l = s; l < s + n; ++l) take(c, l, 3);
      classifyCandidate(h_, c);
      for (int i = 0; i < n; ++i) take(c, picked[i], pairWings ? 2 : 1);
      c.cls.type = kUnclassified;
    }
  }

  void nuke() {
    if (h_.count[kLevelSmallJoker] != 1 || h_.count[kLevelBigJoker] != 1) return;
    FastCandidate& c = out_.open();
    take(c, kLevelSmallJoker, 1);
    take(c, kLevelBigJoker, 1);
  }

  // --- Searches that spend wild cards (the hand holds some) ---

  // A part made of a group's first `size` cards of the pool and the pool's
  // first k wild cards standing for the group's level; false for a level no
  // wild card can stand for (a joker).
  bool groupWithWild(const CardPool& p, int level, int size, int k, FastCandidate& c) const {
    if (level > kLevelTwo) return false;
    c.n = 0;
    take(c, p, level, size);
    take(c, p, w_, k, level);
    return true;
  }

  // The pairs made with wild cards: each single of the pool above last with
  // one wild card, then two wild cards as a pair of their own level.
  template <class Each>
  void wildPairs(const CardPool& p, int last, Each each) const {
    const int w = p.count[w_];
    if (w == 0) return;
    FastCandidate part;
    const LevelList singles(p, w_, last, 1, 3);
    for (int i = 0; i < singles.n; ++i)
      if (groupWithWild(p, singles.levels[i], 1, 1, part)) each(part, singles.levels[i]);
    if (w >= 2 && last < w_) {
      part.n = 0;
      take(part, p, w_, 2, w_);
      each(part, w_);
    }
  }

  // The trios made with wild cards: each pair above last with one, then
  // each single with two.
  template <class Each>
  void wildTrios(int last, Each each) const {
    FastCandidate part;
    const LevelList pairs(h_, w_, last, 2, 3);
    for (int i = 0; i < pairs.n; ++i)
      if (groupWithWild(h_, pairs.levels[i], 2, 1, part)) each(part, pairs.levels[i]);
    if (h_.wild < 2) return;
    const LevelList singles(h_, w_, last, 1, 3);
    for (int i = 0; i < singles.n; ++i)
      if (groupWithWild(h_, singles.levels[i], 1, 2, part)) each(part, singles.levels[i]);
  }

  // The soft bombs above last, then the four wild cards as a bomb of their
  // own level.
  template <class Each>
  void softBombs(int last, Each each) const {
    const int w = h_.wild;
    FastCandidate part;
    for (int size = 3; size >= 1; --size) {
      if (w < 4 - size) return;
      const LevelList cores(h_, w_, last, size, 3);
      for (int i = 0; i < cores.n; ++i)
        if (groupWithWild(h_, cores.levels[i], size, 4 - size, part)) each(part, cores.levels[i]);
    }
    if (w >= 4 && last < w_) {
      part.n = 0;
      take(part, h_, w_, 4, w_);
      each(part, w_);
    }
  }

  void emit(const FastCandidate& part) { append(out_.open(), part); }

  void wildSolo(int last) {
    if (last >= w_) return;
    take(out_.open(), h_, w_, 1, w_);
  }

  // Chains of n groups of g above start completed with wild cards: every
  // level short of g cards and the wild level's own slot take wild cards.
  template <class Each>
  void wildChains(int start, int n, int g, Each each) {
    if (n <= 0) return;
    for (int s = std::max(start + 1, 1); s + n - 1 <= kChainTopLevel; ++s) {
      signed char need[kMaxCandidateCards];
      int k = 0;
      for (int l = s; l < s + n; ++l) {
        const int lack = l == w_ ? g : g - h_.count[l];
        for (int i = 0; i < lack && k <= h_.wild; ++i) need[k++] = static_cast<signed char>(l);
      }
      if (k > h_.wild) continue;
      FastCandidate& c = out_.open();
      for (int l = s; l < s + n; ++l)
        if (l != w_) take(c, l, std::min<int>(g, h_.count[l]));
      for (int i = 0; i < k; ++i) c.add(h_.first[w_][i], need[i]);
      each(c, s);
    }
  }

  void trioWithSoloWild(int last) {
    const LevelList trios(h_, w_, last, 3, 3);
    for (int i = 0; i < trios.n; ++i) {
      FastCandidate& c = out_.open();
      take(c, trios.levels[i], 3);
      take(c, h_, w_, 1);
    }
    const LevelList singles(h_, w_, 0, 1, 3);
    wildTrios(last, [&](const FastCandidate& trio, int t) { withFirstOther(trio, t, singles, 1); });
  }

  // The part with the first group of the list whose level is not its own.
  void withFirstOther(const FastCandidate& part, int level, const LevelList& groups, int size) {
    for (int i = 0; i < groups.n; ++i)
      if (groups.levels[i] != level) {
        FastCandidate& c = out_.open();
        append(c, part);
        take(c, groups.levels[i], size);
        return;
      }
  }

  void trioWithPairWild(int last) {
    const LevelList trios(h_, w_, last, 3, 3);
    CardPool rest;
    for (int i = 0; i < trios.n; ++i) {
      const int t = trios.levels[i];
      FastCandidate trio;
      trio.n = 0;
      take(trio, t, 3);
      takeOut(h_, h_, trio, rest);
      wildPairs(rest, 0, [&](const FastCandidate& pair, int level) {
        if (level == t) return;
        FastCandidate& c = out_.open();
        append(c, trio);
        append(c, pair);
      });
    }
    const LevelList pairs(h_, w_, 0, 2, 3);
    wildTrios(last, [&](const FastCandidate& trio, int t) { withFirstOther(trio, t, pairs, 2); });
  }

  // Wings from a pool: its cards in pool order passed over when of an
  // excluded level (single wings), or the first two cards of each level
  // 1..13 ascending holding two or more (pair wings).
  static bool wingCards(const SearchHand& h, const CardPool& p, const bool* excluded, int n, bool pairWings,
                        FastCandidate& c) {
    int taken = 0;
    if (!pairWings) {
      for (int j = 0; j < p.n && taken < n; ++j)
        if (!excluded[h.level[p.at[j]]]) {
          c.add(p.at[j]);
          ++taken;
        }
    } else {
      for (int l = 1; l <= kLevelTwo && taken < n; ++l)
        if (p.count[l] >= 2 && !excluded[l]) {
          take(c, p, l, 2);
          ++taken;
        }
    }
    return taken == n;
  }

  void trioChainsWithWingsWild(int start, int n, bool pairWings, int type) {
    CardPool rest;
    wildChains(start, n, 3, [&](FastCandidate& c, int s) {
      classifyCandidate(h_, c);
      takeOut(h_, h_, c, rest);
      bool excluded[kLevelSlots] = {};
      for (int l = s; l < s + n; ++l) excluded[l] = true;
      if (!wingCards(h_, rest, excluded, n, pairWings, c)) {
        out_.drop();
        return;
      }
      classifyCandidate(h_, c);
      if (c.cls.type != type || c.cls.length != n) out_.drop();
    });
  }

  // Natural fours, then soft bombs, each with two wings from the rest of the
  // hand; the first four without them ends its step.
  void foursWith2Wild(int last, bool pairWings) {
    CardPool rest;
    auto withWings = [&](const FastCandidate& four, int level, bool excludeWild) {
      takeOut(h_, h_, four, rest);
      bool excluded[kLevelSlots] = {};
      excluded[level] = true;
      if (excludeWild) excluded[w_] = true;
      FastCandidate& c = out_.open();
      append(c, four);
      if (wingCards(h_, rest, excluded, 2, pairWings, c)) return true;
      out_.drop();
      return false;
    };
    const LevelList fours(h_, w_, last, 4, 4);
    for (int i = 0; i < fours.n; ++i) {
      FastCandidate four;
      four.n = 0;
      take(four, fours.levels[i], 4);
      if (!withWings(four, fours.levels[i], false)) break;
    }
    bool going = true;
    softBombs(last, [&](const FastCandidate& four, int level) {
      if (going) going = withWings(four, level, !pairWings);
    });
  }

  // Soft bombs, bombs of every level and the nuke: the tail of every follow
  // list.
  void bombsTail() {
    softBombs(0, [&](const FastCandidate& part, int) { emit(part); });
    groups(0, 4, 4);
    nuke();
  }

  void follow(const PlayClass& last) {
    const int level = last.level, n = last.length, start = level - n + 1;
    const bool wild = h_.wild > 0;
    auto emitPart = [&](const FastCandidate& part, int) { emit(part); };
    auto keep = [](FastCandidate&, int) {};
    switch (last.type) {
      case T::Solo:
        solos(level);
        if (wild) wildSolo(level);
        break;
      case T::SoloChain:
        chains(start, n, 1);
        if (wild) wildChains(start, n, 1, keep);
        break;
      case T::Pair:
        pairs(level);
        if (wild) wildPairs(h_, level, emitPart);
        break;
      case T::PairChain:
        chains(start, n, 2);
        if (wild) wildChains(start, n, 2, keep);
        break;
      case T::Trio:
        groups(level, 3, 3);
        if (wild) wildTrios(level, emitPart);
        break;
      case T::TrioChain:
        chains(start, n, 3);
        if (wild) wildChains(start, n, 3, keep);
        break;
      case T::TrioWithSolo:
        triosWithWing(level, false);
        if (wild) trioWithSoloWild(level);
        break;
      case T::TrioWithPair:
        triosWithWing(level, true);
        if (wild) trioWithPairWild(level);
        break;
      case T::TrioWithSoloChain:
        trioChainsWithWings(start, n, false);
        if (wild) trioChainsWithWingsWild(start, n, false, T::TrioWithSoloChain);
        break;
      case T::TrioWithPairChain:
        trioChainsWithWings(start, n, true);
        if (wild) trioChainsWithWingsWild(start, n, true, T::TrioWithPairChain);
        break;
      case T::FourWith2Solo:
        foursWith2(level, false);
        if (wild) foursWith2Wild(level, false);
        break;
      case T::FourWith2Pair:
        foursWith2(level, true);
        if (wild) foursWith2Wild(level, true);
        break;
      case T::BombMix:
        softBombs(level, emitPart);
        groups(0, 4, 4);
        nuke();
        return;
      case T::Bomb:
        groups(level, 4, 4);
        nuke();
        return;
      default: return;  // the nuke and no play: nothing follows
    }
    bombsTail();
  }

 private:
  const SearchHand& h_;
  const int w_;  // the wild level
  CandidateBuffer& out_;
};

}  // namespace

void classifyCandidate(const SearchHand& h, FastCandidate& c) {
  bool mixed = false;
  int sorts = 0;
  c.cls = classifyReading(
      c.n, h.wildLevel, [&](int i) { return static_cast<int>(h.level[c.at[i]]); },
      [&](int i) { return c.stands[i] != 0 ? static_cast<int>(c.stands[i]) : static_cast<int>(h.level[c.at[i]]); },
      mixed, sorts);
  if (mixed) return;
  // The chain checks sort the play itself, highest level first.
  for (int k = 0; k < sorts; ++k) {
    std::pair<unsigned char, signed char> cards[kMaxCandidateCards];
    for (int i = 0; i < c.n; ++i) cards[i] = {c.at[i], c.stands[i]};
    std::sort(cards, cards + c.n, [&](const auto& a, const auto& b) { return h.level[a.first] > h.level[b.first]; });
    for (int i = 0; i < c.n; ++i) {
      c.at[i] = cards[i].first;
      c.stands[i] = cards[i].second;
    }
  }
}

bool searchFollow(const SearchHand& hand, const PlayClass& last, CandidateBuffer& out) {
  out.clear();
  Search(hand, out).follow(last);
  if (out.overflow()) return false;
  int kept = 0;
  for (int i = 0; i < out.size(); ++i) {
    if (out[i].cls.type == kUnclassified) classifyCandidate(hand, out[i]);
    if (beats(out[i].cls, last)) {
      if (kept != i) out[kept] = out[i];
      ++kept;
    }
  }
  out.resize(kept);
  return true;
}
