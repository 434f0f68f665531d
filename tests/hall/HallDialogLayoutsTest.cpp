// The hall's own dialogs: each layout on the dialog's root at the screen
// offset; a layout that cannot be read leaves the dialog empty, set up as
// before, with the loader's log line.
#include <gtest/gtest.h>

#include <vector>

#include "app/state/AppGlobals.h"
#include "hall/GameRuleNode.h"
#include "hall/LoadingLayer.h"
#include "hall/NoNetNode.h"
#include "hall/RoomLayer.h"
#include "hall/SettingsLayer.h"
#include "tests/screens/DialogLayoutCheck.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UiTest.h"

namespace {

constexpr float kNarrowOffset = -83.f;

class HallDialogLayoutsTest : public eng::test::UiTest {};

TEST_F(HallDialogLayoutsTest, EachDialogTakesItsLayoutAtTheOffsetOrStaysEmptyWhenItCannotBeRead) {
  g_offsetWinSizeX = kNarrowOffset;
  eng::test::LogCapture logs;
  using screens_test::built;
  const std::vector<screens_test::DialogCase> cases = {
      {"settings", "setNode.csb", SettingsLayer::kDialogId, false, built<SettingsLayer>()},
      {"room list", "selectRoomNode.csb", RoomLayer::kDialogId, false, built<RoomLayer>()},
      {"no network", "noNetNode.csb", NoNetNode::kDialogId, false, built<NoNetNode>()},
      {"matching wait", "loadingNode.csb", LoadingLayer::kDialogId, false, built<LoadingLayer>()},
      {"game rules", "gameRuleNode.csb", GameRuleNode::kDialogId, false, built<GameRuleNode>()},
  };
  screens_test::expectEachDialogLayout(cases, logs);
}

}  // namespace
