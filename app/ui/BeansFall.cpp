/*
 * Drops a burst of coins over the running scene, then hands the beans to the reward entry of
 * DialogLoader. All coins hang under one node that removes itself, so nothing has to be cleaned up
 * by the caller. Without a running scene it returns first, with no sound, coins or reward display.
 */
#include "app/ui/BeansFall.h"

#include "app/frame/MusicController.h"
#include "app/ui/DialogLoader.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scene.h"
#include "engine/core/Clock.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteBatchNode.h"
#include "net/proto/HallRecords.h"

namespace {
constexpr const char* kCoinPicture = "common/coin.png";
constexpr const char* kFallSound = "fx_bean_falling.mp3";
constexpr int kCoins = 70;
constexpr int kSteps = 80;
constexpr int kShowerZ = 9999;
constexpr size_t kBatchCapacity = 29;
constexpr float kStartAbove = 100.f;
constexpr float kLandY = 20.f;
constexpr float kMaxStartDelay = 0.8f;
constexpr float kFallSeconds = 1.5f;
constexpr float kRestSeconds = 1.f;
constexpr float kFadeSeconds = 0.3f;
// Must outlast the slowest coin: 0.8 + 1.5 + 1 + 0.3 = 3.6 seconds. A shorter time would remove
// coins before they have faded.
constexpr float kShowerSeconds = 4.5f;
}  // namespace

void showBeansFallAnim(int beans, int mode) {
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = director->getRunningScene();
  if (scene == nullptr) return;
  MusicController::getInstance()->playCommonEffect(kFallSound);
  // The seed has one-second resolution, so two calls within the same second start from the same
  // seed.
  eng::random::seed(static_cast<unsigned>(eng::clock::wallSeconds()));

  eng::Node* shower = eng::Node::create();
  shower->setPosition(0, 0);
  scene->addChild(shower, kShowerZ);
  eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create(kCoinPicture, kBatchCapacity);
  shower->addChild(batch);

  const float width = director->getWinSize().width;
  const float top = director->getVisibleSize().height + kStartAbove;
  for (int i = 0; i < kCoins; ++i) {
    const int r1 = eng::random::next();
    const int r2 = eng::random::next();
    // Picks one of 80 steps across the left half; an even r1 mirrors it to the right. At width
    // 1280 a step is 8 points, so step 10 lands at 80 or 1200.
    float x = (r2 % kSteps) * width * 0.5f / kSteps;
    if (r1 % 2 == 0) x = width - x;
    // A batch draws its children from a single texture, so the coins take theirs from it.
    eng::Sprite* coin = eng::Sprite::createWithTexture(batch->getTexture());
    coin->setPosition(x, top);
    batch->addChild(coin);
    // Spreads the starts over 0 to 0.792 seconds, so the coins do not fall as one row.
    const float delay = (eng::random::next() % 100) / 100.f * kMaxStartDelay;
    coin->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                          eng::EaseBounceOut::create(eng::MoveTo::create(kFallSeconds, eng::Vec2(x, kLandY))),
                                          eng::DelayTime::create(kRestSeconds), eng::FadeOut::create(kFadeSeconds), nullptr));
  }
  // Removing the parent takes the batch and its coins along.
  shower->runAction(eng::Sequence::create(eng::DelayTime::create(kShowerSeconds), eng::RemoveSelf::create(), nullptr));
  GameRewardItem reward;
  reward.propId = 0;
  reward.count = beans;
  DialogLoader::addAwardNode(reward, mode);
}
