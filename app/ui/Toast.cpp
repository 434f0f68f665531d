/*
 * Shows one short message at a time as a named child of the running scene. showToast replaces the
 * child of that name and leaves its removal to an action, while toastText finds it again by the
 * same name. No pointer is kept here, so a toast belongs to its scene and is not found once
 * another scene runs.
 */
#include "app/ui/Toast.h"

#include "app/state/TextHelpers.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace {
constexpr const char* kToastPicture = "common/GameTipsBg.png";
constexpr float kFontSize = 26.f;
constexpr float kPadding = 120.f;
constexpr float kHeight = 40.f;
constexpr float kBottom = 140.f;
constexpr int kToastZ = 9999;
const eng::Rect kPictureCell(0, 0, 585, 40);
// Only the 40 units from x = 290 stretch; the 290 on the left and the 255 on the right keep their
// width.
const eng::Rect kCapInsets(290, 0, 40, 40);
const eng::Color3B kTextColour(255, 250, 239);

// Searches by type, so other children of the background do not matter.
eng::Label* toastLabel(eng::Node* toast) {
  if (toast == nullptr) return nullptr;
  for (eng::Node* child : toast->getChildren()) {
    if (auto* label = dynamic_cast<eng::Label*>(child)) return label;
  }
  return nullptr;
}
}  // namespace

void showToast(const std::string& text, float seconds) {
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = director->getRunningScene();
  if (scene == nullptr) return;
  // Goes first to keep the name unique; the cleanup also stops the old toast's pending removal.
  if (eng::Node* old = scene->getChildByName(kToastNodeName)) old->removeFromParentAndCleanup(true);

  eng::Label* label = eng::Label::createWithSystemFont(unicode2Utf8ForPlatform(text), "", kFontSize);
  label->setColor(kTextColour);
  eng::Scale9Sprite* background = eng::Scale9Sprite::create(kToastPicture, kPictureCell, kCapInsets);
  // A label 200 wide gives a background of 320, with 60 free on each side.
  background->setContentSize(eng::Size(label->getContentSize().width + kPadding, kHeight));
  background->setPosition(director->getWinSize().width / 2, kBottom);
  // Relative to the background's own corner, so its size must be set before this.
  label->setPosition(background->getContentSize().width / 2, background->getContentSize().height / 2);
  background->addChild(label);
  background->setName(kToastNodeName);
  scene->addChild(background, kToastZ);
  background->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::RemoveSelf::create(), nullptr));
}

std::string toastText() {
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return std::string();
  eng::Label* label = toastLabel(scene->getChildByName(kToastNodeName));
  return label ? label->getString() : std::string();
}
