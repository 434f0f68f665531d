/*
 * Extends the engine fixture with a running empty scene and a reset of the shared UI state on both
 * sides of a test.
 */
#include "tests/support/UiTest.h"

#include "engine/Director.h"
#include "engine/ui/ScissorState.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/Texture.h"
#include "tests/support/FrameDriver.h"

namespace eng::test {

void resetUi() {
  TextureCache::getInstance().reset();
  ScissorState::getInstance().reset();
  SkeletonFactory::getInstance().reset();
}

void UiTest::SetUp() {
  EngineTest::SetUp();
  resetUi();
  Director::getInstance()->runWithScene(Scene::create());
  // One frame is stepped so that the scene has been entered before the test body adds nodes to it.
  runFrames(1);
}

void UiTest::TearDown() {
  // The engine goes first, so its scenes are torn down before the UI state they may use is
  // cleared.
  EngineTest::TearDown();
  resetUi();
}

Scene* UiTest::scene() const { return Director::getInstance()->getRunningScene(); }

}  // namespace eng::test
