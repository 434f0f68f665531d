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
#include "tests/rules/SeededDeals.h"

namespace {

using recorded::digit;
using deals::Rng;
using deals::card;
using deals::dealHand;
using deals::denseHand;
using deals::handSize;
using deals::randomPlay;
using deals::kHandCards;
using recorded::seqText;
using recorded::value;
using T = DdzCardType::Value;

// The counts also place the seeds: laizi follow cases begin at i = 2000, so their seeds run from
// 3000 to 5499. A changed count takes effect only when recording, because a replay reads its
// inputs from the fixture lines.
constexpr int kFollowClassic = 2000;
constexpr int kFollowLaizi = 2500;  // 500 for each count of wild cards 0..4
constexpr int kFollowDense = 1000;  // late hands against trio shapes, half of them laizi
constexpr int kLeads = 600;
constexpr int kSelections = 2000;
constexpr int kClassifications = 2000;

// A type is stored as its position here, so reordering the entries would change the recorded text:
// Bomb at position 14 is the digit E. The loop in typeDigit counts the same 16 entries.
const int kTypes[] = {T::None,         T::Solo,          T::SoloChain,         T::Pair,
                      T::PairChain,    T::Trio,          T::TrioChain,         T::TrioWithSolo,
                      T::TrioWithPair, T::TrioWithSoloChain, T::TrioWithPairChain, T::FourWith2Solo,
                      T::FourWith2Pair, T::BombMix,      T::Bomb,              T::Nuke};

char typeDigit(int type) {
  for (int i = 0; i < 16; ++i)
    if (kTypes[i] == type) return digit(i);
  return '?';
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

// After the dot come exactly three characters, since digit gives one character even for a value
// out of range ('?'); readable relies on this width.
std::string classified(const DdzCard& d) {
  return playText(d) + '.' + typeDigit(d.type) + digit(d.length) + digit(d.level);
}

std::string listText(const std::vector<DdzCard>& list) {
  std::vector<std::string> items;
  for (const DdzCard& d : list) items.push_back(classified(d));
  return recorded::join(items, ' ');
}

// Reverses playText: 5=3A gives seq 5 standing for level 3, then seq 10. The extra step of 2 skips
// the mark and the level, which would otherwise be read as cards.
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

// last is written only after the prompt has run, so whatever type, length and level the call
// leaves in it are recorded too.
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
  // The count is kept beside the list because no result and one empty result both join to an empty
  // text.
  return std::to_string(n) + '|' + recorded::join(items, ' ');
}

std::string classifyOutput(const std::vector<std::string>& in) {
  int wild = value(in[0][0]);
  const DdzCard play = playOf(in[1]);
  // natural drops the announced replacements, so that the classic reading and the listed readings
  // start from the cards' own faces, while rascal keeps them.
  DdzCard natural = play;
  for (Card& c : natural.cards) c.isRascal = false, c.replaceLevel = 0;
  DdzCard classic = natural, rascal = play;
  DdzCard::calcCardType(classic);
  DdzCard::calcCardTypeRascal(rascal, wild);
  std::vector<DdzCard> readings;
  DdzCard::listRascalCardType(natural, wild, readings);
  // The text of natural is used because it has no '=' marks: bytesOf takes each character for a
  // card.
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
    // dealHand can't put more wild cards in a hand than it has cards, so the size is raised to w:
    // a size of 2 with w of 4 gives four wild cards and nothing else.
    DdzCard hand = dealHand(rng, std::max(handSize(rng), w), wild, w);
    DdzCard last = randomPlay(rng, wild);
    lines.push_back(std::string(1, digit(wild)) + '|' + playText(hand) + '|' + playText(last));
  }
  // Shape numbers of playLevels: trios alone or with a wing (2 to 4), trio chains (7 to 9) and
  // fours with wings (10 and 11).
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
    // Every eighth case has an empty turn. Its line ends in '|', which split turns into an empty
    // second field, so smartOutput can still read in[1].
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
    // Odd cases are built as plays; even ones are cards drawn at random, so the classifiers also
    // meet sets that may form no shape.
    if (i % 2) {
      play = randomPlay(rng, wild);
    } else {
      play = dealHand(rng, rng.between(1, kHandCards), wild, wild ? rng.between(1, 4) : 0);
    }
    lines.push_back(std::string(1, digit(wild)) + '|' + playText(play));
  }
  return lines;
}

// The number is how many '|' fields the cases function writes per line. replay cuts the line
// there, so the two must change together.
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
      // A dot swallows the three classification characters, which are not cards; read one by one
      // they would be shown as card names.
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

// The test name ends in the file name up to the dot, as in
// ThreePlayer/RecordedLists.ReplayUnchanged/follow.
INSTANTIATE_TEST_SUITE_P(ThreePlayer, RecordedLists, ::testing::ValuesIn(kKinds), recorded::kindName);

}  // namespace
