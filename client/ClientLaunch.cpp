/*
 * Assembles the hooks that the application launches with, then creates and runs it. The hooks hold
 * functions, so filling them in makes no scene and opens no connection; that waits until a hook is
 * called.
 */
#include "client/ClientLaunch.h"

#include "client/ClientConnection.h"
#include "engine/core/Log.h"
#include "exchange/ExchangeDialogs.h"
#include "hall/HallDialogs.h"
#include "hall/HallScene.h"
#include "hall/LoginScene.h"
#include "rewards/RewardsDialogs.h"
#include "shop/ShopDialogs.h"
#include "table/scenes/GameFourScene.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/TableDialogs.h"

void installClientDialogs() {
  // Each screen folder installs its own; a folder added later adds its call.
  installTableDialogs();
  installHallDialogs();
  installShopDialogs();
  installExchangeDialogs();
  installRewardsDialogs();
}

LaunchHooks clientLaunchHooks() {
  LaunchHooks hooks;
  hooks.loginScene = LoginScene::getInstance;
  hooks.hallScene = HallScene::getInstance;
  hooks.threeTableScene = GameThreeScene::getInstance;
  hooks.fourTableScene = GameFourScene::getInstance;
  // The lambda drops the connection pointer that installClientConnection() returns.
  hooks.createConnection = [] { installClientConnection(); };
  hooks.installDialogs = installClientDialogs;
  return hooks;
}

GameApp* startClientApp() {
  // Logged before the application exists, so the line precedes whatever its creation and launch
  // write.
  eng::logLine(kClientStartLine);
  GameApp* app = GameApp::create(clientLaunchHooks());
  app->run();
  return app;
}
