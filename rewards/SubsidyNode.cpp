/*
 * Shows the subsidy dialog and turns each of its three buttons into one action followed by
 * closing. The ok and close buttons share takeSubsidy, which requests the ordinary subsidy, while
 * the advertisement button asks for an advertisement and sends no subsidy request. initViews loads
 * the layout and binds these handlers.
 */
#include "rewards/SubsidyNode.h"

#include "app/state/AppGlobals.h"
#include "app/java/JavaCalls.h"
#include "app/frame/MusicController.h"
#include "app/state/UserData.h"
#include "engine/Create.h"
#include "net/SocketSend.h"
#include "app/state/AdKinds.h"
#include "rewards/DialogWidgets.h"
#include "rewards/RewardWidgets.h"
#include "screens/DialogLayout.h"

namespace {
constexpr const char* kLayout = "subsidyNode.csb";
}

SubsidyNode* SubsidyNode::create() {
  SubsidyNode* node = eng::createWithInit<SubsidyNode>();
  if (node != nullptr) node->setPosition(0.f, 0.f);
  return node;
}

void SubsidyNode::initViews() {
  namespace dw = dialog_widgets;
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  // Without a layout there is nothing to bind or fill, so the dialog stays without buttons.
  if (m_layout == nullptr) return;
  bindTouch(m_layout, "closeBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchCloseBtn(s, t); });
  bindTouch(m_layout, "adBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchAdBtn(s, t); });
  bindTouch(m_layout, "okBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
  dw::setNumber(m_layout, "AtlasLabel_1", kOrdinarySubsidy);
  // Read once when the dialog is built; a later change of the amount does not reach the label.
  dw::setNumber(m_layout, "AtlasLabel_2", UserData::getInstance()->adSubsidyAmount);
}

// Closing by the button also claims. The request goes out before the dialog closes, and no answer
// is awaited here.
void SubsidyNode::takeSubsidy(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  SocketSend::instance().getBankruptSubsidy(g_game_id);
  closeDialog(sender, type);
}

void SubsidyNode::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) { takeSubsidy(sender, type); }

void SubsidyNode::onTouchCloseBtn(eng::Ref* sender, eng::ui::TouchEventType type) { takeSubsidy(sender, type); }

void SubsidyNode::onTouchAdBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  xGetNativeAd(kAdSubsidy);
  closeDialog(sender, type);
}
