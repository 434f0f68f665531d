/*
 * Runs the VIP dialog from request to display. Opening it asks the server for the VIP state; the
 * answer fills the shared VIP globals and the award table, and updateUI redraws the strip, badges,
 * progress and red point from them. A successful claim asks for the state again instead of
 * changing anything locally. Moving the strip sends a notification back here, which retargets the
 * progress and the end badge to the level in view. The observers live from onEnter to onExit.
 */
#include "rewards/VIPNode.h"

#include <algorithm>

#include <memory>
#include <string>

#include "app/frame/MusicController.h"
#include "app/state/AppGlobals.h"
#include "app/state/RedNotes.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/ShopTabs.h"
#include "app/ui/Toast.h"
#include "engine/Create.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "net/proto/IDataX.h"
#include "net/proto/RecordKeys.h"
#include "rewards/DialogWidgets.h"
#include "rewards/RewardEvents.h"
#include "rewards/RewardWidgets.h"
#include "screens/DialogLayout.h"

namespace {

constexpr const char* kLayout = "vipNode.csb";
constexpr const char* kAnswerInfo = "s105";
constexpr const char* kAnswerAward = "s106";
// The award answer's result for something already collected; it gets its own toast.
constexpr int kResultCollected = -2;
// Tags that tell the two arrows apart, since both share one touch handler.
constexpr int kTagLeft = 0;
constexpr int kTagRight = 1;
constexpr const char* kToastFailed = "领取失败,请稍后再试";

std::string badge(int level) { return "hallScene/vipNode/vip_" + to_string_platform(level) + ".png"; }

void setBadge(eng::Sprite* sprite, int level) {
  if (sprite != nullptr) sprite->setTexture(badge(level));
}

eng::ui::Widget* bindMove(eng::Node* layout, const char* path, int tag, VIPNode* dialog) {
  eng::ui::Widget* arrow =
      bindTouch(layout, path, [dialog](eng::Ref* s, eng::ui::TouchEventType t) { dialog->onTouchMoveBtn(s, t); });
  if (arrow != nullptr) arrow->setTag(tag);
  return arrow;
}

}  // namespace

VIPNode* VIPNode::create() { return eng::createWithInit<VIPNode>(); }

