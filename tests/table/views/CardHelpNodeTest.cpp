/*
 * Checks the card counter, whose 15 labels show either the cards left or the cards already out,
 * with a button that switches between the two. The labels come from remaining counts kept by each
 * counter and from an own hand that is static and shared by all counters. Setting that hand does
 * not redraw the labels; a later updateUI does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "table/views/CardHelpNode.h"
#include "tests/support/TouchHelpers.h"
#include "tests/table/views/TableViewTest.h"

namespace {

class CardHelpNodeTest : public eng::test::TableViewTest {
 protected:
  // Creating a counter empties the shared own hand, so a test has to call this before
  // setSelfCardData.
  CardHelpNode* make(bool four = false) {
    CardHelpNode* node = CardHelpNode::create(four);
    layer->addChild(node);
    return node;
  }
  // The 15 numbers shown, big joker first (label 1) down to the threes (label 15).
  static std::vector<std::string> shown(CardHelpNode* node) {
    std::vector<std::string> out;
    for (int level = CardHelpNode::kLevels; level >= 1; --level) out.push_back(node->getLabel(level)->getString());
    return out;
  }
  static std::vector<std::string> all(const std::string& ranks, const std::string& jokers) {
    // The two jokers come first to match shown(), which starts at level 15; the 13 other ranks
    // follow.
    std::vector<std::string> out{jokers, jokers};
    out.insert(out.end(), 13, ranks);
    return out;
  }
  void pressButton(CardHelpNode* node) { eng::test::tap(node->getButton()); }
};

TEST_F(CardHelpNodeTest, NewCounterShowsFullCountsLeftAndNothingOut) {
  CardHelpNode* three = make(false);
  EXPECT_EQ(shown(three), all("4", "1"));
  EXPECT_EQ(three->getButton()->getNormalPicture(), "gameScene/cardHelpLeft.png");
  pressButton(three);
  EXPECT_EQ(shown(three), all("0", "0"));
  EXPECT_EQ(three->getButton()->getNormalPicture(), "gameScene/cardHelpOut.png");
  EXPECT_EQ(three->getButton()->getPressedPicture(), "gameScene/cardHelpOut.png");
  EXPECT_EQ(takeClicks(), 1);
  pressButton(three);
  EXPECT_TRUE(three->isLeftMode());
  EXPECT_EQ(shown(three), all("4", "1"));

  CardHelpNode* four = make(true);
  EXPECT_EQ(shown(four), all("8", "2"));
}

TEST_F(CardHelpNodeTest, LabelsAreNumberedFromTheBigJokerDown) {
  CardHelpNode* node = make();
  EXPECT_EQ(node->getLabel(15)->getName(), "AtlasLabel_1");
  EXPECT_EQ(node->getLabel(1)->getName(), "AtlasLabel_15");
}

TEST_F(CardHelpNodeTest, LeftModeTakesTheOwnHandOffTheRemainingCards) {
  CardHelpNode* node = make();
  // Three threes (seq 3, 16, 29), a king (13), an ace (1), a two (2) and both jokers.
  const std::vector<signed char> hand{3, 16, 29, 13, 1, 2, 53, 54};
  CardHelpNode::setSelfCardData(hand.data(), static_cast<int>(hand.size()));
  EXPECT_EQ(node->getLabel(1)->getString(), "4");  // no redraw yet
  node->updateUI();
  // Codes 13 apart share a rank, so 3, 16 and 29 all fall on level 1: 4 - 3 leaves 1. King, ace
  // and two are levels 11, 12 and 13 with 4 - 1 = 3 each, and the jokers drop from 1 to 0.
  EXPECT_EQ(node->getLabel(1)->getString(), "1");
  EXPECT_EQ(node->getLabel(11)->getString(), "3");
  EXPECT_EQ(node->getLabel(12)->getString(), "3");
  EXPECT_EQ(node->getLabel(13)->getString(), "3");
  EXPECT_EQ(node->getLabel(14)->getString(), "0");
  EXPECT_EQ(node->getLabel(15)->getString(), "0");
  EXPECT_EQ(node->getLabel(2)->getString(), "4");
}

TEST_F(CardHelpNodeTest, PlaysLowerTheRemainingCountsButNeverBelowZero) {
  CardHelpNode* node = make();
  // Code 54 comes twice although there is only one such card, so the second has to stop at zero.
  const std::vector<signed char> jokers{53, 54, 54};
  node->subLeftCard(jokers.data(), static_cast<signed char>(jokers.size()));
  EXPECT_EQ(node->getRemaining(14), 0);
  EXPECT_EQ(node->getRemaining(15), 0);
  pressButton(node);
  // Cards out are the full count minus the remaining one, 1 - 0 = 1, so the repeated joker does
  // not show as 2.
  EXPECT_EQ(node->getLabel(14)->getString(), "1");
  EXPECT_EQ(node->getLabel(15)->getString(), "1");
  // Codes that are no card change nothing.
  const std::vector<signed char> junk{0, -5, 55, 127};
  node->subLeftCard(junk.data(), static_cast<signed char>(junk.size()));
  // The jokers are left out of this check, as they were already taken down to zero above.
  for (int level = 1; level <= 13; ++level) EXPECT_EQ(node->getRemaining(level), 4) << level;
}

TEST_F(CardHelpNodeTest, ServerCountsBelowTheOwnHandShowNegativeNumbers) {
  CardHelpNode* node = make();
  const std::vector<signed char> hand{3, 16, 29};
  CardHelpNode::setSelfCardData(hand.data(), 3);
  signed char remaining[CardHelpNode::kLevels];
  for (signed char& r : remaining) r = 4;
  // Index 0 holds level 1, the threes.
  remaining[0] = 1;
  node->setLeftCardData(remaining);
  // The label is 1 remaining - 3 in hand = -2: the difference is not held at zero. The out mode
  // leaves the own hand aside and shows 4 - 1 = 3.
  EXPECT_EQ(node->getLabel(1)->getString(), "-2");
  pressButton(node);
  EXPECT_EQ(node->getLabel(1)->getString(), "3");
}

TEST_F(CardHelpNodeTest, ClearDataRestoresFullCountsAndKeepsTheMode) {
  CardHelpNode* node = make();
  const std::vector<signed char> hand{3, 4, 5};
  CardHelpNode::setSelfCardData(hand.data(), 3);
  node->subLeftCard(hand.data(), 3);
  pressButton(node);
  node->clearData();
  EXPECT_FALSE(node->isLeftMode());
  // Zeros in out mode mean that the remaining counts are full again; the next check shows that the
  // shared hand was emptied too.
  EXPECT_EQ(shown(node), all("0", "0"));
  EXPECT_EQ(CardHelpNode::selfCount(1), 0);
}

TEST_F(CardHelpNodeTest, ANewCounterEmptiesTheSharedOwnHand) {
  const std::vector<signed char> hand{3, 4, 5};
  CardHelpNode::setSelfCardData(hand.data(), 3);
  EXPECT_EQ(CardHelpNode::selfCount(1), 1);
  make();
  EXPECT_EQ(CardHelpNode::selfCount(1), 0);
  // A null pointer counts as an empty hand, whatever length comes with it.
  CardHelpNode::setSelfCardData(nullptr, 5);
  EXPECT_EQ(CardHelpNode::selfCount(1), 0);
}

TEST_F(CardHelpNodeTest, EntryAnimationWidensTheBackground) {
  CardHelpNode* node = make();
  eng::Node* bg = node->getChildren().front()->getChildByName("bg");
  node->showAction();
  EXPECT_EQ(bg->getScaleX(), 0.f);
  // The width overshoots to about 1.1 at 0.2 s before it settles at 1 by 0.3 s.
  eng::test::advance(0.2f);
  EXPECT_NEAR(bg->getScaleX(), 1.1f, 0.01);
  eng::test::advance(0.1f);
  EXPECT_EQ(bg->getScaleX(), 1.f);
  EXPECT_EQ(bg->getScaleY(), 1.f);
}

}  // namespace
