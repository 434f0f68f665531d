#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Printers.h"

namespace eng {
class Scene;
}

namespace eng::test {

// Puts the engine back to its start state: director (scenes, timers, actions,
// listeners, input, frame count), a 1500x750 window with a 1500x750 design
// size at fixed height, the notification centre, the time and random seams,
// the audio engine, the files (search paths, virtual files; the writable path
// is kept), the user defaults in memory, the Java-part stand-in (handlers and
// call log), and whatever the library's reset hooks clear (its singletons and
// globals: engine/core/ResetHooks.h).
void resetEngine();

// Fixture base: resets the engine before and after each test, captures the log
// (printed when the test fails) and gives the test a fresh writable folder (so
// a fresh settings file), removed afterwards.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Sets the window's frame size; the design size stays 1500x750 at fixed height.
  static void setFrameSize(float width, float height);
  // Runs a new empty scene and steps one frame so that it is on screen.
  static Scene* runEmptyScene();
  const std::string& writablePath() const { return writable_; }

  std::unique_ptr<LogCapture> logs;

 private:
  std::string writable_;
};

}  // namespace eng::test
