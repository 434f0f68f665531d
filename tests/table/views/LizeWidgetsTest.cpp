/*
 * Drives two table overlays through ViewManager: a reveal whose reel of thirteen cards stops on
 * the wild rank, and a chooser that lists the possible readings of a play as rows. A test opens an
 * overlay, finds it again by its tag in the layer, then advances frames or sends touches. Results
 * are read from node positions, the clicks and messages taken from the fixture, and whether the
 * overlay is still in the layer. The rule check functions are set up before the views exist and
 * cleared after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScissorState.h"
#include "engine/ui/Sprite.h"
#include "net/link/SceneMessages.h"
#include "rules/Card.h"
#include "rules/CardCheck.h"
#include "rules/RascalCheck.h"
#include "table/views/OLizeOutSelector.h"
#include "table/views/OLizeSelectorNode.h"
#include "table/views/OutCardNode.h"
#include "table/views/PokerCard.h"
#include "table/views/ViewManager.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/NodeLookup.h"
#include "tests/support/TouchHelpers.h"
#include "tests/table/views/TableViewTest.h"

namespace {

using eng::test::advance;
using Messages = std::vector<std::pair<int, long>>;

class LizeWidgetsTest : public eng::test::TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    initcheckDDZFunc();
    initcheckDDZLZFunc();
    views = std::make_unique<ViewManager>(layer, false);
  }
  void TearDown() override {
    ClearCheckFunc();
    TableViewTest::TearDown();
  }
  // Looked up by tag on each call, so it gives null as soon as the overlay has left the layer.
  // Tests that need the node after that keep their own pointer and retain it.
  OLizeSelectorNode* reveal() const { return dynamic_cast<OLizeSelectorNode*>(layer->getChildByTag(kTagLizeSelector)); }
  OLizeOutSelector* chooser() const {
    return dynamic_cast<OLizeOutSelector*>(layer->getChildByTag(kTagLizeOutSelector));
  }
  // Child order is reel order: index 0 is the card in the window at the start and back() is the
  // one the reel stops on.
  std::vector<PokerCard*> reelCards() const {
    std::vector<PokerCard*> out;
    for (eng::Node* c : reveal()->getReel()->getChildren()) out.push_back(dynamic_cast<PokerCard*>(c));
    return out;
  }
  // The chooser's cards of a row, in order.
  std::vector<PokerCard*> row(int r) const {
    std::vector<PokerCard*> all, out;
    eng::test::findAllByClass<PokerCard>(chooser(), all);
    // A card belongs to row r when its middle height lies strictly inside that row's box; x is not
    // looked at. The boxes are compared without any conversion between node spaces.
    const eng::Rect box = chooser()->getRows()[r];
    for (PokerCard* c : all)
      if (c->getBoundingBox().getMidY() > box.getMinY() && c->getBoundingBox().getMidY() < box.getMaxY())
        out.push_back(c);
    return out;
  }
  // Builds a play from card seqs. Each wild pair is (seq, level): a card with that seq becomes a
  // rascal standing for that level, so {6, 3} lets a six stand for a five. A pair whose seq is not
  // in the list has no effect.
  static DdzCard play(std::vector<int> seqs, std::vector<std::pair<int, int>> wild = {}) {
    DdzCard p;
    for (int s : seqs) {
      Card c;
      c.fromSeq(s);
      for (auto [seq, level] : wild)
        if (seq == s) {
          c.isRascal = true;
          c.replaceLevel = static_cast<signed char>(level);
        }
      p.addCard(c);
    }
    return p;
  }
  // Row boxes are in the chooser's own space while taps are given in world space, so the middle of
  // the box is converted first.
  eng::Vec2 worldOfRow(int r) const {
    return chooser()->convertToWorldSpace(
        eng::Vec2(chooser()->getRows()[r].getMidX(), chooser()->getRows()[r].getMidY()));
  }

  // Freed with the fixture object, which is after TearDown has run.
  std::unique_ptr<ViewManager> views;
};

TEST_F(LizeWidgetsTest, RevealEndsOnTheWildRankAndPostsItAfterItsFade) {
  struct Case {
    signed char level;
    int lastSeq;
  };
  // Levels count from the three: level 1 is face 3 and level 11 is face 13, then 12 wraps to the
  // ace (1) and 13 to the two (2).
  for (Case c : {Case{12, 1}, Case{13, 2}, Case{1, 3}, Case{11, 13}}) {
    // Messages of the previous case would otherwise end the wait below at once and spoil the count
    // of one.
    scene->got.clear();
    views->showRandomLizeSelector(c.level);
    const unsigned started = frame();
    ASSERT_NE(reveal(), nullptr);
    const auto cards = reelCards();
    ASSERT_EQ(cards.size(), 13u);
    EXPECT_EQ(cards.back()->getCardData(), c.lastSeq) << int(c.level);
    std::vector<int> faces;
    for (PokerCard* card : cards) {
      faces.push_back(card->getCardData());
      EXPECT_TRUE(card->getIsLizi());
      EXPECT_TRUE(card->getBigIndex());
    }
    std::sort(faces.begin(), faces.end());
    // Sorted, the faces must be exactly 1 to 13, so the reel holds each face once and the wild
    // rank is moved to the end, not added as a fourteenth card.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(faces[i], i + 1);
    // The message is due after about 222 frames. The limit of 400 lets a late one still arrive and
    // fail on its timing.
    eng::test::runUntil([&] { return !scene->got.empty(); }, 400);
    ASSERT_EQ(scene->got.size(), 1u);
    EXPECT_EQ(scene->got[0].id, kSceneMsgLaiziLevelShown);
    EXPECT_EQ(scene->got[0].data, c.level);
    // 3.7 s at 60 frames a second is 222 frames after the reveal was opened, give or take one.
    EXPECT_NEAR(scene->got[0].frame - started, 3.7 * 60, 1);
    EXPECT_EQ(reveal(), nullptr);
    advance(1.f);
    EXPECT_EQ(scene->got.size(), 1u);
  }
}

TEST_F(LizeWidgetsTest, RevealReelStopsWithTheLastCardInTheOneCardWindow) {
  views->showRandomLizeSelector(5);
  OLizeSelectorNode* node = reveal();
  EXPECT_EQ(node->getPosition(), eng::Vec2(750, 375));
  EXPECT_EQ(node->getScale(), 0.75f);
  EXPECT_EQ(node->getLocalZOrder(), 3);
  const eng::Size card = node->getCardSize();
  EXPECT_EQ(card, eng::Size(167, 218));
  const auto cards = reelCards();
  // Cards hang downward, one card height plus a gap of 40 apart, so card i sits at -258 * i.
  EXPECT_EQ(cards[1]->getPosition(), eng::Vec2(0, -(218 + 40)));
  advance(2.5f);
  // Raising the reel by 12 * 258 = 3096 cancels the offset of the thirteenth card, which puts it
  // in the middle of the window.
  EXPECT_EQ(node->getReel()->getPosition(), eng::Vec2(0, 12 * (218 + 40)));
  EXPECT_EQ(cards.back()->convertToWorldSpaceAR(eng::Vec2()), eng::Vec2(750, 375));
  const auto& events = eng::ScissorState::getInstance().events();
  ASSERT_FALSE(events.empty());
  // The clip box is in world units, so the card size is scaled by 0.75: 125.25 by 163.5, centred
  // on (750, 375).
  const eng::Rect window(750 - 0.75f * 167 / 2, 375 - 0.75f * 218 / 2, 0.75f * 167, 0.75f * 218);
  bool clipped = false;
  for (const auto& e : events) clipped = clipped || (e.enabled && e.box == window);
  EXPECT_TRUE(clipped);
}

// The reveal fades out as a whole: the cards and their faces, not only the node.
TEST_F(LizeWidgetsTest, RevealCardsFadeOverItsLastFifthOfASecond) {
  views->showRandomLizeSelector(5);
  OLizeSelectorNode* node = reveal();
  // The reveal removes itself at its end. This reference keeps the node and its sprites alive for
  // the opacity checks after that.
  node->retain();
  const auto cards = reelCards();
  std::vector<eng::Sprite*> faces;  // the card and the sprites of its face
  eng::test::findAllByClass<eng::Sprite>(cards.back(), faces);
  ASSERT_GT(faces.size(), 1u);
  advance(3.4f);
  EXPECT_EQ(cards.back()->getDisplayedOpacity(), 255);
  // Now at 3.6 s, with the fade running from 3.5 to 3.7 s, opacity is near 127. The wide bounds
  // allow for frame rounding.
  advance(0.2f);  // half way through the fade
  for (eng::Sprite* n : faces) {
    EXPECT_GT(n->getDisplayedOpacity(), 64);
    EXPECT_LT(n->getDisplayedOpacity(), 192);
  }
  advance(0.2f);
  EXPECT_EQ(reveal(), nullptr);
  for (eng::Sprite* n : faces) EXPECT_EQ(n->getDisplayedOpacity(), 0);
  node->release();
}

TEST_F(LizeWidgetsTest, OneRevealAtATimeAndNoneForLevelZero) {
  views->showRandomLizeSelector(0);
  EXPECT_EQ(reveal(), nullptr);
  views->showRandomLizeSelector(4);
  OLizeSelectorNode* first = reveal();
  // A request while a reveal is up is dropped: the same node stays and keeps level 4.
  views->showRandomLizeSelector(6);
  EXPECT_EQ(reveal(), first);
  EXPECT_EQ(first->getLizeLevel(), 4);
  // A joker level matches no face: the reel keeps its shuffled order.
  layer->removeAllChildren();
  views->showRandomLizeSelector(15);
  ASSERT_NE(reveal(), nullptr);
  EXPECT_EQ(reelCards().size(), 13u);
}

TEST_F(LizeWidgetsTest, ChooserRowsStackUpwardCentredWithTheirGaps) {
  // Wild level 5 (the sevens): a straight 3-7 with a wild seven for the three,
  // and a seven-card straight.
  std::vector<DdzCard> candidates{play({2 + 1, 4, 5, 6, 7}), play({3, 4, 5, 6, 7, 8, 9})};
  views->showLizeOutSelector(candidates, 0);
  ASSERT_NE(chooser(), nullptr);
  EXPECT_EQ(chooser()->getLocalZOrder(), 4);
  // Two readings give three boxes, because the last entry is the panel around the rows.
  ASSERT_EQ(chooser()->getRows().size(), 3u);
  const auto row0 = row(0), row1 = row(1);
  ASSERT_EQ(row0.size(), 5u);
  ASSERT_EQ(row1.size(), 7u);
  const float h = row0[0]->getContentSize().height;
  EXPECT_EQ(row0[0]->getPositionY(), 145.f);
  // Rows are one scaled card height plus 15 apart, and y grows upward, so the second reading is
  // above the first.
  EXPECT_FLOAT_EQ(row1[0]->getPositionY(), 145.f + (h * 0.35f + 15));
  EXPECT_FLOAT_EQ(row0[1]->getPositionX() - row0[0]->getPositionX(), 30.f);
  EXPECT_FLOAT_EQ(row1[1]->getPositionX() - row1[0]->getPositionX(), 26.f);
  // The middle card of an odd row marks its centre: index 2 of five and index 3 of seven both sit
  // at x 480.
  EXPECT_FLOAT_EQ(row0[2]->getPositionX(), 480.f);
  EXPECT_FLOAT_EQ(row1[3]->getPositionX(), 480.f);
  EXPECT_EQ(row0[0]->getScale(), 0.35f);
  // Ten cards are 20 apart, so the first is 4.5 gaps left of the centre, at 390.
  EXPECT_EQ(OLizeOutSelector::getHandCardPosX(0, 10), 480 - 4.5f * 20);
  // The twentieth card lands on the centre itself, so twenty cards are not laid out as one row
  // centred on 480.
  EXPECT_EQ(OLizeOutSelector::getHandCardPosX(19, 20), 480.f);
}

TEST_F(LizeWidgetsTest, ChooserShowsEachReadingInItsDisplayOrderWithItsWildCards) {
  // Wild level 4 (sixes, seq 6 and 19). A trio of fives with a wild six as the
  // third five, plus a single king: grouped, the trio first.
  std::vector<DdzCard> candidates{play({13, 5, 18, 6}, {{6, 3}}), play({5, 6, 7, 8, 9}, {{6, 4}})};
  views->showLizeOutSelector(candidates, 4);
  const auto trio = row(0);
  ASSERT_EQ(trio.size(), 4u);
  EXPECT_EQ(trio.back()->getCardData(), 13);
  int wild = 0;
  for (PokerCard* c : trio) {
    if (c->getIsLizi()) {
      ++wild;
      EXPECT_EQ(c->getLizeReplaceLevel(), 3);
    }
  }
  EXPECT_EQ(wild, 1);
  // The selector sorts the caller's own vector, so the king, passed first, is now last there too.
  EXPECT_EQ(candidates[0].cards.back().seq, 13);  // reordered in place
  const auto straight = row(1);
  ASSERT_EQ(straight.size(), 5u);
  EXPECT_EQ(straight.front()->getCardData(), 5);
  EXPECT_EQ(straight.back()->getCardData(), 9);
}

TEST_F(LizeWidgetsTest, TouchedRowIsMarkedAndPlayedWithItsIndex) {
  std::vector<DdzCard> candidates{play({3, 4, 5, 6, 7}), play({4, 5, 6, 7, 8}), play({5, 6, 7, 8, 9})};
  views->showLizeOutSelector(candidates, 0);
  OLizeOutSelector* c = chooser();
  EXPECT_EQ(takeClicks(), 1);  // the first selection clicks too
  // The mark sits on the top right corner of the selected row's box.
  EXPECT_EQ(c->getCheckMark()->getPosition(), eng::Vec2(c->getRows()[0].getMaxX(), c->getRows()[0].getMaxY()));
  eng::test::tapAt(worldOfRow(2));
  EXPECT_EQ(c->getSelected(), 2);
  EXPECT_EQ(takeClicks(), 1);
  EXPECT_EQ(c->getCheckMark()->getPosition(), eng::Vec2(c->getRows()[2].getMaxX(), c->getRows()[2].getMaxY()));
  const eng::Rect panel = c->getRows().back();
  // Five units inside the panel's left edge is on the panel but beside the rows. Neither this tap
  // nor the one outside the panel may change the selection or click.
  eng::test::tapAt(c->convertToWorldSpace(eng::Vec2(panel.getMinX() + 5, panel.getMidY())));
  eng::test::tapAt(eng::Vec2(5, 740));
  EXPECT_EQ(c->getSelected(), 2);
  EXPECT_EQ(takeClicks(), 0);
  // Pressing play takes the chooser out of the layer, so a reference is held to read its parent
  // afterwards.
  c->retain();
  eng::test::tap(eng::test::findByClass<eng::ui::Button>(c));
  EXPECT_EQ(takeMessages(), (Messages{{kSceneMsgLaiziPlayChoice, 2}}));
  EXPECT_EQ(takeClicks(), 1);
  EXPECT_EQ(c->getParent(), nullptr);
  c->release();
}

TEST_F(LizeWidgetsTest, PlayWithoutTouchingARowPlaysTheFirst) {
  std::vector<DdzCard> candidates{play({3, 4, 5, 6, 7}), play({4, 5, 6, 7, 8})};
  views->showLizeOutSelector(candidates, 0);
  // No row was touched, so the index sent is the initial selection, 0.
  eng::test::tap(eng::test::findByClass<eng::ui::Button>(chooser()));
  EXPECT_EQ(takeMessages(), (Messages{{kSceneMsgLaiziPlayChoice, 0}}));
  EXPECT_EQ(chooser(), nullptr);
}

TEST_F(LizeWidgetsTest, ChooserTakesEveryTouchFromTheTableBelow) {
  // Opened first, so that a live pass button lies beneath the chooser when it is tapped.
  views->showOutCardControl(false, true);
  std::vector<DdzCard> candidates{play({3, 4, 5, 6, 7}), play({4, 5, 6, 7, 8})};
  views->showLizeOutSelector(candidates, 0);
  // The play buttons stay under the chooser and get no touch.
  auto* pass =
      eng::ui::findChildAs<eng::ui::Button>(layer->getChildByTag(kTagOutCardNode)->getChildren().front(), "cancleBtn");
  eng::test::tap(pass);
  EXPECT_TRUE(takeMessages().empty());
  EXPECT_NE(chooser(), nullptr);
}

TEST_F(LizeWidgetsTest, OneChooserAtATimeAndNoneForNoReadings) {
  std::vector<DdzCard> none;
  views->showLizeOutSelector(none, 0);
  EXPECT_EQ(chooser(), nullptr);
  std::vector<DdzCard> candidates{play({3, 4, 5, 6, 7}), play({4, 5, 6, 7, 8})};
  views->showLizeOutSelector(candidates, 0);
  OLizeOutSelector* first = chooser();
  std::vector<DdzCard> more{play({5, 6, 7, 8, 9}), play({6, 7, 8, 9, 10}), play({7, 8, 9, 10, 11})};
  views->showLizeOutSelector(more, 0);
  EXPECT_EQ(chooser(), first);
  // Still two readings plus the panel; the three new readings would have given four boxes.
  EXPECT_EQ(first->getRows().size(), 3u);
  EXPECT_EQ(views->getShowingCardOperationControl(), kTagLizeOutSelector);
  views->hideLizeOutSelector();
  EXPECT_EQ(chooser(), nullptr);
  // Hiding with no chooser up must do nothing.
  views->hideLizeOutSelector();
}

}  // namespace
