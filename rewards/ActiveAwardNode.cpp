/*
 * Shows a dialog with two prizes and lets the player claim them for a task. initViews loads the
 * layout and binds the buttons, setData fills in the prizes and picks which claim button shows,
 * and a finished touch on either button runs claim, which sends the stored task id and closes the
 * dialog. The layout pointer may be null after a failed load, so the methods that use it check it
 * first.
 */
#include "rewards/ActiveAwardNode.h"

#include "app/frame/MusicController.h"
#include "app/state/AppGlobals.h"
#include "app/state/PropHelpers.h"
#include "engine/Create.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "rewards/RewardWidgets.h"
#include "screens/DialogLayout.h"

namespace {
constexpr const char* kLayout = "activeAwardNode.csb";
}

ActiveAwardNode* ActiveAwardNode::create() { return eng::createWithInit<ActiveAwardNode>(); }

void ActiveAwardNode::initViews() {
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout == nullptr) return;
  bindTouch(m_layout, "closeBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  bindTouch(m_layout, "getBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchGetBtn(s, t); });
  bindTouch(m_layout, "adBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchAdBtn(s, t); });
  placeGlow();
}

// Runs after loading and again on each setData, so the glow is placed anew once the prizes are
// filled in.
void ActiveAwardNode::placeGlow() {
  if (m_layout != nullptr) placeButtonGlow(eng::ui::findChild(m_layout, "adBtn"));
}

void ActiveAwardNode::setData(int prop1, int count1, int prop2, int count2, int taskId, bool showAd) {
  // Stored before the layout check, because claim needs the task id and does not look at the
  // layout.
  m_taskId = taskId;
  m_showAd = showAd;
  if (m_layout == nullptr) return;
  setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "icon_1"), prop1, count1, 0);
  setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "icon_2"), prop2, count2, 0);
  if (auto* a = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_coin_1")) {
    a->setString(std::to_string(count1));
  }
  if (auto* a = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_coin_2")) {
    a->setString(std::to_string(count2));
  }
  placeGlow();
  // Exactly one of the two buttons is visible, if the layout has both: getBtn without the
  // advertisement look, adBtn with it.
  if (eng::Node* get = eng::ui::findChild(m_layout, "getBtn")) get->setVisible(!showAd);
  if (eng::Node* ad = eng::ui::findChild(m_layout, "adBtn")) ad->setVisible(showAd);
}

void ActiveAwardNode::claim(eng::ui::TouchEventType type) {
  // A touch reports several phases; acting only on ENDED keeps one press from sending several
  // requests.
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  SocketSend::instance().getTaskReward(g_game_id, m_taskId);
  // Closes without waiting for the server's answer. type is ENDED here, so the dialog gets the
  // same event as from a finished touch on its close button.
  closeDialog(nullptr, type);
}

// The advertisement look claims at once, as the get button does.
void ActiveAwardNode::onTouchGetBtn(eng::Ref*, eng::ui::TouchEventType type) { claim(type); }
void ActiveAwardNode::onTouchAdBtn(eng::Ref*, eng::ui::TouchEventType type) { claim(type); }
