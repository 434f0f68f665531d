// Replays the recorded hint lists of the three-player rules: follow and
// lead hints (classic and laizi with 0 to 4 wild cards), smart selection
// and classification over seeded deals and random legal last plays. Any
// change to a candidate, its cards, their order or its classification
// shows here. DDZ_RECORD_LISTS=1 writes the fixtures anew from the deals.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/ClientPrompt.h"
#include "rules/DDZCardRule.h"
#include "tests/rules/CheckTables.h"
#include "tests/rules/RecordedLists.h"

namespace {

using recorded::digit;
using recorded::Rng;
using recorded::seqText;
using recorded::value;
using T = DdzCardType::Value;

constexpr int kFollowClassic = 2000;
constexpr int kFollowLaizi = 2500;  // 500 for each count of wild cards 0..4
constexpr int kFollowDense = 1000;  // late hands against trio shapes, half of them laizi
constexpr int kLeads = 600;
constexpr int kSelections = 2000;
constexpr int kClassifications = 2000;
constexpr int kHandCards = 20;
constexpr int kDealtCards = 17;

const int kTypes[] = {T::None,         T::Solo,          T::SoloChain,         T::Pair,
                      T::PairChain,    T::Trio,          T::TrioChain,         T::TrioWithSolo,
                      T::TrioWithPair, T::TrioWithSoloChain, T::TrioWithPairChain, T::FourWith2Solo,
                      T::FourWith2Pair, T::BombMix,      T::Bomb,              T::Nuke};

char typeDigit(int type) {
  for (int i = 0; i < 16; ++i)
    if (kTypes[i] == type) return digit(i);
  return '?';
}

Card card(int seq) {
  Card c;
  c.fromSeq(seq);
  return c;
}

// A card of a level in suit block 0..3 (the jokers have one card each).
int seqOf(int level, int block) {
  if (level == kLevelSmallJoker) return kSmallJokerSeq;
  if (level == kLevelBigJoker) return kBigJokerSeq;
  return block * 13 + levelToNumber(level);
}

std::string cardText(const Card& c) {
  std::string s(1, digit(c.seq));
  if (c.isRascal) {
    s += '=';
    s += digit(c.replaceLevel);
  }
  return s;
}

std::string playText(const DdzCard& d) {
  std::string s;
  for (const Card& c : d.cards) s += cardText(c);
  return s;
}

std::string classified(const DdzCard& d) {
  return playText(d) + '.' + typeDigit(d.type) + digit(d.length) + digit(d.level);
}

std::string listText(const std::vector<DdzCard>& list) {
  std::vector<std::string> items;
  for (const DdzCard& d : list) items.push_back(classified(d));
  return recorded::join(items, ' ');
}

DdzCard playOf(const std::string& text) {
  DdzCard d;
  for (size_t i = 0; i < text.size(); ++i) {
    Card c = card(value(text[i]));
    if (i + 2 < text.size() && text[i + 1] == '=') {
      c.isRascal = true;
      c.replaceLevel = static_cast<signed char>(value(text[i + 2]));
      i += 2;
    }
    d.addCard(c, false);
  }
  return d;
}

std::vector<int> deck() {
  std::vector<int> d;
  for (int s = 1; s <= kCardSeqCount; ++s) d.push_back(s);
  return d;
}

// A hand of n cards holding exactly w cards of the wild level (any number
// when the wild level is 0), in dealt (random) order.
DdzCard dealHand(Rng& rng, int n, int wildLevel, int w) {
  std::vector<int> natural, wild;
  for (int s : deck()) (wildLevel > 0 && seqToLevel(s) == wildLevel ? wild : natural).push_back(s);
  rng.shuffle(natural);
  rng.shuffle(wild);
  w = wildLevel == 0 ? 0 : std::min(w, n);
  std::vector<int> seqs(natural.begin(), natural.begin() + (n - w));
  seqs.insert(seqs.end(), wild.begin(), wild.begin() + w);
  rng.shuffle(seqs);
  DdzCard h;
  for (int s : seqs) h.addCard(card(s));
  return h;
}

// A late hand of a few trios and fours with a few other cards, against
// which the trio searches must look past their first windows.
DdzCard denseHand(Rng& rng, int wildLevel, int w) {
  // Groups on mostly consecutive levels, then the other levels in random order.
  std::vector<int> levels, others;
  for (int l = rng.between(1, 8); l <= kChainTopLevel; ++l)
    if (l != wildLevel) (rng.chance(75) ? levels : others).push_back(l);
  for (int l = 1; l <= kLevelTwo; ++l)
    if (l != wildLevel && std::count(levels.begin(), levels.end(), l) == 0 &&
        std::count(others.begin(), others.end(), l) == 0)
      others.push_back(l);
  rng.shuffle(others);
  int groups = std::min(rng.between(2, 5), static_cast<int>(levels.size())), singles = rng.between(0, 3);
  levels.resize(static_cast<size_t>(groups));
  levels.insert(levels.end(), others.begin(), others.end());
  std::vector<int> seqs;
  for (int g = 0; g < groups + singles; ++g) {
    std::vector<int> blocks{0, 1, 2, 3};
    rng.shuffle(blocks);
    int n = g < groups ? rng.between(3, 4) : 1;
    for (int k = 0; k < n; ++k) seqs.push_back(seqOf(levels[g], blocks[k]));
  }
  std::vector<int> blocks{0, 1, 2, 3};
  rng.shuffle(blocks);
  for (int k = 0; k < (wildLevel ? w : 0); ++k) seqs.push_back(seqOf(wildLevel, blocks[k]));
  rng.shuffle(seqs);
  DdzCard h;
  for (int s : seqs) h.addCard(card(s));
  return h;
}

int handSize(Rng& rng) {
  int pick = rng.below(10);
  return pick < 4 ? kHandCards : pick < 7 ? kDealtCards : rng.between(1, kHandCards);
}

// Levels of a random play of one of the classic shapes (shape 0..14, -1 any).
std::vector<int> playLevels(Rng& rng, int shape) {
  auto other = [&](const std::vector<int>& used, int top) {
    for (;;) {
      int l = rng.between(1, top);
      if (std::count(used.begin(), used.end(), l) == 0) return l;
    }
  };
  auto chain = [&](int n, int g) {
    // Half of the chains start low, so that many hands can answer them.
    int highest = kChainTopLevel - n + 1;
    int start = rng.chance(50) ? rng.between(1, std::min(3, highest)) : rng.between(1, highest);
    std::vector<int> ls;
    for (int l = start; l < start + n; ++l) ls.insert(ls.end(), g, l);
    return ls;
  };
  auto wings = [&](std::vector<int> ls, int n, int size) {
    std::vector<int> used = ls;
    for (int i = 0; i < n; ++i) {
      int l = other(used, size == 1 ? kLevelBigJoker : kLevelTwo);
      ls.insert(ls.end(), size, l);
      used.push_back(l);
    }
    return ls;
  };
  switch (shape >= 0 ? shape : rng.below(15)) {
    case 0: return {rng.between(1, kLevelBigJoker)};
    case 1: return std::vector<int>(2, rng.between(1, kLevelTwo));
    case 2: return std::vector<int>(3, rng.between(1, kLevelTwo));
    case 3: return wings(std::vector<int>(3, rng.between(1, kLevelTwo)), 1, 1);
    case 4: return wings(std::vector<int>(3, rng.between(1, kLevelTwo)), 1, 2);
    case 5: return chain(rng.between(5, 12), 1);
    case 6: return chain(rng.between(3, 10), 2);
    case 7: return chain(rng.between(2, 6), 3);
    case 8: {
      int n = rng.between(2, 5);
      return wings(chain(n, 3), n, 1);
    }
    case 9: {
      int n = rng.between(2, 4);
      return wings(chain(n, 3), n, 2);
    }
    case 10: return wings(std::vector<int>(4, rng.between(1, kLevelTwo)), rng.chance(50) ? 2 : 1, rng.chance(50) ? 1 : 2);
    case 11: return wings(std::vector<int>(4, rng.between(1, kLevelTwo)), 2, 2);
    case 12: return std::vector<int>(4, rng.between(1, kLevelTwo));
    case 13: return {kLevelSmallJoker, kLevelBigJoker};
    default: {
      // A low single or pair: many candidates answer it.
      int l = rng.between(1, 4);
      return std::vector<int>(rng.chance(50) ? 1 : 2, l);
    }
  }
}

// A random legal play; at a laizi table some of its cards may be wild cards
// standing for the cards they replace, as the server announces them.
DdzCard randomPlay(Rng& rng, int wildLevel, int shape = -1) {
  for (int attempt = 0;; ++attempt) {
    std::vector<int> levels = playLevels(rng, shape);
    int counts[kLevelSlots] = {};
    for (int l : levels) ++counts[l];
    if (std::any_of(levels.begin(), levels.end(), [&](int l) { return counts[l] > (l >= kLevelSmallJoker ? 1 : 4); }))
      continue;
    std::vector<bool> replaced(levels.size(), false);
    if (wildLevel > 0 && rng.chance(45)) {
      int spare = 4 - counts[wildLevel];
      int want = rng.between(1, 3);
      std::vector<size_t> at;
      for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] != wildLevel && levels[i] <= kLevelTwo) at.push_back(i);
      rng.shuffle(at);
      for (size_t k = 0; k < at.size() && want > 0 && spare > 0; ++k, --want, --spare) replaced[at[k]] = true;
    }
    int blocks[kLevelSlots][4];
    int next[kLevelSlots] = {};
    for (int l = 1; l < kLevelSlots; ++l) {
      std::vector<int> b{0, 1, 2, 3};
      rng.shuffle(b);
      std::copy(b.begin(), b.end(), blocks[l]);
    }
    DdzCard play;
    for (size_t i = 0; i < levels.size(); ++i) {
      int l = replaced[i] ? wildLevel : levels[i];
      Card c = card(seqOf(l, blocks[l][next[l]++]));
      if (replaced[i]) {
        c.isRascal = true;
        c.replaceLevel = static_cast<signed char>(levels[i]);
      }
      play.addCard(c, false);
    }
    rng.shuffle(play.cards);
    DdzCard probe = play;
    if (DdzCard::calcCardTypeRascal(probe, wildLevel) != T::None || attempt > 20) return play;
  }
}

