/*
 * Collects granted rewards into a row of up to five slots and decides how the dialog closes.
 * initViews must run first, as it loads the layout and resets the slot count. Each setData call
 * then picks a slot, lays out the row again, fills in icon and amount, puts on a dress-up item and
 * restarts the closing timer or shows the buttons. The dialog also closes when kEventCloseAward is
 * posted while it is on the scene.
 */
#include "app/state/AdKinds.h"
#include "rewards/AwardNode.h"

#include "app/frame/MusicController.h"
#include "app/java/JavaCalls.h"
#include "app/state/EquippedDressUp.h"
#include "app/state/LocalStore.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/SkeletonHelper.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/proto/HallRecords.h"
#include "rewards/RewardEvents.h"
#include "screens/DialogLayout.h"

namespace {
constexpr const char* kLayout = "awardNode.csb";
constexpr const char* kSound = "getAward.mp3";
constexpr const char* kDressUpFrame = "hallScene/awardNode/itemBg_1.png";

// x of each visible slot, by the number of slots in use.
constexpr float kSlotX[AwardNode::kSlots][AwardNode::kSlots] = {
    {750},
    {600, 900},
    {500, 750, 1000},
    {450, 650, 850, 1050},
    {350, 550, 750, 950, 1150},
};
}  // namespace

AwardNode* AwardNode::create() { return eng::createWithInit<AwardNode>(); }

void AwardNode::initViews() {
  initDialog(kDialogId, false, 0, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  m_layout = loadDialogLayout(this, kLayout);
  if (m_layout != nullptr) {
    setSkeletonImage(eng::ui::findChild(m_layout, "bg"), eng::Vec2(0, -42), "hallScene/awardNode/animation/",
                     "awardNode", -1, "newAnimation", 1.f, 1.f);
    if (auto* ok = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "okBtn")) {
      ok->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
    }
    if (auto* ad = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "adBtn")) {
      ad->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchAdBtn(s, t); });
    }
  }
  m_slotsInUse = 0;
  MusicController::getInstance()->playEffect(kSound, false);
}

eng::ui::ImageView* AwardNode::slot(int number) const {
  if (m_layout == nullptr) return nullptr;
  return eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "iconNode_" + std::to_string(number));
}

void AwardNode::placeSlots() {
  for (int n = 1; n <= kSlots; ++n) {
    eng::ui::ImageView* view = slot(n);
    if (view == nullptr) continue;
    const bool shown = n <= m_slotsInUse;
    view->setVisible(shown);
    // The row is chosen by the slots in use and the column by the slot, so the row stays centred
    // on 750. With three in use, slot 2 reads kSlotX[2][1], which is 750; with two, the slots
    // stand at 600 and 900.
    if (shown) view->setPositionX(kSlotX[m_slotsInUse - 1][n - 1]);
  }
}

// A granted dress-up item is put on at once: the first kind that matches takes the id, both in
// memory and in local storage, and its slot gets a special frame. Other items match no kind and
// change nothing.
void AwardNode::equip(int propId, eng::ui::ImageView* frame) {
  for (const EquippedDressUp& dress : equippedDressUps()) {
    if (!isThemePropById(dress.kind, propId)) continue;
    *dress.equipped = propId;
    if (frame != nullptr) frame->loadTexture(kDressUpFrame);
    setDataToLocal(dress.key, propId);
    return;
  }
}

void AwardNode::setData(GameRewardItem& item, int flag) {
  if (flag == 1) m_claimMode = 1;
  const bool beans = item.propId == kPropBeans;
  int number = 0;
  if (beans) {
    m_beanTotal += item.count;
    // Beans take a new slot only the first time. After 100 beans, another item and 50 beans, two
    // slots are in use and slot 1 shows 150.
    if (!m_haveBeanSlot) {
      m_beanSlot = ++m_slotsInUse;
      m_haveBeanSlot = true;
    }
    number = m_beanSlot;
  } else {
    number = ++m_slotsInUse;
  }
  // placeSlots indexes kSlotX by m_slotsInUse, so a sixth slot must not get that far.
  if (m_slotsInUse > kSlots) return;
  placeSlots();

  eng::ui::ImageView* frame = slot(number);
  if (frame != nullptr) {
    setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(frame, "icon"), item.propId, item.count, 1);
    equip(item.propId, frame);
    auto* amount = eng::ui::findChildAs<eng::ui::TextAtlas>(frame, "AtlasLabel_1");
    auto* mark = eng::ui::findChildAs<eng::ui::ImageView>(frame, "yongjiu");
    setTextAlts(amount, item.propId, item.count, mark);
    // For beans the running total replaces the single count just written.
    if (beans) setTextAlts(amount, item.propId, m_beanTotal, mark);
  }

  eng::Node* ok = m_layout != nullptr ? eng::ui::findChild(m_layout, "okBtn") : nullptr;
  eng::Node* ad = m_layout != nullptr ? eng::ui::findChild(m_layout, "adBtn") : nullptr;
  // Drops the timer started by an earlier reward. Without this the dialog would go 3 seconds after
  // the first reward instead of the last, and would not stay open after a switch to claim mode.
  stopAllActions();
  if (m_claimMode == 1) {
    if (ok != nullptr) ok->setVisible(true);
    if (ad != nullptr) ad->setVisible(true);
    return;
  }
  if (ok != nullptr) ok->setVisible(false);
  if (ad != nullptr) ad->setVisible(false);
  runAction(eng::Sequence::create(eng::DelayTime::create(kCloseSeconds), eng::RemoveSelf::create(), nullptr));
}

void AwardNode::onTouchAdBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  xGetNativeAd(kAdAwardDouble);
}

// closeDialog is a touch handler, so the notification stands in as a finished touch.
void AwardNode::onReceiveCloseDialog(void*) { closeDialog(nullptr, eng::ui::TouchEventType::ENDED); }

void AwardNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void* object) { onReceiveCloseDialog(object); }, kEventCloseAward);
}

void AwardNode::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, kEventCloseAward);
  DialogRoot::onExit();
}
