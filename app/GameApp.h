#pragma once
#include <functional>

#include "app/frame/SceneManagerNode.h"
#include "engine/Application.h"
#include "engine/core/Ref.h"

// Design resolution: fixed height, the width follows the screen.
constexpr float kDesignWidth = 1500.f;
constexpr float kDesignHeight = 750.f;
// Frames after start during which background and foreground are ignored.
constexpr unsigned kLifecycleGraceFrames = 360;

// What the launch is handed by the program's composition root: the four
// scene factories (the scenes live in folders built on this one), the
// building of the game connection and the installing of every folder's
// dialog-loader entries, both run on the main thread before the first scene.
struct LaunchHooks {
  SceneManagerNode::SceneFactory loginScene = nullptr;
  SceneManagerNode::SceneFactory hallScene = nullptr;
  SceneManagerNode::SceneFactory threeTableScene = nullptr;
  SceneManagerNode::SceneFactory fourTableScene = nullptr;
  std::function<void()> createConnection;
  std::function<void()> installDialogs;
};

// The application object: the engine's platform entry creates one and calls
// the three handlers on the main thread. There is one, held by a static
// owner: creating another deletes the one before.
class GameApp : public eng::Application, public eng::Ref {
 public:
  static GameApp* create(LaunchHooks hooks);
  // The one application object, or null.
  static GameApp* getInstance();
  // Deletes the one application object.
  static void destroy();

  // Screen, launch-time globals, scene factories, volumes, first scene. True.
  bool applicationDidFinishLaunching() override;
  // After the grace frames: pause or resume the engine and, while a table is
  // on screen, switch room-message delivery.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  explicit GameApp(LaunchHooks hooks);

  LaunchHooks hooks_;
};

// Channel, version, window size, seat positions and the daily win-counter reset.
void initGameData();
// The screen offset (g_offsetWinSizeX) from the window's width, then initGameData.
void adaptToWindow();