// The request at the end is sent even when the layout fails to load. The widget pointers then stay
// null and the methods that use them check for that, while the globals and the red point are still
// brought up to date.
void VIPNode::initViews() {
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout != nullptr) {
    dialog_widgets::bindClose(m_layout, "closeBtn", this);
    if (eng::Node* top = eng::ui::findChild(m_layout, "topNode")) {
      m_vipStart = dynamic_cast<eng::Sprite*>(eng::ui::findChild(top, "vip_start"));
      m_vipEnd = dynamic_cast<eng::Sprite*>(eng::ui::findChild(top, "vip_end"));
      m_bar = eng::ui::findChildAs<eng::ui::LoadingBar>(top, "LoadingBar_1");
      m_progress = eng::ui::findChildAs<eng::ui::TextAtlas>(top, "AtlasLabel_progress");
      bindTouch(top, "levelUpBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
      bindTouch(top, "ruleBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchRuleBtn(s, t); });
    }
    // The arrows are bound before the list is made because setDirection hands them to it.
    m_left = bindMove(m_layout, "Button_left", kTagLeft, this);
    m_right = bindMove(m_layout, "Button_right", kTagRight, this);
    m_list = VipList::create();
    if (m_list != nullptr) {
      m_list->setPosition(0.f, 0.f);
      m_list->initViews();
      m_list->setDirection(m_left, m_right);
      m_layout->addChild(m_list);
    }
  }
  SocketSend::instance().getVIPInfo();
}

// Shows m_vipPoints against the given target: 150 points of 600 read "150/600" and fill the bar to
// 25 percent. Multiplying by 100.0 keeps the division out of integers, and a target of 0 gives an
// empty bar instead of a division by zero.
void VIPNode::showProgress(int target) {
  if (m_progress != nullptr) {
    m_progress->setString(to_string_platform(m_vipPoints) + "/" + to_string_platform(target));
  }
  if (m_bar != nullptr) {
    m_bar->setPercent(target != 0 ? static_cast<float>(m_vipPoints * 100.0 / target) : 0.f);
  }
}

void VIPNode::showTargetBadge(int level) { setBadge(m_vipEnd, level); }

// Redraws everything from the last answer. The list gets its data before the reload that reads it,
// and the move by 0 comes after both, when the new cards exist.
void VIPNode::updateUI() {
  if (m_list != nullptr) {
    m_list->setData(m_awards);
    m_list->reload();
    m_list->startMove(0, m_left, m_right);
  }
  const int level = shownVipLevel();
  setBadge(m_vipStart, level);
  // At level 4 the end badge shows 5, or 4 again when the flag is 1.
  showTargetBadge(m_badgeFlag == 1 ? level : level + 1);
  showProgress(m_targetPoints);
  // A level past the table has no more level awards than its last row.
  const int awardLevel = std::min<int>(g_vipLevel, kVipTopLevel);
  // Something waits if level awards lag behind the level or today's award is untaken by a player
  // of level 1 or more. With level 3 and level awards taken up to 2, 2 < 3 holds.
  const bool waiting = g_vipLevelAward < awardLevel || (g_vipLevel >= 1 && g_dayAward == 0);
  // The value is inverted: 0 means an award is waiting and 1 means none is. It must be set before
  // the notification that refreshes the red notes.
  UserData::getInstance()->vipRedPoint = waiting ? 0 : 1;
  eng::NotificationCenter::getInstance().postNotification(kEventRefreshRedNotes);
}

// Stores the VIP state and redraws. The level, level award and day award go into globals because
// the award cards and other dialogs read them too; the points and the badge flag stay in this
// dialog.
void VIPNode::onReceiveVipListData(void* object) {
  IDataX* record = commandRecord(object, kAnswerInfo);
  if (record == nullptr) return;
  int16_t level = 0;
  if (record->GetShort(record_keys::kVipLevel, level)) {
    if (level < 0) {
      eng::log("VIPNode: a VIP level of %d reads as none", level);
      level = 0;
    }
    g_vipLevel = level;
  }
  record->GetShort(record_keys::kLevelAward, g_vipLevelAward);
  record->GetShort(record_keys::kCount, g_dayAward);
  record->GetInt(record_keys::kIndex, m_vipPoints);
  record->GetInt(record_keys::kType, m_targetPoints);
  record->GetInt(record_keys::kAuxValue, m_badgeFlag);
  int count = -1;
  // A failed size read counts as -1, so the loop does not run and the award table keeps its
  // earlier contents.
  if (!record->GetDataXArraySize(record_keys::kList, count)) count = -1;
  if (count > kVipAwardEntries) {
    eng::log("VIPNode: %d award items, the table keeps the first %d", count, kVipAwardEntries);
  }
  for (int i = 0; i < count && i < kVipAwardEntries; ++i) {
    IDataX* element = nullptr;
    if (!record->GetDataXArrayElement(record_keys::kList, i, &element) || element == nullptr) {
      eng::log("VIPNode: award item %d is not a record", i);
      // A bad item is skipped without shifting the rest: entry i of the table always belongs to
      // item i of the answer, and this entry keeps its former value.
      continue;
    }
    // The element is owned here and freed at the end of each pass.
    std::unique_ptr<IDataX> owner(element);
    PropItem item;
    element->GetInt(record_keys::kAwardPropId, item.propId);
    element->GetInt(record_keys::kCount, item.value);
    m_awards[static_cast<size_t>(i)] = item;
  }
  updateUI();
}

void VIPNode::onReceiveVipAwardListData(void* object) {
  IDataX* record = commandRecord(object, kAnswerAward);
  if (record == nullptr) return;
  int result = -1;
  // The result starts at -1, so an answer that sets none is treated as a failure and not as
  // success.
  record->GetInt(record_keys::kResult, result);
  if (result == 0) {
    SocketSend::instance().getVIPInfo();
  } else {
    showToast(result == kResultCollected ? kAlreadyClaimedToast : kToastFailed, kRewardToastSeconds);
  }
}

void VIPNode::onReceiveCloseDialog(void*) { dialog_widgets::closeNow(this); }

// Works out which level the strip now shows. A shown level of 2 on page 1 gives target 3, whose
// points are entry 2, as the score table starts with level 1. Targets are held between 0 and
// kVipTopLevel, and target 0 uses the first entry.
void VIPNode::onReceiveChangeVIP(void*) {
  if (m_list == nullptr || g_vipScoreVec.empty()) return;
  int target = shownVipLevel() + m_list->page();
  size_t entry = 0;
  if (target > kVipTopLevel) {
    target = kVipTopLevel;
    entry = kVipTopLevel - 1;
  } else if (target <= 0) {
    target = 0;
  } else {
    entry = static_cast<size_t>(target - 1);
  }
  // Guards against a score table shorter than the level range: entry 7 with five scores becomes 4.
  // The subtraction cannot wrap, because an empty table returned at the top.
  if (entry >= g_vipScoreVec.size()) entry = g_vipScoreVec.size() - 1;
  showProgress(g_vipScoreVec[entry]);
  showTargetBadge(target);
}

void VIPNode::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // Closing comes first, and no member is used after it.
  dialog_widgets::closeNow(this);
  DialogLoader::addShopLayer(kShopTabCoinSale);
}

void VIPNode::onTouchRuleBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  DialogLoader::addVipRuleNode();
}

void VIPNode::onTouchMoveBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  auto* arrow = dynamic_cast<eng::Node*>(sender);
  if (arrow == nullptr || m_list == nullptr || m_layout == nullptr) return;
  auto* left = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "Button_left");
  auto* right = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "Button_right");
  // The left arrow moves the strip by -1 and the right one by 1; a sender with another tag does
  // nothing.
  if (arrow->getTag() == kTagLeft) m_list->startMove(-1, left, right);
  else if (arrow->getTag() == kTagRight) m_list->startMove(1, left, right);
}

void VIPNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  centre.addObserver(this, [this](void* o) { onReceiveVipListData(o); }, kAnswerInfo);
  centre.addObserver(this, [this](void* o) { onReceiveVipAwardListData(o); }, kAnswerAward);
  centre.addObserver(this, [this](void* o) { onReceiveCloseDialog(o); }, kEventCloseVipDialog);
  centre.addObserver(this, [this](void* o) { onReceiveChangeVIP(o); }, kEventChangPositonVIP);
}

void VIPNode::onExit() {
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  // These names must match the ones added in onEnter, or an observer would outlive its time on
  // stage with a captured pointer to this dialog.
  for (const char* name : {kAnswerInfo, kAnswerAward, kEventCloseVipDialog, kEventChangPositonVIP}) {
    centre.removeObserver(this, name);
  }
  DialogRoot::onExit();
}