std::string followOutput(const std::vector<std::string>& in) {
  int wild = value(in[0][0]);
  DdzCard last = playOf(in[2]);
  std::vector<DdzCard> list;
  ClientPrompt::promptFollowCard(last, playOf(in[1]), list, wild);
  return classified(last) + '|' + listText(list);
}

std::string leadOutput(const std::vector<std::string>& in) {
  DdzCard hand = playOf(in[1]);
  std::vector<DdzCard> list;
  ClientPrompt::promptGiveCard(hand, list, value(in[0][0]));
  return playText(hand) + '|' + listText(list);
}

std::vector<CardByte> bytesOf(const std::string& text) {
  std::vector<CardByte> b;
  for (int s : recorded::seqsOf(text)) b.push_back(seqToByte(s));
  return b;
}

std::string bytesText(const CardByte* cards, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += digit(byteToSeq(cards[i]));
  return s;
}

std::string smartOutput(const std::vector<std::string>& in) {
  std::vector<CardByte> hand = bytesOf(in[0]), turn = bytesOf(in[1]);
  std::vector<tagOutCardResult> out(kMaxOutCardResults);
  DDZCardRule rule;
  int n = rule.searchOutCard(hand.data(), static_cast<int>(hand.size()), turn.data(), static_cast<int>(turn.size()),
                             out.data());
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back(bytesText(out[i].resultCards, out[i].cardCount));
  return std::to_string(n) + '|' + recorded::join(items, ' ');
}

