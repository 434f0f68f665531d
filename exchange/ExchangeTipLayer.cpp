/*
 * Loads the ticket tip dialog and wires its two buttons. The close button just closes it, while
 * the get button closes it and then posts the quick start event with kAnyLocation, leaving the
 * match itself to whoever observes that event.
 */
#include "exchange/ExchangeTipLayer.h"

#include "app/state/AppGlobals.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "net/link/SceneMessages.h"
#include "screens/DialogLayout.h"
#include "screens/HallEvents.h"
#include "screens/ShopWidgets.h"

namespace {
constexpr const char* kLayout = "exchangeTipNode.csb";
}  // namespace

ExchangeTipLayer* ExchangeTipLayer::create() { return eng::createWithInit<ExchangeTipLayer>(); }

void ExchangeTipLayer::initViews() {
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout == nullptr) return;
  bindWidget(m_layout, "closeBtn", -1, [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  bindWidget(m_layout, "getBtn", -1, [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchGetBtn(s, t); });
}

void ExchangeTipLayer::onTouchGetBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  // The listener is told of the other touch phases too; acting on ENDED alone gives one quick
  // start per touch.
  if (type != eng::ui::TouchEventType::ENDED) return;
  closeDialog(sender, type);
  eng::NotificationCenter::getInstance().postNotification(kEventQuickStartGame, sceneMsgIntData(kAnyLocation));
}
