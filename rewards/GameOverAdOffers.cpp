/*
 * Puts the two offers on screen and turns ad notifications into claims sent over the socket. In
 * both dialogs the touch handler only asks for an advertisement; the claim goes out later, when
 * the notification observed between onEnter and onExit arrives. initViews has to run first,
 * because it stores the win or loss from which the claimed amounts are worked out. The loss dialog
 * also keeps a step count, a bar percentage and the sum paid so far, and updateProgress redraws
 * the bar and its marks from the percentage.
 */
#include "rewards/GameOverAdOffers.h"

#include <string>

#include "app/java/JavaCalls.h"
#include "app/frame/MusicController.h"
#include "app/state/SkeletonHelper.h"
#include "engine/Create.h"
#include "engine/core/Clock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "net/SocketSend.h"
#include "app/state/AdKinds.h"
#include "rewards/DialogWidgets.h"
#include "rewards/RewardWidgets.h"
#include "screens/DialogLayout.h"

namespace {
constexpr const char* kDoubleWinLayout = "doubleWinNode.csb";
constexpr const char* kLossBackLayout = "freeCoinForGameOverNode.csb";
constexpr const char* kEventCloseWinDouble = "kEventCloseWinDouble";
constexpr const char* kEventFreshFreeCoinNew = "kEventFreshFreeCoin_NEW";
constexpr const char* kMarkOff = "hallScene/freeCoinNode/bg_1.png";
constexpr const char* kMarkOn = "hallScene/freeCoinNode/bg_2.png";
constexpr int kFull = 100;
constexpr int kMarks = 3;


std::string markName(int n) { return "Image_" + std::to_string(n); }

// Accepts a null root and a missing label, so initViews can pass marks that the layout lacks
// without checking each one.
void setText(eng::Node* root, const std::string& path, const std::string& text) {
  if (root == nullptr) return;
  if (auto* label = eng::ui::findChildAs<eng::ui::Text>(root, path)) label->setString(text);
}

// A step of p percent of loss, cut toward zero.
int share(int loss, double fraction) { return static_cast<int>(loss * fraction); }
}  // namespace

DoubleWinNode* DoubleWinNode::create() {
  DoubleWinNode* node = eng::createWithInit<DoubleWinNode>();
  if (node != nullptr) node->setPosition(0.f, 0.f);
  return node;
}

void DoubleWinNode::initViews(int win) {
  namespace dw = dialog_widgets;
  m_win = win;
  m_layout = loadDialogLayout(this, kDialogId, kDoubleWinLayout);
  if (m_layout == nullptr) return;
  dw::bindClose(m_layout, "closeBtn", this);
  bindTouch(m_layout, "adBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchAdBtn(s, t); });
  dw::setNumber(m_layout, "AtlasLabel", win);
}

// Reacts to the end of the touch alone, so that one tap asks for one advertisement. Nothing is
// claimed here: that waits for onRevDialog.
void DoubleWinNode::onTouchAdBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  xGetNativeAd(kAdDoubleWin);
}

void DoubleWinNode::onRevDialog(void*) {
  // The close below runs after this notification; a second one claims nothing.
  if (m_claimed) return;
  m_claimed = true;
  SocketSend::instance().getAdAWard(kAdDoubleWin, m_win);
  dialog_widgets::closeNow(this);
}

void DoubleWinNode::onEnter() {
  DialogRoot::onEnter();
  // The callback captures this, so the observer must be gone before the node is; onExit removes it
  // under the same name.
  eng::NotificationCenter::getInstance().addObserver(this, [this](void* o) { onRevDialog(o); },
                                                     kEventCloseWinDouble);
}

void DoubleWinNode::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, kEventCloseWinDouble);
  DialogRoot::onExit();
}

FreeCoinForGameOverNode* FreeCoinForGameOverNode::create() {
  FreeCoinForGameOverNode* node = eng::createWithInit<FreeCoinForGameOverNode>();
  if (node != nullptr) node->setPosition(0.f, 0.f);
  return node;
}

// Both tier limits are inclusive: a loss of 3000 takes one step, 3001 and 6000 take two, and 6001
// takes three.
int FreeCoinForGameOverNode::stepsToPay() const {
  if (m_loss <= kLowTierTop) return 1;
  return m_loss <= kMiddleTierTop ? 2 : 3;
}

int FreeCoinForGameOverNode::markAt(int n) const {
  // Each mark ticks at its own percentage: 50 in the middle tier, 30 and 60
  // in the upper one.
  if (n == kMarks) return kFull;
  // Mark 1 in the middle tier and marks 1 and 2 in the low tier are hidden by initViews; they get
  // the full value here, so they count as reached only with the bar full.
  switch (stepsToPay()) {
    case 2: return n == 2 ? 50 : kFull;
    case 3: return n == 1 ? 30 : 60;
    default: return kFull;
  }
}

