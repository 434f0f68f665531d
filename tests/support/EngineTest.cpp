/*
 * Gives each test a known engine state by resetting process-wide singletons before and after it.
 * SetUp starts the log capture, picks a temporary writable folder and then resets. TearDown resets
 * again, drops the file and settings state, deletes the folder and, on failure, prints what was
 * logged.
 */
#include "tests/support/EngineTest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/core/Clock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/core/ResetHooks.h"
#include "platform/JavaStandIn.h"

namespace eng::test {
namespace {

constexpr float kDesignWidth = 1500.f;
constexpr float kDesignHeight = 750.f;

}  // namespace

void resetEngine() {
  Director* d = Director::getInstance();
  d->reset();
  GLView* view = GLView::create("test");
  view->setFrameSize(kDesignWidth, kDesignHeight);
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::FIXED_HEIGHT);
  d->setOpenGLView(view);
  NotificationCenter::getInstance().reset();
  clock::setWallMs(nullptr);
  clock::setMonotonicMs(nullptr);
  clock::stopVirtualTime();
  random::setSource(nullptr);
  random::seed(1);
  AudioEngine::getInstance()->reset();
  FileUtils* files = FileUtils::getInstance();
  // Saved across the reset, because SetUp chooses the test's folder before it calls this function.
  const std::string writable = files->getWritablePath();
  files->reset();
  files->setWritablePath(writable);
  UserDefault::getInstance()->reset();
  plat::JavaStandIn::getInstance().reset();
  runResetHooks();
  // Runs last, so that objects the steps above leave to the pool are let go before the test
  // starts.
  AutoreleasePool::getInstance().clear();
}

void EngineTest::setFrameSize(float width, float height) {
  GLView* view = Director::getInstance()->getOpenGLView();
  view->setFrameSize(width, height);
}

Scene* EngineTest::runEmptyScene() {
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  Director::getInstance()->mainLoop();
  return scene;
}

void EngineTest::SetUp() {
  // Comes first so that lines logged during the reset are captured too.
  logs = std::make_unique<LogCapture>();
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "ddz-test-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  // mkdtemp needs a writable, null-terminated buffer and fills in the six X's in place. If it
  // fails, writable_ stays empty and TearDown has no folder to remove.
  buf.push_back('\0');
  if (mkdtemp(buf.data())) writable_ = std::string(buf.data()) + "/";
  FileUtils::getInstance()->setWritablePath(writable_);
  resetEngine();
}

void EngineTest::TearDown() {
  resetEngine();
  FileUtils::getInstance()->reset();
  UserDefault::getInstance()->reset();
  if (!writable_.empty()) {
    // With an error code, remove_all reports a file system error instead of throwing it, so a
    // folder that cannot be deleted does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(writable_, ec);
  }
  // The log helps read a failure.
  if (HasFailure())
    for (const std::string& line : logs->lines()) std::fprintf(stderr, "log: %s\n", line.c_str());
  // Must follow the failure print, which still reads the lines; letting go also puts the previous
  // log sink back.
  logs.reset();
}

}  // namespace eng::test
