#include "shop/LessZuanshiNode_1.h"

#include "app/AppGlobals.h"
#include "app/MusicController.h"
#include "app/ShopEvents.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"

namespace {
constexpr const char* kLayout = "lessZuanshiNode_1.csb";
}  // namespace

LessZuanshiNode_1* LessZuanshiNode_1::create() { return eng::createWithInit<LessZuanshiNode_1>(); }

void LessZuanshiNode_1::initViews() {
  initDialog(kDialogId, false, kDialogSlideIn, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  eng::Node* layout = eng::ui::LayoutLoader::load(kLayout);
  if (layout == nullptr) return;
  layout->setPosition(g_offsetWinSizeX, 0.f);
  getRootNode()->addChild(layout);
  auto bind = [layout](const char* name, eng::ui::Widget::TouchCallback callback) {
    if (auto* button = eng::ui::findChildAs<eng::ui::Widget>(layout, name)) button->addTouchEventListener(callback);
  };
  bind("closeBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  bind("okBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchOkBtn(s, t); });
  bind("cancleBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchCancleBtn(s, t); });
}

void LessZuanshiNode_1::onTouchOkBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  closeDialog(nullptr, type);
  eng::NotificationCenter::getInstance().postNotification(kEventShowZuanshiTab);
}

void LessZuanshiNode_1::onTouchCancleBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  closeDialog(nullptr, type);
}
