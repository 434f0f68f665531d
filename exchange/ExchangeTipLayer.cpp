#include "exchange/ExchangeTipLayer.h"

#include "app/AppGlobals.h"
#include "app/SceneMessages.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "hall/HallEvents.h"

namespace {
constexpr const char* kLayout = "exchangeTipNode.csb";
constexpr short kSlideIn = 1;
}  // namespace

ExchangeTipLayer* ExchangeTipLayer::create() { return eng::createWithInit<ExchangeTipLayer>(); }

void ExchangeTipLayer::initViews() {
  initDialog(kDialogId, false, kSlideIn, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  m_layout = eng::ui::LayoutLoader::load(kLayout);
  if (m_layout == nullptr) return;
  m_layout->setPosition(g_offsetWinSizeX, 0.f);
  getRootNode()->addChild(m_layout);
  if (auto* close = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "closeBtn")) {
    close->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  }
  if (auto* get = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "getBtn")) {
    get->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchGetBtn(s, t); });
  }
}

void ExchangeTipLayer::onTouchGetBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  closeDialog(sender, type);
  eng::NotificationCenter::getInstance().postNotification(kEventQuickStartGame, sceneMsgIntData(kAnyLocation));
}
