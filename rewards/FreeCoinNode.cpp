/*
 * Runs a daily progress bar that watched ads fill and three boxes that open at marks along it.
 * Progress, ad count and claims are kept in local storage and start over when the date changes.
 * The ad button only requests an ad; the bar moves when kEventFreshFreeCoin arrives and
 * freshFreeCoin adds a step. Claiming a box sends a request and records the claim. Both paths end
 * in updateProgress, which redraws everything from m_progress and m_claimed, so initViews must
 * load these first.
 */
#include "rewards/FreeCoinNode.h"

#include <algorithm>
#include <string>

#include "app/java/JavaCalls.h"
#include "app/state/LocalStore.h"
#include "app/frame/MusicController.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TimeHelpers.h"
#include "engine/Create.h"
#include "engine/core/Clock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "net/SocketSend.h"
#include "app/state/AdKinds.h"
#include "rewards/DialogWidgets.h"
#include "rewards/RewardWidgets.h"
#include "screens/DialogLayout.h"

namespace {
constexpr const char* kLayout = "freeCoinNode.csb";
constexpr const char* kEventFreshFreeCoin = "kEventFreshFreeCoin";
constexpr const char* kDayKey = "freeCoinTheDay";
constexpr const char* kProgressKey = "freeCoinProgress";
constexpr const char* kCountKey = "freeCoinCount";
constexpr const char* kClaimedKey = "freeCoinGetAwardCount";
constexpr const char* kLocked = "hallScene/freeCoinNode/bg_2.png";
constexpr const char* kOpen = "hallScene/freeCoinNode/bg_1.png";
// The sum of the three box digits 1, 10 and 100, so it means that every box is claimed.
constexpr int kAllClaimed = 111;

struct Box {
  int tag;
  int mark;
  int digit;
};
// Each box owns one decimal digit of m_claimed. If only the second box is claimed the value is 10:
// 10 / 10 % 10 is 1, while the digits of the other two are 0.
constexpr Box kBoxList[FreeCoinNode::kBoxes] = {
    {kAdFreeCoinBox1, 25, 1},
    {kAdFreeCoinBox2, 60, 10},
    {kAdFreeCoinBox3, 100, 100},
};

// The step of the day's count-th watched ad.
int stepFor(int count) {
  // For a non-negative r the steps are 25 to 40, then 30 to 40, then 25 to 30 twice. With r = 37
  // the first ad gives 25 + 5 = 30. Four ads add at least 105; from the fifth on the step is 0.
  const int r = eng::random::next();
  if (count == 0) return 25 + r % 16;
  if (count == 1) return 30 + r % 11;
  if (count == 2 || count == 3) return 25 + r % 6;
  return 0;
}

std::string indexed(const char* name, int n) { return name + std::to_string(n); }
}  // namespace

FreeCoinNode* FreeCoinNode::create() {
  FreeCoinNode* node = eng::createWithInit<FreeCoinNode>();
  if (node != nullptr) node->setPosition(0.f, 0.f);
  return node;
}

void FreeCoinNode::initViews() {
  namespace dw = dialog_widgets;
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout != nullptr) {
    setSkeletonImage(m_layout, eng::Vec2(720, 420), "hallScene/freeCoinNode/adStarAnimation/", "adStarAnimation", -1,
                     "newAnimation", 1.f, 1.f);
    eng::ui::Widget* get =
        bindTouch(m_layout, "getBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchAdBtn(s, t); });
    placeButtonGlow(get);
    if (get != nullptr) get->setVisible(true);
    dw::bindClose(m_layout, "closeBtn", this);
    for (int n = 1; n <= kBoxes; ++n) {
      eng::ui::Widget* box = bindTouch(m_layout, indexed("coin_", n),
                                      [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
      if (box != nullptr) box->setTag(kBoxList[n - 1].tag);
    }
    if (eng::Node* done = eng::ui::findChild(m_layout, "haveGet")) done->setVisible(false);
  }
  const int today = getTheDate();
  // Any stored date other than today's resets the day. Progress, count and claims are cleared
  // together, since a claim left over would keep a box shut on the new day.
  if (getDataFromLocal(kDayKey, 0) != today) {
    setDataToLocal(kDayKey, today);
    setDataToLocal(kProgressKey, 0);
    setDataToLocal(kCountKey, 0);
    setDataToLocal(kClaimedKey, 0);
  }
  // Stored values out of their range are read within it.
  m_progress = std::clamp(getDataFromLocal(kProgressKey, 0), 0, kFull);
  m_claimed = getDataFromLocal(kClaimedKey, 0);
  updateProgress();
}

void FreeCoinNode::onTouchAdBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  xGetNativeAd(kAdFreeCoin);
}

void FreeCoinNode::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  auto* node = dynamic_cast<eng::Node*>(sender);
  if (node == nullptr) return;
  for (const Box& box : kBoxList) {
    if (box.tag != node->getTag()) continue;
    // A box below its mark or claimed already is not claimed again.
    if (m_progress < box.mark || (m_claimed / box.digit) % 10 != 0) return;
    SocketSend::instance().getAdAWard(box.tag, 0);
    // Recorded right after sending, without waiting for a reply, so a second touch finds the digit
    // set and sends nothing.
    m_claimed += box.digit;
    setDataToLocal(kClaimedKey, m_claimed);
    updateProgress();
    return;
  }
}