std::string classifyOutput(const std::vector<std::string>& in) {
  int wild = value(in[0][0]);
  const DdzCard play = playOf(in[1]);
  DdzCard natural = play;
  for (Card& c : natural.cards) c.isRascal = false, c.replaceLevel = 0;
  DdzCard classic = natural, rascal = play;
  DdzCard::calcCardType(classic);
  DdzCard::calcCardTypeRascal(rascal, wild);
  std::vector<DdzCard> readings;
  DdzCard::listRascalCardType(natural, wild, readings);
  std::vector<CardByte> bytes = bytesOf(playText(natural));
  DDZCardRule rule;
  rule.sortCardList(bytes.data(), static_cast<int>(bytes.size()), 0);
  int ruleType = rule.getCardType(bytes.data(), static_cast<int>(bytes.size()));
  return classified(classic) + '|' + classified(rascal) + '|' + listText(readings) + '|' + digit(ruleType);
}

std::vector<std::string> followCases() {
  std::vector<std::string> lines;
  for (int i = 0; i < kFollowClassic + kFollowLaizi; ++i) {
    Rng rng(1000 + i);
    bool laizi = i >= kFollowClassic;
    int wild = laizi ? rng.between(1, kLevelTwo) : 0;
    int w = laizi ? (i - kFollowClassic) % 5 : 0;
    DdzCard hand = dealHand(rng, std::max(handSize(rng), w), wild, w);
    DdzCard last = randomPlay(rng, wild);
    lines.push_back(std::string(1, digit(wild)) + '|' + playText(hand) + '|' + playText(last));
  }
  const int trioShapes[] = {2, 3, 4, 7, 8, 9, 10, 11};
  for (int i = 0; i < kFollowDense; ++i) {
    Rng rng(100000 + i);
    int wild = i % 2 ? rng.between(1, kLevelTwo) : 0;
    DdzCard hand = denseHand(rng, wild, rng.between(0, 4));
    DdzCard last = randomPlay(rng, wild, trioShapes[rng.below(8)]);
    lines.push_back(std::string(1, digit(wild)) + '|' + playText(hand) + '|' + playText(last));
  }
  return lines;
}

