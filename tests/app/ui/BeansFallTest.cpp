/*
 * Checks the falling-coins effect and the reward display that comes with it. One call to
 * showBeansFallAnim plays a sound, adds a batch of coins to the running scene and calls the
 * loader's award entry. The first test follows the coins through simulated time, and the second
 * replaces the award entry to see which beans reach it.
 */
#include "app/ui/BeansFall.h"

#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/ui/DialogRoot.h"
#include "net/proto/HallRecords.h"

#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/ui/SpriteBatchNode.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeLookup.h"

namespace {

using BeansFallTest = eng::test::EngineTest;

TEST_F(BeansFallTest, SeventyCoinsFallOverTheWindowAndGoAfterFourAndAHalfSeconds) {
  setFrameSize(1334, 750);
  eng::Scene* scene = runEmptyScene();
  // A virtual file stands in for the sound, so the test needs no real audio asset.
  eng::FileUtils::getInstance()->addVirtualFile("audio/effect/fx_bean_falling.mp3", "x");
  showBeansFallAnim(5000, 0);
  EXPECT_EQ(eng::AudioEngine::getInstance()->countCalls("playEffect"), 1u);
  auto* batch = eng::test::findByClass<eng::SpriteBatchNode>(scene);
  ASSERT_NE(batch, nullptr);
  ASSERT_EQ(batch->getChildrenCount(), 70u);
  for (eng::Node* coin : batch->getChildren()) {
    EXPECT_GE(coin->getPositionX(), 0.f);
    EXPECT_LE(coin->getPositionX(), 1334.f);
    // Coins start 100 points above the top edge of the 750-high window, out of sight, spread over
    // its width.
    EXPECT_FLOAT_EQ(coin->getPositionY(), 850.f);
  }
  eng::test::advance(2.4f);  // the longest start delay and the fall: every coin has landed
  for (eng::Node* coin : batch->getChildren()) EXPECT_FLOAT_EQ(coin->getPositionY(), 20.f);
  eng::test::advance(2.2f);
  // 2.4 + 2.2 = 4.6 seconds have passed, just over the lifetime of four and a half, so the batch
  // must have removed itself.
  EXPECT_EQ(eng::test::findByClass<eng::SpriteBatchNode>(scene), nullptr);
}

// The reward display for the beans opens at once.
struct BeansShown : DialogRoot {
  // Adds up what the award entry passes on, so a second award would show as a larger sum.
  int beans = 0;
};

TEST_F(BeansFallTest, OpensTheRewardDisplayForTheBeans) {
  runEmptyScene();
  BeansShown* shown = nullptr;
  // The replacement captures locals by reference, so it must be taken out before the test returns;
  // install hands back the former function for that purpose.
  auto previous = DialogLoader::addAwardNode.install([&](GameRewardItem& item, int) {
    DialogLoader::showOrUpdate(
        kAwardNodeName, kDialogZReward,
        [&] {
          shown = new BeansShown();
          shown->initDialog(46, false, 0, eng::Color4B(0, 0, 0, 180));
          shown->autorelease();
          return static_cast<DialogRoot*>(shown);
        },
        [&](DialogRoot* d) {
          // Prop id 0 stands for beans; other rewards would not be counted.
          if (item.propId == 0) static_cast<BeansShown*>(d)->beans += item.count;
        });
  });
  showBeansFallAnim(5000, 0);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isRunning());
  EXPECT_EQ(shown->beans, 5000);
  // The display is closed first, so it does not stay behind on the scene.
  DialogManager::instance()->closeAllDialog();
  DialogLoader::addAwardNode.install(std::move(previous));
}

}  // namespace