void FreeCoinNode::freshFreeCoin(void*) {
  const int count = getDataFromLocal(kCountKey, 0);
  // The step depends on the ads counted before this one, so the count is raised afterwards. The
  // sum is capped at kFull: a bar at 90 with a step of 25 stops there.
  m_progress = std::min(kFull, m_progress + stepFor(count));
  setDataToLocal(kProgressKey, m_progress);
  setDataToLocal(kCountKey, count + 1);
  updateProgress();
}

void FreeCoinNode::updateProgress() {
  if (m_layout == nullptr) return;
  if (auto* bar = eng::ui::findChildAs<eng::ui::LoadingBar>(m_layout, "LoadingBar_1")) {
    bar->setPercent(static_cast<float>(m_progress));
  }
  dialog_widgets::setNumber(m_layout, "AtlasLabel_progress", m_progress);
  for (int n = 1; n <= kBoxes; ++n) {
    const Box& box = kBoxList[n - 1];
    auto* button = eng::ui::findChildAs<eng::ui::Widget>(m_layout, indexed("coin_", n));
    auto* picture = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, indexed("Image_", n));
    const bool reached = m_progress >= box.mark;
    const bool claimed = (m_claimed / box.digit) % 10 != 0;
    // Touch is open only between reaching the mark and claiming, the same condition that
    // onTouchBtn checks again.
    if (button != nullptr) button->setTouchEnabled(reached && !claimed);
    if (picture == nullptr) continue;
    picture->loadTexture(reached ? kOpen : kLocked);
    if (!reached) continue;
    if (claimed) {
      // updateProgress also runs right after a claim, so the glow of the claimed box goes at once.
      if (eng::Node* glow = picture->getChildByName(kSkeletonNodeName)) glow->removeFromParent();
    } else {
      setSkeletonImage(picture, eng::Vec2(33, 30), "hallScene/freeCoinNode/btnGuang/", "btnGuang_1", -1,
                       "newAnimation", 1.f, 1.f);
    }
  }
  auto hide = [this](const char* name) {
    if (eng::Node* node = eng::ui::findChild(m_layout, name)) node->setVisible(false);
  };
  // A full bar needs no more ads, so the ad buttons go while unclaimed boxes stay open. The
  // "haveGet" node appears only after the last claim.
  if (m_progress >= kFull) {
    hide("getBtn");
    hide("adBtn_1");
  }
  if (m_claimed == kAllClaimed) {
    hide("getBtn");
    hide("adBtn_1");
    if (eng::Node* done = eng::ui::findChild(m_layout, "haveGet")) done->setVisible(true);
  }
}

void FreeCoinNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter::getInstance().addObserver(this, [this](void* o) { freshFreeCoin(o); },
                                                     kEventFreshFreeCoin);
}

void FreeCoinNode::onExit() {
  // The observer captures this and must not outlive the dialog's time on the scene.
  eng::NotificationCenter::getInstance().removeObserver(this, kEventFreshFreeCoin);
  DialogRoot::onExit();
}
