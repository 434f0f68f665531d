// Replays the recorded four-player hint lists and classifications over
// seeded two-deck hands and random legal last plays. DDZ_RECORD_LISTS=1
// writes the fixtures anew from the deals.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/four/Cards.h"
#include "rules/four/ServerCard.h"
#include "rules/four/Tips.h"
#include "tests/rules/RecordedLists.h"

namespace tarvu_ddz {
namespace {

using recorded::digit;
using recorded::Rng;

constexpr int kTipsCases = 2000;
constexpr int kAnalyseCases = 2000;
constexpr int kCopies = 8;  // every face eight times in two decks
constexpr int kHandCards = 33;
constexpr int kDealtCards = 25;

std::string text(const std::vector<int>& cards) { return recorded::seqText(convertCardsSC(cards)); }

std::vector<int> cardsOf(const std::string& t) {
  std::vector<CardSeq> seqs;
  for (int s : recorded::seqsOf(t)) seqs.push_back(static_cast<CardSeq>(s));
  return convertCardsCS(seqs);
}

// Copy 0..7 of a rank; the jokers have two copies each and no suit code.
int cardOf(int rank, int copy) { return rank >= 16 ? rank : (1 + copy % 4) << 8 | rank; }

std::vector<int> twoDecks() {
  std::vector<int> d;
  for (int r = 3; r <= 15; ++r)
    for (int c = 0; c < kCopies; ++c) d.push_back(cardOf(r, c));
  for (int c = 0; c < 2; ++c) d.insert(d.end(), {16, 17});
  return d;
}

// Ranks of a random play of one of the four-player shapes.
std::vector<int> playRanks(Rng& rng) {
  auto run = [&](int n, int g) {
    int start = rng.between(3, 14 - n + 1);
    std::vector<int> rs;
    for (int r = start; r < start + n; ++r) rs.insert(rs.end(), g, r);
    return rs;
  };
  switch (rng.below(11)) {
    case 0: return {rng.between(3, 17)};
    case 1: return std::vector<int>(2, rng.between(3, 17));
    case 2: return std::vector<int>(3, rng.between(3, 15));
    case 3: {
      int t = rng.between(3, 15), p = rng.between(3, 14);
      if (p >= t) ++p;
      return {t, t, t, p, p};
    }
    case 4: return run(rng.between(5, 12), 1);
    case 5: return run(rng.between(3, 10), 2);
    case 6: return run(rng.between(2, 6), 3);
    case 7: {
      int n = rng.between(2, 4);
      std::vector<int> rs = run(n, 3);
      for (int i = 0; i < n; ++i) {
        int p = rng.between(3, 15);
        rs.insert(rs.end(), {p, p});
      }
      return rs;
    }
    case 8: return std::vector<int>(static_cast<size_t>(rng.between(4, 8)), rng.between(3, 15));
    case 9: return {16, 16, 17, 17};
    default: return {rng.between(3, 6)};  // a low single: many candidates answer it
  }
}

std::vector<int> randomPlay(Rng& rng) {
  for (int attempt = 0;; ++attempt) {
    std::vector<int> ranks = playRanks(rng);
    int seen[18] = {};
    std::vector<int> copies[18];
    for (int r = 3; r <= 17; ++r) {
      for (int c = 0; c < (r >= 16 ? 2 : kCopies); ++c) copies[r].push_back(c);
      rng.shuffle(copies[r]);
    }
    std::vector<int> play;
    bool fits = true;
    for (int r : ranks) {
      if (seen[r] >= static_cast<int>(copies[r].size())) fits = false;
      if (fits) play.push_back(cardOf(r, copies[r][seen[r]++]));
    }
    rng.shuffle(play);
    if ((fits && analyseType(play) != Invalid) || attempt > 20) return play;
  }
}

std::string tipsOutput(const std::vector<std::string>& in) {
  Tips tips(cardsOf(in[0]), cardsOf(in[1]));
  std::vector<std::string> items;
  for (const std::vector<int>& c : tips.getOutputCards()) items.push_back(text(c));
  return std::string(1, digit(tips.lastPlay().type)) + digit(tips.lastPlay().key) + '|' + recorded::join(items, ' ');
}

std::string analyseOutput(const std::vector<std::string>& in) {
  Cards play(cardsOf(in[0]));
  play.analyse();
  return text(play.cards) + '|' + digit(play.type) + digit(play.key);
}

std::vector<std::string> tipsCases() {
  std::vector<std::string> lines;
  for (int i = 0; i < kTipsCases; ++i) {
    Rng rng(500000 + i);
    std::vector<int> deck = twoDecks();
    rng.shuffle(deck);
    int pick = rng.below(10);
    int n = pick < 5 ? kHandCards : pick < 8 ? kDealtCards : rng.between(1, kHandCards);
    std::vector<int> hand(deck.begin(), deck.begin() + n);
    std::vector<int> last = i % 10 == 0 ? std::vector<int>{} : randomPlay(rng);
    lines.push_back(text(hand) + '|' + text(last));
  }
  return lines;
}

std::vector<std::string> analyseCases() {
  std::vector<std::string> lines;
  for (int i = 0; i < kAnalyseCases; ++i) {
    Rng rng(600000 + i);
    std::vector<int> cards;
    if (i % 2) {
      cards = randomPlay(rng);
    } else {
      std::vector<int> deck = twoDecks();
      rng.shuffle(deck);
      cards.assign(deck.begin(), deck.begin() + rng.between(1, 20));
    }
    lines.push_back(text(cards));
  }
  return lines;
}

const recorded::Kind kKinds[] = {
    {"four_tips.txt", 2, tipsOutput, tipsCases},
    {"four_analyse.txt", 1, analyseOutput, analyseCases},
};

class RecordedTips : public ::testing::TestWithParam<recorded::Kind> {};

TEST_P(RecordedTips, ReplayUnchanged) {
  recorded::replay(GetParam(), [](const std::string& field) { return field; });
}

INSTANTIATE_TEST_SUITE_P(FourPlayer, RecordedTips, ::testing::ValuesIn(kKinds), recorded::kindName);

}  // namespace
}  // namespace tarvu_ddz
