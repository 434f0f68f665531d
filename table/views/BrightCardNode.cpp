/*
 * Wraps one button that can flash, and on a finished tap posts kSceneMsgShowCards and takes itself
 * off its parent, so one node serves a single press.
 */
#include "table/views/BrightCardNode.h"

#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/IntervalActions.h"
#include "engine/ui/Button.h"
#include "net/link/SceneMessages.h"
#include "table/views/WidgetButtons.h"

namespace {
constexpr const char* kPicture = "gameScene/mingpaiBtn.png";
constexpr const char* kPressed = "gameScene/mingpaiBtn_1.png";
constexpr float kFlashStep = 0.1f;
}  // namespace

BrightCardNode* BrightCardNode::create() { return eng::createWithInit<BrightCardNode>(); }

bool BrightCardNode::init() {
  if (!Node::init()) return false;
  button_ = eng::ui::Button::create(kPicture, kPressed, "");
  button_->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
  addChild(button_);
  return true;
}

void BrightCardNode::beginFlash() {
  button_->setVisible(true);
  // One cycle is four steps of 0.1 s: fade out, stay hidden, fade in, stay shown. It runs on the
  // button, not on this node.
  button_->runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::FadeOut::create(kFlashStep), eng::DelayTime::create(kFlashStep),
                            eng::FadeIn::create(kFlashStep), eng::DelayTime::create(kFlashStep), nullptr)));
}

void BrightCardNode::onTouchBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  clickAndPost(kSceneMsgShowCards);
  // Must stay last: removal can destroy this node, so no member may be used after it.
  removeFromParentAndCleanup(true);
}
