/*
 * Loads the turn's button layout and turns each finished touch into a scene message. Pass and play
 * end the turn's choice, so they also remove the node, while a hint leaves it up and counts the
 * press. That count travels with the leading flag in the hint message, so the receiver can tell a
 * first press from a repeated one.
 */
#include "table/views/OutCardNode.h"

#include <cstdint>

#include "engine/Create.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "net/link/SceneMessages.h"
#include "table/views/WidgetButtons.h"

namespace {
constexpr const char* kLayout = "outCardNode.csb";

// A button may be null here, in which case the call does nothing.
void setButtonEnabled(eng::ui::Button* button, bool enabled) {
  if (button != nullptr) button->setEnabled(enabled);
}
}  // namespace

OutCardNode* OutCardNode::create(bool leading) { return eng::createWithInit<OutCardNode>(leading); }

bool OutCardNode::init(bool leading) {
  if (!Node::init()) return false;
  leading_ = leading ? 1 : 0;
  hintPresses_ = 0;
  root_ = eng::ui::LayoutLoader::load(kLayout);
  if (root_ == nullptr) return false;
  addChild(root_);
  passBtn_ = bindButton(root_, "cancleBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchNoBtn(s, t); });
  playBtn_ = bindButton(root_, "okBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchOkBtn(s, t); });
  hintBtn_ = bindButton(root_, "tipBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchTipBtn(s, t); });
  return true;
}

void OutCardNode::setOutCardEnabled(bool enabled) { setButtonEnabled(playBtn_, enabled); }
void OutCardNode::setNoOutEnabled(bool enabled) { setButtonEnabled(passBtn_, enabled); }
void OutCardNode::setPromptEnable(bool enabled) { setButtonEnabled(hintBtn_, enabled); }

// With leading set and 3 earlier presses the word is 1 + 3 x 256 = 769. A negative count gives a
// negative word: -1 with leading makes -255.
long OutCardNode::hintWord(bool leading, signed char presses) {
  return static_cast<int16_t>((leading ? 1 : 0) + presses * 256);
}

void OutCardNode::onTouchNoBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  clickAndPost(kSceneMsgPass);
  // Comes last: the removal can free this node, so no member may be used after it.
  removeFromParentAndCleanup(true);
}

void OutCardNode::onTouchTipBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  clickAndPost(kSceneMsgHint, hintWord(leading_, hintPresses_));
  // Raised after posting, so the first hint carries 0. Going through uint8_t makes the count wrap
  // from 127 to -128 and later from -1 to 0.
  hintPresses_ = static_cast<signed char>(static_cast<uint8_t>(hintPresses_) + 1);
}

void OutCardNode::onTouchOkBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  clickAndPost(kSceneMsgPlayCards);
  removeFromParentAndCleanup(true);
}

void OutCardNode::onTouchResetBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  clickAndPost(kSceneMsgResetSelection);
}
