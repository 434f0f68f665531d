/*
 * Shows a dialog whose buttons all dismiss it, with the ok button also posting the event that asks
 * for the store's diamond tab. The dialog sends no purchase itself.
 */
#include "shop/LessZuanshiNode_1.h"

#include "app/frame/MusicController.h"
#include "app/ui/ShopEvents.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/DialogLayout.h"

namespace {
constexpr const char* kLayout = "lessZuanshiNode_1.csb";
}  // namespace

LessZuanshiNode_1* LessZuanshiNode_1::create() { return eng::createWithInit<LessZuanshiNode_1>(); }

void LessZuanshiNode_1::initViews() {
  eng::Node* layout = loadDialogLayout(this, kDialogId, kLayout);
  if (layout == nullptr) return;
  // A button the layout lacks is skipped. The layout pointer is captured by value, since it is a
  // local of initViews.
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
  // closeDialog is also the close button's touch handler, so it is called with touch arguments: no
  // sender, and the ENDED type passed on.
  closeDialog(nullptr, type);
  // Nothing of this dialog is used after the close; the post needs only a constant.
  eng::NotificationCenter::getInstance().postNotification(kEventShowZuanshiTab);
}

void LessZuanshiNode_1::onTouchCancleBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  closeDialog(nullptr, type);
}
