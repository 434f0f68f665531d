#include "rules/FollowSearch.h"

#include <algorithm>

#include "rules/CardCheck.h"

namespace {

using T = DdzCardType::Value;

bool isNatural(int level) { return level >= 1 && level <= kLevelBigJoker; }

class Search {
 public:
  Search(const SearchHand& h, CandidateBuffer& out) : h_(h), out_(out) {}

  // The first k cards of a level, in hand order.
  void take(FastCandidate& c, int level, int k) const {
    for (int i = 0; i < k; ++i) c.add(h_.first[level][i]);
  }

  // Every level above last (never the wild level) holding exactly match
  // cards, ascending: take of its cards.
  void groups(int last, int match, int k) {
    for (int l = std::max(last + 1, 1); l <= kLevelBigJoker; ++l)
      if (l != h_.wildLevel && h_.count[l] == match) take(out_.open(), l, k);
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
    const WingLevels wings(h_, pairWing ? 2 : 1);
    const int wn = wings.n;
    const signed char* w = wings.levels;
    for (int t = std::max(last + 1, 1); t <= kLevelBigJoker; ++t) {
      if (t == h_.wildLevel || h_.count[t] != 3) continue;
      int i = 0;
      while (i < wn && w[i] == t) ++i;
      if (i == wn) return;
      FastCandidate& c = out_.open();
      take(c, t, 3);
      take(c, w[i], pairWing ? 2 : 1);
    }
  }

  // Each exact four above last with two singles (or one pair), or with two
  // pairs; a four without them ends the search.
  void foursWith2(int last, bool pairWings) {
    const WingLevels solos(h_, 1), pairs(h_, 2);
    for (int f = std::max(last + 1, 1); f <= kLevelBigJoker; ++f) {
      if (f == h_.wildLevel || h_.count[f] != 4) continue;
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
  // wings fall short is passed over.
  void trioChainsWithWings(int start, int n, bool pairWings) {
    if (n <= 0) return;
    const WingLevels wings(h_, pairWings ? 2 : 1);
    const int wn = wings.n;
    const signed char* w = wings.levels;
    signed char picked[kLevelSlots];
    for (int s = std::max(start + 1, 1); s + n - 1 <= kChainTopLevel; ++s) {
      if (!window(s, n, 3)) continue;
      int k = 0;
      for (int i = 0; i < wn && k < n; ++i)
        if (w[i] < s || w[i] > s + n - 1) picked[k++] = w[i];
      if (k < n) continue;
      FastCandidate& c = out_.open();
      for (int l = s; l < s + n; ++l) take(c, l, 3);
      for (int i = 0; i < n; ++i) take(c, picked[i], pairWings ? 2 : 1);
    }
  }

  void nuke() {
    if (h_.count[kLevelSmallJoker] != 1 || h_.count[kLevelBigJoker] != 1) return;
    FastCandidate& c = out_.open();
    take(c, kLevelSmallJoker, 1);
    take(c, kLevelBigJoker, 1);
  }

  // Bombs of every level and the nuke: the tail of every follow list.
  void bombsTail() {
    groups(0, 4, 4);
    nuke();
  }

  void follow(const PlayClass& last) {
    const int level = last.level, n = last.length, start = level - n + 1;
    switch (last.type) {
      case T::Solo: solos(level); break;
      case T::SoloChain: chains(start, n, 1); break;
      case T::Pair: pairs(level); break;
      case T::PairChain: chains(start, n, 2); break;
      case T::Trio: groups(level, 3, 3); break;
      case T::TrioChain: chains(start, n, 3); break;
      case T::TrioWithSolo: triosWithWing(level, false); break;
      case T::TrioWithPair: triosWithWing(level, true); break;
      case T::TrioWithSoloChain: trioChainsWithWings(start, n, false); break;
      case T::TrioWithPairChain: trioChainsWithWings(start, n, true); break;
      case T::FourWith2Solo: foursWith2(level, false); break;
      case T::FourWith2Pair: foursWith2(level, true); break;
      case T::BombMix: bombsTail(); return;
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
  CandidateBuffer& out_;
};

// Counts, highest level and whether the reading mixes wild and natural cards.
template <class LevelAt, class ReadAt>
PlayClass classifyReading(int n, int wildLevel, LevelAt own, ReadAt reading, bool& mixed, int& sorts) {
  bool wild = false, natural = false;
  LevelCounts counts = {};
  int highest = 0;
  for (int i = 0; i < n; ++i) {
    const int l = own(i);
    if (wildLevel > 0 && l == wildLevel)
      wild = true;
    else if (isNatural(l))
      natural = true;
  }
  mixed = wildLevel > 0 && wild && natural;
  for (int i = 0; i < n; ++i) {
    const int l = mixed ? reading(i) : own(i);
    ++counts[l];
    highest = std::max(highest, l);
  }
  PlayClass cls = classifyCounts(counts, n, highest, &sorts);
  if (mixed && cls.type == T::Bomb) cls.type = T::BombMix;
  return cls;
}

// As `times` calls of DdzCard::sortByLevelDesc: the same sorts run on the
// cards' positions, then each card moves once.
void sortDesc(DdzCard& play, int times) {
  const int n = static_cast<int>(play.cards.size());
  Card* cards = play.cards.data();
  unsigned char order[kMaxPlayCards];
  for (int i = 0; i < n; ++i) order[i] = static_cast<unsigned char>(i);
  for (int k = 0; k < times; ++k)
    std::sort(order, order + n, [&](unsigned char a, unsigned char b) { return cards[a].level > cards[b].level; });
  bool placed[kMaxPlayCards] = {};
  for (int i = 0; i < n; ++i) {
    if (placed[i] || order[i] == i) continue;
    Card held = std::move(cards[i]);
    int j = i;
    while (order[j] != i) {
      cards[j] = std::move(cards[order[j]]);
      placed[j] = true;
      j = order[j];
    }
    cards[j] = std::move(held);
    placed[j] = true;
  }
}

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

bool classifyPlay(DdzCard& play, int wildLevel, PlayClass& out) {
  const int n = static_cast<int>(play.cards.size());
  for (const Card& c : play.cards)
    if (c.level != plainLevelOf(c.seq) || c.level == 0) return false;
  const Card* cards = play.cards.data();
  bool mixed = false;
  int sorts = 0;
  out = classifyReading(
      n, wildLevel, [&](int i) { return static_cast<int>(cards[i].level); },
      [&](int i) {
        const Card& c = cards[i];
        return c.isRascal && c.replaceLevel >= 1 && c.replaceLevel <= kLevelTwo ? static_cast<int>(c.replaceLevel)
                                                                                 : static_cast<int>(c.level);
      },
      mixed, sorts);
  if (!mixed && sorts > 0) sortDesc(play, sorts);
  play.setTypeLenLevel(out.type, out.length, out.level);
  return true;
}

bool searchFollow(const SearchHand& hand, const PlayClass& last, CandidateBuffer& out) {
  out.clear();
  if (hand.wild > 0) return false;
  Search(hand, out).follow(last);
  if (out.overflow()) return false;
  int kept = 0;
  for (int i = 0; i < out.size(); ++i) {
    classifyCandidate(hand, out[i]);
    if (beats(out[i].cls, last)) {
      if (kept != i) out[kept] = out[i];
      ++kept;
    }
  }
  out.resize(kept);
  return true;
}
