#include "exchange/ExchangeFailNode.h"

#include "app/AppGlobals.h"
#include "app/MusicController.h"
#include "app/PropIds.h"
#include "app/SkeletonHelper.h"
#include "engine/Create.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "hall/HallEvents.h"
#include "net/SocketSend.h"

namespace {
constexpr const char* kLayout = "exchangeFailNode.csb";
constexpr short kSlideIn = 1;
constexpr int kHallLocation = 1;
}  // namespace

ExchangeFailNode* ExchangeFailNode::create() { return eng::createWithInit<ExchangeFailNode>(); }

void ExchangeFailNode::initViews(int costPropId) {
  initDialog(kDialogId, false, kSlideIn, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  m_layout = eng::ui::LayoutLoader::load(kLayout);
  if (m_layout == nullptr) return;
  m_layout->setPosition(g_offsetWinSizeX, 0.f);
  getRootNode()->addChild(m_layout);
  if (auto* close = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "closeBtn")) {
    close->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  }
  if (auto* start = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "startBtn")) {
    start->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchStartBtn(s, t); });
  }
  const bool tickets = costPropId == kPropTicket;
  if (eng::Node* text = eng::ui::findChild(m_layout, "content_1")) text->setVisible(tickets);
  if (eng::Node* text = eng::ui::findChild(m_layout, "content_2")) text->setVisible(!tickets);
  setSkeletonImage(eng::ui::findChild(m_layout, "quickBtn_animation"), eng::Vec2(0, 0),
                   "hallScene/quickStartAnimation/", "quickStartAnimation", -1, "newAnimation", 1.f, 1.f);
}

void ExchangeFailNode::onTouchStartBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // Only the hall answers "s72"; at a table the notice just closes.
  if (g_isAtHall == kHallLocation) SocketSend::instance().doQuickStart(g_game_id, kAnyLocation, kAnyRoom);
  closeDialog(sender, type);
}
