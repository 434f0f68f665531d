// Replays the recorded four-player hint lists and classifications over
// seeded two-deck hands and random legal last plays. DDZ_RECORD_LISTS=1
// writes the fixtures anew from the deals.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/four/Cards.h"
#include "rules/four/ServerCard.h"
#include "rules/four/Tips.h"
#include "tests/rules/RecordedLists.h"
#include "tests/rules/four/SeededDeals.h"

namespace tarvu_ddz {
namespace {

using recorded::digit;
using deals::Rng;
using fourdeals::kDealtCards;
using fourdeals::kHandCards;
using fourdeals::randomPlay;
using fourdeals::twoDecks;

constexpr int kTipsCases = 2000;
constexpr int kAnalyseCases = 2000;

// Fixture text holds CardSeq numbers, so server ints are converted on the way out and cardsOf
// converts them back on the way in.
std::string text(const std::vector<int>& cards) { return recorded::seqText(convertCardsSC(cards)); }

std::vector<int> cardsOf(const std::string& t) {
  std::vector<CardSeq> seqs;
  for (int s : recorded::seqsOf(t)) seqs.push_back(static_cast<CardSeq>(s));
  return convertCardsCS(seqs);
}

// in[0] is the hand and in[1] the last play, the order in which tipsCases joins them.
std::string tipsOutput(const std::vector<std::string>& in) {
  Tips tips(cardsOf(in[0]), cardsOf(in[1]));
  std::vector<std::string> items;
  for (const std::vector<int>& c : tips.getOutputCards()) items.push_back(text(c));
  // Starting from a std::string makes each + append a character; adding the two digits directly
  // would sum them as numbers.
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
    // A seed per case keeps a deal independent of how many draws earlier cases made. Within a
    // case, the order of the draws decides the deal, so moving one changes the inputs.
    Rng rng(500000 + i);
    std::vector<int> deck = twoDecks();
    rng.shuffle(deck);
    int pick = rng.below(10);
    // Picks 0 to 4 give 33 cards, 5 to 7 give 25, and the rest draw a size from 1 to 33.
    int n = pick < 5 ? kHandCards : pick < 8 ? kDealtCards : rng.between(1, kHandCards);
    std::vector<int> hand(deck.begin(), deck.begin() + n);
    // One case in ten has no last play, which covers leading.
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
    // Odd cases take a shaped play; even ones take 1 to 20 shuffled cards, which need not form any
    // play.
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

// The numbers 2 and 1 match how many input fields the output function of that row reads.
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
