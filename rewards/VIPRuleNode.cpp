/*
 * Fills the VIP rules dialog with the score at which each level begins. It reads the shared score
 * table once while building its views, so scores that arrive later do not appear in an open
 * dialog.
 */
#include "rewards/VIPRuleNode.h"

#include <string>

#include "app/state/AppGlobals.h"
#include "app/state/TextHelpers.h"
#include "engine/Create.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "rewards/DialogWidgets.h"
#include "screens/DialogLayout.h"

namespace {
constexpr const char* kLayout = "vipRuleNode.csb";
}

VIPRuleNode* VIPRuleNode::create() { return eng::createWithInit<VIPRuleNode>(); }

void VIPRuleNode::initViews() {
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout == nullptr) return;
  dialog_widgets::bindClose(m_layout, "closeBtn", this);
  auto* scroll = eng::ui::findChildAs<eng::ui::ScrollView>(m_layout, "ScrollView");
  if (scroll == nullptr) return;
  scroll->setClippingEnabled(true);
  scroll->setClippingType(eng::ui::Layout::ClippingType::SCISSOR);
  // Labels count from 1 and scores from 0: AtlasLabel_3 takes entry 2. The loop ends at the top
  // level or the last score, whichever comes first, and later labels keep the layout's text.
  for (int k = 1; k <= kVipTopLevel && static_cast<size_t>(k) <= g_vipScoreVec.size(); ++k) {
    if (auto* text = eng::ui::findChildAs<eng::ui::TextAtlas>(scroll, "content/AtlasLabel_" + std::to_string(k))) {
      text->setString(to_string_platform(g_vipScoreVec[static_cast<size_t>(k - 1)]));
    }
  }
}
