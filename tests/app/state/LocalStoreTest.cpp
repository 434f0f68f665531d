/*
 * Checks that setDataToLocal stores an int under the key plus "ddz" and flushes it at once, by
 * looking into UserDefault directly and reloading it.
 */
#include "app/state/LocalStore.h"

#include <gtest/gtest.h>

#include "engine/UserDefault.h"
#include "tests/support/EngineTest.h"

namespace {

using LocalStoreTest = eng::test::EngineTest;

TEST_F(LocalStoreTest, IntegersLiveUnderTheSuffixedKeyAndSurviveARestart) {
  EXPECT_EQ(getDataFromLocal("winCountToday", 0), 0);
  EXPECT_EQ(getDataFromLocal("neverWritten", -7), -7);
  setDataToLocal("winCountToday", 3);
  eng::UserDefault* store = eng::UserDefault::getInstance();
  EXPECT_EQ(store->getIntegerForKey("winCountTodayddz", 0), 3);
  EXPECT_FALSE(store->hasKey("winCountToday"));
  store->reload();  // as after a restart: only what was flushed is there
  EXPECT_EQ(getDataFromLocal("winCountToday", 0), 3);
  setDataToLocal("winCountToday", 0);
  store->reload();
  // The default is 5 here so that a stored 0 can be told from a missing key.
  EXPECT_EQ(getDataFromLocal("winCountToday", 5), 0);
}

}  // namespace
