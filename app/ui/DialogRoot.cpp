/*
 * Builds the node tree that dialogs share and ties a dialog's time on screen to DialogManager.
 * initDialog must run before the dialog enters a scene, since onEnter registers the id and plays
 * the animation set there. onExit undoes onEnter, and isCovered tells the manager whether that
 * exit is a real close or only a pushed scene.
 */
#include "app/ui/DialogRoot.h"

#include <algorithm>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogManager.h"
#include "app/state/TimeHelpers.h"
#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"

namespace {
constexpr float kSlideDownSeconds = 0.2f;
constexpr float kSlideSettleSeconds = 0.1f;
// Distance below the centre that the slide reaches before it settles back up.
constexpr float kSlideOvershoot = 10.f;
}  // namespace

void DialogRoot::initDialog(int id, bool queued, short showAnim, const eng::Color4B& mask) {
  m_dialogId = id;
  m_isQueued = queued;
  m_showAnim = showAnim;
  const float w = g_winSize.width;
  const float h = g_winSize.height;
  addChild(eng::LayerColor::create(mask, w, h));
  m_contentNode = eng::Node::create();
  m_contentNode->setPosition(w / 2, h / 2);
  addChild(m_contentNode);
  m_rootNode = eng::Node::create();
  // Cancels the content node's offset, so layouts keep window coordinates while the content moves
  // about the centre. In a 1500 x 750 window, (750, 375) plus (-750, -375) puts the root's origin
  // at (0, 0).
  m_rootNode->setPosition(-w / 2, -h / 2);
  m_contentNode->addChild(m_rootNode);
}

// Runs again when a covered scene returns, so the registration, the listener and the show time are
// made anew.
void DialogRoot::onEnter() {
  m_showTime = GetCurrTime_Ms();
  eng::Layer::onEnter();
  DialogManager::instance()->registerDialog(this);
  exeShowAnim();
  auto* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return touchBegan(touch, event); };
  m_touchListener = listener;
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void DialogRoot::onExit() {
  if (m_touchListener != nullptr) {
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(m_touchListener);
    m_touchListener = nullptr;
  }
  DialogManager::instance()->unRegisterDialog(this);
  eng::Layer::onExit();
}

bool DialogRoot::isCovered() const {
  // Each link up to the scene still holds: the dialog was not taken off.
  const eng::Node* node = this;
  while (node->getParent() != nullptr) {
    const auto& siblings = node->getParent()->getChildren();
    // A parent pointer alone is no proof: a parent that no longer lists the node means the branch
    // was taken off, which counts as a close.
    if (std::find(siblings.begin(), siblings.end(), node) == siblings.end()) return false;
    node = node->getParent();
  }
  const auto* scene = dynamic_cast<const eng::Scene*>(node);
  // The test against this rules out a dialog without a parent, for which the loop never ran.
  return scene != nullptr && node != this && eng::Director::getInstance()->isSceneInStack(scene);
}

void DialogRoot::closeDialog(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  removeFromParentAndCleanup(true);
  m_contentNode = nullptr;
}

bool DialogRoot::touchBegan(eng::Touch* /*touch*/, eng::Event* /*event*/) { return true; }

void DialogRoot::exeShowAnim() {
  if (m_showAnim != kDialogSlideIn || m_contentNode == nullptr) return;
  const float w = g_winSize.width;
  const float h = g_winSize.height;
  // With a window height of 750 the centre starts at 375 + 750 = 1125, drops to 365 and then rises
  // to 375.
  m_contentNode->setPosition(m_contentNode->getPositionX(), m_contentNode->getPositionY() + h);
  m_contentNode->runAction(eng::Sequence::create(eng::MoveTo::create(kSlideDownSeconds, eng::Vec2(w / 2, h * 0.5f - kSlideOvershoot)),
                                                 eng::MoveTo::create(kSlideSettleSeconds, eng::Vec2(w / 2, h / 2)), nullptr));
}