std::vector<std::string> leadCases() {
  std::vector<std::string> lines;
  for (int i = 0; i < kLeads; ++i) {
    Rng rng(200000 + i);
    int wild = i % 2 ? rng.between(1, kLevelTwo) : 0;
    DdzCard hand = dealHand(rng, handSize(rng), wild, wild ? rng.between(0, 4) : 0);
    lines.push_back(std::string(1, digit(wild)) + '|' + playText(hand));
  }
  return lines;
}

std::vector<std::string> smartCases() {
  std::vector<std::string> lines;
  for (int i = 0; i < kSelections; ++i) {
    Rng rng(300000 + i);
    DdzCard selection = dealHand(rng, handSize(rng), 0, 0);
    std::string turn = i % 8 == 0 ? "" : playText(randomPlay(rng, 0));
    lines.push_back(playText(selection) + '|' + turn);
  }
  return lines;
}

std::vector<std::string> classifyCases() {
  std::vector<std::string> lines;
  for (int i = 0; i < kClassifications; ++i) {
    Rng rng(400000 + i);
    int wild = i % 3 ? rng.between(1, kLevelTwo) : 0;
    DdzCard play;
    if (i % 2) {
      play = randomPlay(rng, wild);
    } else {
      play = dealHand(rng, rng.between(1, kHandCards), wild, wild ? rng.between(1, 4) : 0);
    }
    lines.push_back(std::string(1, digit(wild)) + '|' + playText(play));
  }
  return lines;
}

const recorded::Kind kKinds[] = {
    {"follow.txt", 3, followOutput, followCases},
    {"lead.txt", 2, leadOutput, leadCases},
    {"smart.txt", 2, smartOutput, smartCases},
    {"classify.txt", 2, classifyOutput, classifyCases},
};

// Card names of a recorded field, for failure messages.
std::string readable(const std::string& field) {
  std::string s;
  for (size_t i = 0; i < field.size(); ++i) {
    char ch = field[i];
    if (ch == ' ') {
      s += " | ";
    } else if (ch == '.') {
      s += " (" + field.substr(i + 1, 3) + ")";
      i += 3;
    } else if (ch == '=') {
      s += "->" + std::to_string(value(field[++i]));
    } else {
      s += ' ';
      s += cardSeqName(value(ch));
    }
  }
  return s;
}

class RecordedLists : public WithCheckTables, public ::testing::WithParamInterface<recorded::Kind> {};

TEST_P(RecordedLists, ReplayUnchanged) { recorded::replay(GetParam(), readable); }

INSTANTIATE_TEST_SUITE_P(ThreePlayer, RecordedLists, ::testing::ValuesIn(kKinds), recorded::kindName);

}  // namespace
