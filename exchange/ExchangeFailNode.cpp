/*
 * Shows the notice for an exchange the player cannot afford. initViews picks one of two texts by
 * the currency that ran short, and the start button closes the notice after asking for a quick
 * match where that is possible.
 */
#include "exchange/ExchangeFailNode.h"

#include "app/state/AppGlobals.h"
#include "app/frame/MusicController.h"
#include "app/state/PropIds.h"
#include "app/state/SkeletonHelper.h"
#include "engine/Create.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "screens/DialogLayout.h"
#include "screens/HallEvents.h"
#include "net/SocketSend.h"
#include "screens/ShopWidgets.h"

namespace {
constexpr const char* kLayout = "exchangeFailNode.csb";
constexpr int kHallLocation = 1;
}  // namespace

ExchangeFailNode* ExchangeFailNode::create() { return eng::createWithInit<ExchangeFailNode>(); }

void ExchangeFailNode::initViews(int costPropId) {
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  // Without a layout there is nothing to bind, and the dialog stays empty.
  if (m_layout == nullptr) return;
  bindWidget(m_layout, "closeBtn", -1, [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  bindWidget(m_layout, "startBtn", -1, [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchStartBtn(s, t); });
  const bool tickets = costPropId == kPropTicket;
  // Both texts lie in the layout, so each is set explicitly to leave just one visible.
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
  // Closes in either case, passing on the touch type already known to be ENDED.
  closeDialog(sender, type);
}
