/*
 * Shows toasts on a running scene under the test clock and checks that a new one takes the place
 * of the one on screen, and that a toast leaves once its seconds are up.
 */
#include "app/ui/Toast.h"

#include <gtest/gtest.h>

#include "app/frame/ParentScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

class ToastTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setFrameSize(1334, 750);
    scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::runFrames(1);
  }
  int toasts() const {
    int n = 0;
    // Counts by name, so two toasts alive at once give 2.
    for (eng::Node* c : scene->getChildren()) n += c->getName() == kToastNodeName;
    return n;
  }
  eng::Scene* scene = nullptr;
};

TEST_F(ToastTest, ANewToastReplacesTheShownOneAtOnce) {
  showToast("first", 1.5f);
  showToast("second", 1.5f);
  EXPECT_EQ(toasts(), 1);
  EXPECT_EQ(toastText(), "second");
  eng::Node* toast = scene->getChildByName(kToastNodeName);
  // 667 is half of the 1334 frame width.
  EXPECT_EQ(toast->getPosition(), eng::Vec2(667, 140));
  EXPECT_EQ(toast->getLocalZOrder(), 9999);
}

TEST_F(ToastTest, GoesAfterItsSeconds) {
  showToast("bye", 1.5f);
  eng::test::advance(1.4f);
  EXPECT_EQ(toastText(), "bye");
  // 1.4 + 0.2 = 1.6 s, past the 1.5 s asked for.
  eng::test::advance(0.2f);
  EXPECT_EQ(toasts(), 0);
  EXPECT_EQ(toastText(), "");
}

}  // namespace
