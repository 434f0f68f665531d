/*
 * Builds the auto-play cover and turns its button or a close request into a cancel message. After
 * create, the caller runs initViews to fill the node; both ways out meet in onTouchBtn.
 */
#include "table/views/TrusteeNode.h"

#include "app/frame/MusicController.h"
#include "app/frame/SceneManagerNode.h"
#include "app/state/AppGlobals.h"
#include "engine/Create.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "net/link/SceneMessages.h"

namespace {
constexpr const char* kButton = "gameScene/noTrusteeBtn.png";
constexpr const char* kButtonPressed = "gameScene/noTrusteeBtn_1.png";
constexpr const char* kPicture = "common/headTrustee.png";
constexpr float kButtonY = 250.f;
constexpr float kPictureY = 150.f;
}  // namespace

TrusteeNode* TrusteeNode::create() { return eng::createWithInit<TrusteeNode>(); }

void TrusteeNode::initViews() {
  initDialog(kDialogId, false, kDialogSlideIn, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  auto* button = eng::ui::Button::create(kButton, kButtonPressed, "");
  button->setPosition(g_winSize.width / 2, kButtonY);
  button->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
  addChild(button);
  auto* picture = eng::Sprite::create(kPicture);
  picture->setPosition(g_winSize.width / 2, kPictureY);
  addChild(picture);
}

void TrusteeNode::onTouchBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  // Earlier touch phases are ignored, so one tap posts one message.
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgCancelTrustee);
  // Comes last because removal can free this node; no member may be used after it.
  removeFromParentAndCleanup(true);
}

// The type is passed on, so a close request has to carry ENDED to take effect.
void TrusteeNode::closeDialog(eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBtn(sender, type); }
