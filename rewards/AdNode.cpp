/*
 * Shows one of seven panels for an ad kind and passes the player's choice on. initViews stores the
 * kind and binds the buttons, then showPanel looks up the panel and its amount through panelOf. A
 * touch either requests the ad or forwards the back key, sets m_buttonUsed and closes the dialog.
 * onExit reads that flag together with m_adKind to decide whether a prompt left without a choice
 * needs a follow-up, and then announces the closing.
 */
#include "rewards/AdNode.h"

#include <string>

#include "app/state/AppGlobals.h"
#include "app/java/JavaCalls.h"
#include "app/frame/MusicController.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/UserData.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/GameNetBean.h"
#include "net/SocketSend.h"
#include "app/state/AdKinds.h"
#include "rewards/DialogWidgets.h"
#include "rewards/RewardEvents.h"
#include "rewards/RewardWidgets.h"
#include "screens/DialogLayout.h"
#include "table/views/CallorRobLord.h"

namespace {
constexpr const char* kLayout = "adNode.csb";
constexpr const char* kEventAdClose = "EVENT_AD_CLOSE_CALLBACK";
constexpr int kPanels = 7;
// Character map of the unit panels: glyphs 23 by 34 from "0"; ":;" draw the unit.
constexpr float kUnitCellWidth = 23.f;
constexpr float kUnitCellHeight = 34.f;
constexpr const char* kUnitSuffix = ":;";
constexpr const char* kDaysPicture = "hallScene/storeNode/number_tian.png";
constexpr const char* kPiecesPicture = "hallScene/storeNode/number_ge.png";

struct Panel {
  int number = 0;  // 0: none
  int amount = 0;
  const char* unitPicture = nullptr;
  bool exit = false;
};

// Maps a kind to its panel and amount. The exit kinds share panel 5 and differ in the sum: with a
// subsidy of 1000 and a coin amount of 500, kAdExit_3 shows 2000 and kAdExit_4 shows 1500. An
// unlisted kind gives number 0, which leaves every panel hidden.
Panel panelOf(int kind) {
  const UserData* user = UserData::getInstance();
  const int coin = user->adCoinAmount;
  const int task = user->adTaskAmount;
  const int subsidy = user->adSubsidyAmount;
  switch (kind) {
    case kAdRecommend: return {1, coin};
    case kAdCoin: return {2, coin};
    case kAdCoin_1: return {2, task};
    case kAdTask: return {3, task};
    case kAdSubsidy: return {4, subsidy};
    case kAdExit: return {5, subsidy, nullptr, true};
    case kAdExit_1: return {5, coin, nullptr, true};
    case kAdExit_2: return {5, task, nullptr, true};
    case kAdExit_3: return {5, 2 * subsidy, nullptr, true};
    case kAdExit_4: return {5, subsidy + coin, nullptr, true};
    case kAdExit_5: return {5, subsidy + task, nullptr, true};
    case kAdExit_6: return {5, coin + task, nullptr, true};
    case kAdCardCounterAtTable: return {6, user->adCardCounterDays, kDaysPicture};
    case kAdSeeBottomCardsAtTable: return {7, user->adSeeCardsCount, kPiecesPicture};
    default: return {};
  }
}
}  // namespace

AdNode* AdNode::create() {
  AdNode* node = eng::createWithInit<AdNode>();
  if (node != nullptr) {
    node->m_buttonUsed = false;
    node->setPosition(0.f, 0.f);
  }
  return node;
}

void AdNode::initViews(int kind, bool queued) {
  namespace dw = dialog_widgets;
  // Stored before the layout is loaded, because onExit needs the kind even if loading fails.
  m_adKind = kind;
  m_layout = loadDialogLayout(this, kDialogId, kLayout, queued);
  if (m_layout == nullptr) return;
  setSkeletonImage(eng::ui::findChild(m_layout, "bg"), eng::Vec2(40, -120), "hallScene/adAnimation/", "adAnimation",
                   -1, "newAnimation", 1.f, 1.f);
  dw::bindClose(m_layout, "closeBtn", this);
  auto handler = [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); };
  if (eng::ui::Widget* cancel = bindTouch(m_layout, "cancleBtn", handler)) {
    cancel->setTag(kCancelTag);
    // Hidden by default; showPanel shows it again for the exit kinds.
    cancel->setVisible(false);
  }
  if (eng::ui::Widget* ad = bindTouch(m_layout, "adBtn", handler)) {
    ad->setTag(kAdTag);
    placeButtonGlow(ad);
  }
  showPanel();
}

void AdNode::showPanel() {
  for (int n = 1; n <= kPanels; ++n) {
    if (eng::Node* panel = eng::ui::findChild(m_layout, "content_" + std::to_string(n))) panel->setVisible(false);
  }
  const Panel panel = panelOf(m_adKind);
  if (panel.number == 0) return;
  eng::Node* content = eng::ui::findChild(m_layout, "content_" + std::to_string(panel.number));
  if (content == nullptr) return;
  content->setVisible(true);
  if (panel.unitPicture != nullptr) {
    if (auto* text = eng::ui::findChildAs<eng::ui::TextAtlas>(content, "awardNode/AtlasLabel")) {
      // The character map is set before the text that uses it. Counting from "0", the suffix
      // characters are cells 10 and 11, so 3 days becomes "3:;" and draws cells 3, 10 and 11.
      text->setProperty("", panel.unitPicture, kUnitCellWidth, kUnitCellHeight, "0");
      text->setString(std::to_string(panel.amount) + kUnitSuffix);
    }
  } else {
    dialog_widgets::setNumber(content, "AtlasLabel", panel.amount);
  }
  // Only exit kinds offer a cancel button and move the ad button; the others keep the layout's own
  // position.
  if (panel.exit) {
    if (eng::Node* cancel = eng::ui::findChild(m_layout, "cancleBtn")) cancel->setVisible(true);
    if (eng::Node* ad = eng::ui::findChild(m_layout, "adBtn")) ad->setPositionX(kExitAdButtonX);
  }
}

void AdNode::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  auto* node = dynamic_cast<eng::Node*>(sender);
  if (node != nullptr && node->getTag() == kCancelTag) {
    call_java_interface(kJavaMainActivity, "onPressBack");
  } else {
    xGetNativeAd(m_adKind);
  }
  // Set before closeDialog, since onExit would otherwise treat the prompt as left without a choice
  // and send the subsidy request or the task notification as well.
  m_buttonUsed = true;
  closeDialog(sender, type);
}

void AdNode::onEnter() { DialogRoot::onEnter(); }

void AdNode::onExit() {
  // A covered dialog skips all of this, so neither the follow-up nor the close event goes out for
  // it.
  if (!isCovered()) {
    if (m_adKind == kAdSubsidy && !m_buttonUsed) SocketSend::instance().getBankruptSubsidy(g_game_id);
    if (m_adKind == kAdTask && !m_buttonUsed) eng::NotificationCenter::getInstance().postNotification(kEventAddTaskAd);
    GameNetBean::getInstance()->postNotificationThreadSafe(kEventAdClose, nullptr);
  }
  DialogRoot::onExit();
}
