/*
 * Checks the row of back cards at the top of the table, with three cards or eight, together with
 * its multiplier badge and its wild card. Each test makes the view in the layer, calls its show,
 * hide or clear methods, and advances time to compare the state during and after an animation. One
 * flag lasts for the view's whole life: the first showing sets it, clearing leaves it set, and
 * later showings then turn up at once. Clearing also has to stop running actions and put nodes
 * back at rest, since the same nodes serve the next game.
 */
#include "table/views/OBackCards.h"

#include <gtest/gtest.h>

#include "app/state/AppGlobals.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "table/views/PokerCard.h"
#include "tests/table/views/TableViewTest.h"
#include "tools/driver/Driver.h"

namespace {

class OBackCardsTest : public eng::test::TableViewTest {
 protected:
  // The layer owns the view and back only points to it. A second call overwrites the pointer but
  // leaves the earlier view in the layer, so a test that makes several removes each one itself.
  OBackCards* make(bool four = false) {
    back = OBackCards::create(four);
    layer->addChild(back, 1);
    return back;
  }
  OBackCards* back = nullptr;
};

TEST_F(OBackCardsTest, TheRowStartsFaceDownAtItsPlace) {
  for (bool four : {false, true}) {
    make(four);
    // Three cards stand at x 693, 753 and 813; eight stand 19 apart from 685 to 818, at a slightly
    // smaller scale.
    const float x0 = four ? 685 : 693, gap = four ? 19 : 60, scale = four ? 0.25f : 0.28f;
    ASSERT_EQ(back->getRowSize(), four ? 8 : 3);
    for (int i = 0; i < back->getRowSize(); ++i) {
      EXPECT_EQ(back->getBack(i)->getPosition(), eng::Vec2(x0 + i * gap, 716)) << i;
      EXPECT_TRUE(back->getBack(i)->isVisible());
      EXPECT_FALSE(back->getFront(i)->isVisible());
      EXPECT_FLOAT_EQ(back->getFront(i)->getScale(), scale);
      EXPECT_EQ(back->getBack(i)->getPicture(), "common/propIcon/poke_5200/cardBg_3.png");
      // Each back is drawn over its front.
      const auto& kids = back->getChildren();
      EXPECT_LT(std::find(kids.begin(), kids.end(), back->getFront(i)), std::find(kids.begin(), kids.end(), back->getBack(i)));
    }
    // An index equal to the row size is out of range and gives null.
    EXPECT_EQ(back->getFront(back->getRowSize()), nullptr);
    EXPECT_FALSE(back->getMultiBadge()->isVisible());
    // The badge hangs on the second card, 8 right and 12 down: (761, 704) for three cards and
    // (712, 704) for eight.
    EXPECT_EQ(back->getMultiBadge()->getPosition(), eng::Vec2(x0 + gap + 8, 716 - 12));
    EXPECT_FALSE(back->getLizeCard()->isVisible());
    EXPECT_EQ(back->getMultiLabel()->getString(), "2");
    back->removeFromParent();
  }
}

TEST_F(OBackCardsTest, OnlyTheFirstAnimatedShowingInTheViewsLifeFlips) {
  make();
  const signed char cards[] = {3, 13, 1};
  back->showBackCards(cards, true);
  // The flag is set when the showing starts, not when the flip ends.
  EXPECT_TRUE(back->getFlipped());
  // Sorted: A, K, 3.
  EXPECT_EQ(back->getFront(0)->getCardData(), 1);
  EXPECT_EQ(back->getFront(2)->getCardData(), 3);
  // One frame lets the flip start; the front must stay hidden until its back has turned edge-on.
  drv::runFrames(1);
  EXPECT_FALSE(back->getFront(0)->isVisible());  // waits behind its back
  EXPECT_TRUE(back->getBack(0)->isVisible());
  EXPECT_GT(back->getBack(0)->getNumberOfRunningActions(), 0u);
  drv::advance(0.25f);
  EXPECT_TRUE(back->getFront(0)->isVisible());
  EXPECT_FALSE(back->getBack(0)->isVisible());
  EXPECT_FLOAT_EQ(back->getBack(0)->getCameraOrbit().angleZ, 90);  // turned away
  drv::advance(0.3f);
  // The front has turned in; the hidden back is turned back for the next game.
  EXPECT_FLOAT_EQ(back->getFront(0)->getCameraOrbit().angleZ, 360);
  // Without this turn back to 0, the back would still be edge-on when the next clear makes it
  // visible.
  EXPECT_FLOAT_EQ(back->getBack(0)->getCameraOrbit().angleZ, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(back->getFront(i)->isVisible());
    EXPECT_FALSE(back->getBack(i)->isVisible());
    EXPECT_EQ(back->getFront(i)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(back->getBack(i)->getNumberOfRunningActions(), 0u);
  }
  // The next game: cleared, then shown with animate, turns up at once.
  back->clearBackCards();
  EXPECT_FALSE(back->getFront(0)->isVisible());
  EXPECT_TRUE(back->getBack(0)->isVisible());
  const signed char next[] = {5, 6, 7};
  // Animation is asked for again, but the flag survived the clear, so the fronts appear with no
  // action running.
  back->showBackCards(next, true);
  EXPECT_TRUE(back->getFront(0)->isVisible());
  EXPECT_FALSE(back->getBack(0)->isVisible());
  EXPECT_EQ(back->getFront(0)->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(back->getFront(0)->getCardData(), 7);
}

TEST_F(OBackCardsTest, AShowingWithoutAnimationCountsAsTheFirst) {
  make(true);
  const signed char cards[] = {3, 4, 5, 6, 7, 8, 9, 10};
  back->showBackCards4P(cards, false);
  EXPECT_TRUE(back->getFlipped());
  // The eight cards are sorted from high to low as well, so the 10 comes first.
  EXPECT_EQ(back->getFront(0)->getCardData(), 10);
  EXPECT_TRUE(back->getFront(7)->isVisible());
  back->showBackCards4P(cards, true);
  EXPECT_EQ(back->getFront(0)->getNumberOfRunningActions(), 0u);
}

TEST_F(OBackCardsTest, BadgeForTwoOrMoreKeepsItsNumberWhileShaking) {
  make();
  // A multiplier of 1 changes nothing, so it gets no badge.
  back->showBackMulti(1);
  EXPECT_FALSE(back->getMultiBadge()->isVisible());
  back->showBackMulti(3);
  EXPECT_TRUE(back->getMultiBadge()->isVisible());
  EXPECT_EQ(back->getMultiLabel()->getString(), "3");
  drv::advance(0.3f);
  // Arrives while the badge still shakes from the 3, so the new number is dropped, not queued.
  back->showBackMulti(4);
  EXPECT_EQ(back->getMultiLabel()->getString(), "3");
  drv::advance(1.f);
  // At 1.3 s the shake is over. Scale and position must be exactly those at rest, or repeated
  // shakes would add up to a drift.
  EXPECT_FLOAT_EQ(back->getMultiBadge()->getScale(), 1.f);
  EXPECT_EQ(back->getMultiBadge()->getPosition(), eng::Vec2(693 + 60 + 8, 716 - 12));
  back->showBackMulti(4);
  EXPECT_EQ(back->getMultiLabel()->getString(), "4");
  back->hideBackMulti();
  EXPECT_FALSE(back->getMultiBadge()->isVisible());
}

TEST_F(OBackCardsTest, LaiziCardBesideTheClosedUpRow) {
  make();
  const signed char cards[] = {3, 13, 1};
  back->showBackCards(cards, false);
  back->showLizeCard(5, false);  // sevens
  for (int i = 0; i < 3; ++i) {
    // The gap halves from 60 to 30, giving 693, 723 and 753. That frees x 813, where the third
    // card stood, for the wild card.
    EXPECT_EQ(back->getFront(i)->getPosition(), eng::Vec2(693 + 30 * i, 716));
    EXPECT_FLOAT_EQ(back->getFront(i)->getScale(), 0.28f);
  }
  PokerCard* lize = back->getLizeCard();
  EXPECT_TRUE(lize->isVisible());
  EXPECT_EQ(lize->getCardData(), 7);
  EXPECT_TRUE(lize->getIsLizi());
  EXPECT_EQ(lize->getPosition(), eng::Vec2(813, 716));
  back->reset();
  EXPECT_FALSE(lize->isVisible());
  // Level 14 is above the highest rank level, 13 for the twos, so no card is shown.
  back->showLizeCard(14, false);
  EXPECT_FALSE(lize->isVisible());
}

TEST_F(OBackCardsTest, AnimatedLaiziCardFliesInFromTheCentre) {
  make();
  back->showLizeCard(11, true);  // kings
  PokerCard* lize = back->getLizeCard();
  drv::runFrames(1);
  EXPECT_TRUE(lize->isVisible());
  EXPECT_EQ(lize->getCardData(), 13);
  // The flight is over within 0.3 s, and the card rests at its place and scale.
  drv::advance(0.3f);
  EXPECT_EQ(lize->getPosition(), eng::Vec2(813, 716));
  EXPECT_FLOAT_EQ(lize->getScale(), 0.28f);
  // The row closes up even though no back cards were shown: the third card is at 693 + 2 * 30.
  EXPECT_EQ(back->getFront(2)->getPosition(), eng::Vec2(693 + 60, 716));
}

// A new game's clear comes at any moment: nothing of the old game's flight or
// shake may show afterwards or hold the next game's badge back.
TEST_F(OBackCardsTest, ClearStopsTheLaiziFlightAndTheBadgeShake) {
  make();
  PokerCard* lize = back->getLizeCard();
  // 0 clears before any frame has run the flight, and 0.1 clears in the middle of it.
  for (float after : {0.f, 0.1f}) {
    back->showLizeCard(5, true);
    if (after > 0) drv::advance(after);
    back->clearBackCards();
    // Longer than the whole flight, so a leftover action would have shown the card again by now.
    drv::advance(0.5f);
    EXPECT_FALSE(lize->isVisible()) << after;
    EXPECT_EQ(lize->getNumberOfRunningActions(), 0u) << after;
    EXPECT_FLOAT_EQ(lize->getScale(), 0.28f) << after;
  }

  back->showBackMulti(3);
  drv::advance(0.5f);  // in the middle of the shake
  back->clearBackCards();
  EXPECT_FALSE(back->getMultiBadge()->isVisible());
  EXPECT_EQ(back->getMultiBadge()->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(back->getMultiBadge()->getScale(), 1.f);
  EXPECT_EQ(back->getMultiBadge()->getPosition(), eng::Vec2(693 + 60 + 8, 716 - 12));
  // Accepted at once because the clear ended the shake; during a shake the label would have kept
  // its 3.
  back->showBackMulti(4);
  EXPECT_TRUE(back->getMultiBadge()->isVisible());
  EXPECT_EQ(back->getMultiLabel()->getString(), "4");
}

}  // namespace
