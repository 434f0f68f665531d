/*
 * Launches the client inside the test engine and checks what that leaves behind: one start line in
 * the log, the login scene running, the net bean as the active link, and the hall and both game
 * scenes registered under their names with the right types. A second test runs only the dialog
 * installers and walks the entry list for any left empty.
 */
#include "client/ClientLaunch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame/ParentScene.h"
#include "app/frame/SceneManagerNode.h"
#include "app/ui/DialogLoader.h"
#include "engine/Director.h"
#include "hall/HallScene.h"
#include "net/GameNetBean.h"
#include "net/link/NetLink.h"
#include "table/scenes/GameFourScene.h"
#include "table/scenes/GameThreeScene.h"
#include "tests/support/EngineTest.h"

namespace {

class ClientLaunchTest : public eng::test::EngineTest {};

TEST_F(ClientLaunchTest, StartsWithItsOwnLineTheConnectionAndTheLoginScene) {
  GameApp* app = startClientApp();
  eng::test::runFrames(1);
  EXPECT_EQ(GameApp::getInstance(), app);
  EXPECT_EQ(logs->count(kClientStartLine), 1u);
  auto* login = dynamic_cast<ParentScene*>(eng::Director::getInstance()->getRunningScene());
  // The next check reads through the pointer, so the test has to stop here on null.
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->getSceneName(), "LoginScene");
  EXPECT_EQ(NetLink::get(), GameNetBean::getInstance());
  SceneManagerNode* scenes = SceneManagerNode::getInstance();
  EXPECT_NE(dynamic_cast<HallScene*>(scenes->getScene("HallScene")), nullptr);
  EXPECT_NE(dynamic_cast<GameThreeScene*>(scenes->getScene("GameThreeScene")), nullptr);
  EXPECT_NE(dynamic_cast<GameFourScene*>(scenes->getScene("GameFourScene")), nullptr);
}

// Every dialog has its screen: after the client's installers no entry is
// left that would only log that it is missing.
TEST_F(ClientLaunchTest, InstallsEveryDialogEntry) {
  installClientDialogs();
  std::vector<std::string> missing;
// Turns each entry's name into text, so a failure lists all missing dialogs at once.
#define DDZ_CHECK_INSTALLED(name, signature) \
  if (!DialogLoader::name.installed()) missing.push_back(#name);
  DDZ_DIALOG_ENTRIES(DDZ_CHECK_INSTALLED)
#undef DDZ_CHECK_INSTALLED
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
