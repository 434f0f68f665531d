/*
 * Checks that a note's red dot depends on its shown and clicked fields in the shared profile, and
 * that opening a note updates the profile, the local store and the observers together. The note
 * value is reported only while the dot shows.
 */
#include "app/state/RedNotes.h"

#include <gtest/gtest.h>

#include "app/state/LocalStore.h"
#include "app/state/UserData.h"
#include "engine/core/NotificationCenter.h"
#include "tests/support/EngineTest.h"

namespace {

class RedNotesTest : public eng::test::EngineTest {
 protected:
  RedNote& note(int index) { return UserData::getInstance()->redNotes[static_cast<size_t>(index)]; }
};

TEST_F(RedNotesTest, DotShowsForAListedNoteNotYetOpened) {
  const struct {
    int shown, clicked, value;
    bool dot;
  } cases[] = {{1, 0, 2, true}, {1, 1, 2, false}, {0, 0, 2, false}, {2, 0, 2, false}};
  // A shown field of 2 gives no dot, so the rule is exactly 1, not any nonzero value. RedNote
  // takes shown, value, clicked, an order that differs from this table's.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown " << c.shown << " clicked " << c.clicked);
    note(kRedNoteStore) = RedNote{c.shown, c.value, c.clicked};
    EXPECT_EQ(redNoteDotShown(kRedNoteStore), c.dot);
    EXPECT_EQ(shownRedNoteValue(kRedNoteStore), c.dot ? c.value : 0);
  }
}

TEST_F(RedNotesTest, IndexOutOfRangeHasNoNote) {
  // kRedNoteCount is the first index past the end. All three lookups must cope with a bad index
  // themselves.
  for (int index : {-1, UserData::kRedNoteCount, 1000}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(findRedNote(index), nullptr);
    EXPECT_FALSE(redNoteDotShown(index));
    EXPECT_EQ(shownRedNoteValue(index), 0);
  }
}

TEST_F(RedNotesTest, OpeningANoteStoresItsFlagAndAsksForARedraw) {
  int redraws = 0;
  // The observer holds a reference to the local redraws, so it must be removed before the test
  // ends, or a later event would write to a dead variable.
  eng::NotificationCenter::getInstance().addObserver(this, [&](void*) { ++redraws; }, kEventRefreshRedNotes);
  note(kRedNoteActivity) = RedNote{1, 1, 0};
  markRedNoteClicked(kRedNoteActivity);
  EXPECT_FALSE(redNoteDotShown(kRedNoteActivity));
  // The key ends in the note's index, here 2, so renumbering the notes would detach the flags
  // already stored.
  EXPECT_EQ(redNoteClickedKey(kRedNoteActivity), "rednote_clicked_2");
  EXPECT_EQ(getDataFromLocal("rednote_clicked_2", 0), 1);
  EXPECT_EQ(redraws, 1);
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

}  // namespace