// Sets the loss before anything asks stepsToPay for the tier, and clears the progress, step count
// and paid sum, so the payback starts from nothing.
void FreeCoinForGameOverNode::initViews(int loss) {
  namespace dw = dialog_widgets;
  m_loss = loss;
  m_progress = 0;
  m_steps = 0;
  m_paidBack = 0;
  m_layout = loadDialogLayout(this, kDialogId, kLossBackLayout);
  if (m_layout == nullptr) return;
  setSkeletonImage(m_layout, eng::Vec2(720, 420), "hallScene/freeCoinNode/adStarAnimation/", "adStarAnimation", -1,
                   "newAnimation", 1.f, 1.f);
  placeButtonGlow(bindTouch(m_layout, "getBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchAdBtn(s, t); }));
  dw::bindClose(m_layout, "closeBtn", this);

  // Indexed by mark number from 1 to 3, so slot 0 stays null. Marks the layout lacks are null too,
  // and the code below has to allow for that.
  eng::Node* marks[kMarks + 1] = {};
  for (int n = 1; n <= kMarks; ++n) marks[n] = eng::ui::findChild(m_layout, markName(n));
  auto show = [&](int n, bool shown) {
    if (marks[n] != nullptr) marks[n]->setVisible(shown);
  };
  const int tier = stepsToPay();
  // The marks fill up from the right: mark 3, the whole loss, is shown in each tier, mark 2 from
  // two steps up and mark 1 with three steps.
  show(1, tier == 3);
  show(2, tier >= 2);
  show(3, true);
  dw::setNumber(marks[3], "AtlasLabel", loss);
  if (tier == 1) {
    setText(m_layout, "percentLabel", "100%");
  } else if (tier == 2) {
    setText(marks[2], "percentLabel", "50%");
    dw::setNumber(marks[2], "AtlasLabel", share(loss, 0.5));
    setText(m_layout, "percentLabel", "50%-100%");
    if (marks[2] != nullptr) marks[2]->setPositionX(765.f);
  } else {
    setText(marks[1], "percentLabel", "30%");
    setText(marks[2], "percentLabel", "60%");
    // These labels show the lowest shares, without the random extra that freshFreeCoin adds. A
    // loss of 7001 shows 2100 and 4200, with the fractions cut off.
    dw::setNumber(marks[1], "AtlasLabel", share(loss, 0.3));
    dw::setNumber(marks[2], "AtlasLabel", share(loss, 0.6));
    setText(m_layout, "percentLabel", "30%-100%");
    if (marks[1] != nullptr) marks[1]->setPositionX(660.f);
    if (marks[2] != nullptr) marks[2]->setPositionX(814.f);
  }
  updateProgress();
}

void FreeCoinForGameOverNode::onTouchAdBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  xGetNativeAd(kAdLossBack);
}

// Pays one step for each notification. With a loss of 10000, which takes three steps, rolls of 32
// and 30 percent pay 3200 and 3000 and bring the bar to 62; the third step pays the remaining
// 3800.
void FreeCoinForGameOverNode::freshFreeCoin(void*) {
  // A full bar has paid everything: a late notification claims nothing.
  if (m_progress >= kFull) return;
  ++m_steps;
  int amount = 0;
  if (m_steps >= stepsToPay()) {
    // Paying the remainder instead of a percentage makes the steps add up to exactly the loss,
    // whatever the earlier rolls and roundings gave.
    amount = m_loss - m_paidBack;
    m_paidBack = m_loss;
    m_progress = kFull;
  } else {
    const int base = stepsToPay() == 2 ? 50 : 30;
    // A non-negative draw adds 0 to 4 points. The base alone reaches the next mark (30, then 60,
    // or 50), while the highest sums, 54 in the middle tier and 68 in the upper, stay below 100,
    // so only the last step fills the bar.
    const int percent = base + eng::random::next() % 5;
    m_progress += percent;
    // The product is formed in double, so a large loss cannot overflow an int on the way. The
    // fraction is cut off and falls to the last step.
    amount = static_cast<int>(percent * static_cast<double>(m_loss) / 100.0);
    m_paidBack += amount;
  }
  // The bar moves before the claim is sent and does not wait for an answer to it.
  updateProgress();
  SocketSend::instance().getAdAWard(kAdLossBack, amount);
}

// Derives the whole display from m_progress, so it can be called at any time once the layout is
// loaded; without a layout it does nothing.
void FreeCoinForGameOverNode::updateProgress() {
  if (m_layout == nullptr) return;
  if (auto* bar = eng::ui::findChildAs<eng::ui::LoadingBar>(m_layout, "LoadingBar_1")) {
    bar->setPercent(static_cast<float>(m_progress));
  }
  dialog_widgets::setNumber(m_layout, "AtlasLabel_progress", m_progress);
  for (int n = 1; n <= kMarks; ++n) {
    eng::Node* mark = eng::ui::findChild(m_layout, markName(n));
    if (mark == nullptr) continue;
    const bool reached = m_progress >= markAt(n);
    if (auto* picture = dynamic_cast<eng::ui::ImageView*>(mark)) picture->loadTexture(reached ? kMarkOn : kMarkOff);
    if (eng::Node* tick = eng::ui::findChild(mark, "gou")) tick->setVisible(reached);
  }
  // With the bar full there is nothing left to earn, so the advertisement button disappears.
  if (eng::Node* get = eng::ui::findChild(m_layout, "getBtn")) get->setVisible(m_progress < kFull);
}

void FreeCoinForGameOverNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter::getInstance().addObserver(this, [this](void* o) { freshFreeCoin(o); },
                                                     kEventFreshFreeCoinNew);
}

void FreeCoinForGameOverNode::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, kEventFreshFreeCoinNew);
  DialogRoot::onExit();
}
