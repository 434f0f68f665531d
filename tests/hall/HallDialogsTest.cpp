// The hall's small dialogs: the matching wait and the no-network dialog.
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "hall/HallDialogs.h"
#include "hall/LoadingLayer.h"
#include "hall/NoNetNode.h"
#include "platform/JavaStandIn.h"
#include "tests/support/UiTest.h"
#include "tools/driver/Driver.h"

namespace {

class HallDialogsTest : public eng::test::UiTest {
 protected:
  // The base set-up runs first; the hall's dialogs are installed on top of it, so that
  // DialogLoader calls in the tests put real layers into the scene.
  void SetUp() override {
    UiTest::SetUp();
    installHallDialogs();
  }
  template <typename T>
  std::vector<T*> shown() const {
    // Searches the scene afresh on each call, so a result taken before a dialog closes must not be
    // used after it.
    std::vector<T*> all;
    drv::findAllByClass<T>(scene(), all);
    return all;
  }
};

// Two waits are stacked on purpose: a single notification has to bring the dialog count from 2 to
// 0, not just close the top one.
TEST_F(HallDialogsTest, TheWaitHasNoWayOutButItsNotificationWhichClosesEveryWait) {
  DialogLoader::addLoadingLayer();
  DialogLoader::addLoadingLayer();
  drv::runFrames(30);
  std::vector<LoadingLayer*> waits = shown<LoadingLayer>();
  ASSERT_EQ(waits.size(), 2u);
  eng::Node* layout = waits[0]->getRootNode()->getChildren().front();
  EXPECT_FALSE(eng::ui::findChild(layout, "closeBtn")->isVisible());
  EXPECT_EQ(eng::ui::findChild(layout, "circle")->getNumberOfRunningActions(), 1u);
  // A tap anywhere is swallowed and changes nothing.
  drv::tapAt(eng::Vec2(20, 20));
  // The count staying at 2 after both taps shows that neither closed a wait.
  drv::tapAt(eng::Vec2(750, 375));
  EXPECT_EQ(DialogManager::instance()->dialogCount(), 2u);

  eng::NotificationCenter::getInstance().postNotification("EVENT_CLOSE_LOADING_LAYER");
  drv::runFrames(1);
  EXPECT_TRUE(shown<LoadingLayer>().empty());
  EXPECT_TRUE(DialogManager::instance()->isDialogEmpty());
}

// Covers the ending branch: closeBtn removes the dialog and ends the director, and the zero
// restartGame calls show that the other branch was not taken.
TEST_F(HallDialogsTest, NoNetworkRestartsOrEndsTheApplication) {
  DialogLoader::addNoNetNode();
  drv::runFrames(30);
  ASSERT_EQ(shown<NoNetNode>().size(), 1u);
  ASSERT_TRUE(drv::tapPath(shown<NoNetNode>().front()->getRootNode()->getChildren().front(), "closeBtn"));
  EXPECT_TRUE(shown<NoNetNode>().empty());
  EXPECT_TRUE(eng::Director::getInstance()->isEnded());
  EXPECT_EQ(plat::JavaStandIn::getInstance().callsTo("restartGame").size(), 0u);
}

}  // namespace
