/*
 * Draws the players' heads with their name and bean panels, the desk and the lord's cap, and
 * answers touches on the heads. init builds everything once; later calls only change statuses and
 * texts, finding the panels again by their names. A touch that turns a head opens that player's
 * detail dialog, and the dialog's close event turns the heads back. Touches and events are handled
 * only between onEnter and onExit.
 */
#include "table/views/PlayerRender.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/state/AppGlobals.h"
#include "app/state/TextHelpers.h"
#include "app/ui/DialogLoader.h"
#include "engine/Touch.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "table/views/HeadNode.h"
#include "table/views/TouchListeners.h"
#include "table/views/ViewEvents.h"

namespace {
constexpr signed char kFourPlayers = 4;
constexpr signed char kThreePlayers = 3;
constexpr int kOwnHeadZ = 2;
constexpr int kPanelZ = 2;
constexpr const char* kPanelPicture = "gameScene/infoBg.png";
constexpr float kPanelDx = -20.f;
constexpr float kPanelDy = -140.f;
constexpr float kLabelFontSize = 24.f;
constexpr const char* kNameLabel = "nameLabel";
constexpr const char* kCoinLabel = "coinLabel";
constexpr const char* kUnknownName = "Morvessa";
constexpr const char* kNoBeans = "0万";
constexpr const char* kDesk = "gameScene/desk.png";
constexpr float kDeskY = 227.f;
constexpr const char* kLordCap = "common/lord.png";
constexpr float kCapHiddenAt = -200.f;
// Compared with >, so 100000000 is the first amount shown in 亿, while exactly 10000 is still
// written in full.
constexpr int64_t kYiAbove = 99999999;
constexpr int64_t kWanAbove = 10000;

std::string panelName(int seat) { return format("infoBg_%d", seat); }

eng::Label* panelLabel(const std::string& text, const eng::Color4B& color, const eng::Vec2& at) {
  eng::Label* label = eng::Label::createWithSystemFont(text, "", kLabelFontSize);
  label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  label->setTextColor(color);
  label->setPosition(at);
  return label;
}

// The integer of a head-index text; 0 for an empty, non-numeric or out-of-range text.
int headIndexOf(const std::string& text) {
  // strtol does not clear errno on success, so an old error would otherwise make a good number
  // count as 0. Leading digits are enough: "12abc" gives 12.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}
}  // namespace

// The result is autoreleased, so the caller has to add or retain it to keep it; a failed init
// gives null.
PlayerRender* PlayerRender::create(signed char playerCount) {
  auto* render = new PlayerRender(playerCount);
  if (!render->init()) {
    delete render;
    return nullptr;
  }
  render->autorelease();
  return render;
}

// Any count other than 4 is treated as a three-player table, which keeps every later loop to 3 or
// 4 heads.
PlayerRender::PlayerRender(signed char playerCount)
    : playerCount_(playerCount == kFourPlayers ? kFourPlayers : kThreePlayers) {}

bool PlayerRender::init() {
  if (!Layer::init()) return false;
  for (int i = 0; i < playerCount_; ++i) {
    const eng::Vec2 at = playerCount_ == kThreePlayers ? g_posHead3P[i] : g_posHead4P[i];
    heads_[i] = HeadNode::create(i);
    heads_[i]->setPosition(at);
    addChild(heads_[i], i == 0 ? kOwnHeadZ : 0);
    auto* panel = eng::ui::ImageView::create(kPanelPicture);
    panel->setName(panelName(i));
    panel->setPosition(at.x + kPanelDx, at.y + kPanelDy);
    // Placeholder texts, replaced in all panels at the first updateUserInfo for any seat.
    panel->addChild(panelLabel(kUnknownName, eng::Color4B(234, 230, 229, 255), eng::Vec2(140, 45)));
    // The label just added is taken as the last child, so the naming must directly follow its
    // addChild.
    panel->getChildren().back()->setName(kNameLabel);
    panel->addChild(panelLabel(kNoBeans, eng::Color4B(236, 207, 139, 255), eng::Vec2(145, 18)));
    panel->getChildren().back()->setName(kCoinLabel);
    addChild(panel, kPanelZ);
  }
  auto* desk = eng::Sprite::create(kDesk);
  desk->setPosition(g_winSize.width / 2, kDeskY);
  addChild(desk);
  lordCap_ = eng::Sprite::create(kLordCap);
  // Stays hidden until setLord has a seat to place it at.
  lordCap_->setVisible(false);
  addChild(lordCap_);
  return true;
}

// Each registration here has its counterpart in onExit; a new one needs the same, because the
// callbacks hold this and must not outlive the layer's time on stage.
void PlayerRender::onEnter() {
  Layer::onEnter();
  listener_ = addSwallowingTouchListener(
      this, [this](eng::Touch* touch, eng::Event* event) { return touchBegan(touch, event); });
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void* sender) { onReceiveCloseDetail(sender); }, kEventCloseUserInfoDetail);
}

void PlayerRender::onExit() {
  removeTouchListener(listener_);
  eng::NotificationCenter::getInstance().removeObserver(this, kEventCloseUserInfoDetail);
  Layer::onExit();
}

HeadNode* PlayerRender::getHead(SeatType seat) const { return hasSeat(seat) ? heads_[seat] : nullptr; }

const UserInfo& PlayerRender::getUser(SeatType seat) const {
  // Static, so that the returned reference stays valid after the call.
  static const UserInfo none;
  return hasSeat(seat) ? users_[seat] : none;
}

// Seat -1 clears the roles and stops there, without touching the cap; any other seat outside the
// table changes nothing at all.
void PlayerRender::setLord(SeatType seat) {
  if (seat != -1 && !hasSeat(seat)) return;
  for (int i = 0; i < playerCount_; ++i) {
    HeadNode* head = heads_[i];
    head->resetStatus(HeaderStatus::HeadPicture);
    // One role only: both go before the new one comes.
    head->resetStatus(HeaderStatus::Lord);
    head->resetStatus(HeaderStatus::Farmer);
  }
  if (seat == -1) return;
  // Set on every call, because hideLordCap moves the cap off its place as well as hiding it.
  lordCap_->setPosition(playerCount_ == kThreePlayers ? g_posCap3P[seat] : g_posCap4P[seat]);
  lordCap_->setVisible(true);
  // Naming a lord makes everyone else a farmer, and each head plays its animation, not only the
  // lord's.
  for (int i = 0; i < playerCount_; ++i) {
    heads_[i]->setStatus(i == seat ? HeaderStatus::Lord : HeaderStatus::Farmer);
    heads_[i]->playMoeAnimate();
  }
}

void PlayerRender::setTrustee(SeatType seat) {
  if (hasSeat(seat)) heads_[seat]->setStatus(HeaderStatus::Trustee);
}

void PlayerRender::resetTrustee(SeatType seat) {
  if (hasSeat(seat)) heads_[seat]->resetStatus(HeaderStatus::Trustee);
}

void PlayerRender::updateUserInfo(SeatType seat, const UserInfo& info) {
  if (!hasSeat(seat)) return;
  users_[seat] = info;
  HeadNode* head = heads_[seat];
  head->setHeadIndex(headIndexOf(info.headIndex));
  // The status is taken off as well as set, since the seat may have held another player before;
  // any value but 'm' clears it.
  if (info.sex == 'm')
    head->setStatus(HeaderStatus::Boy);
  else
    head->resetStatus(HeaderStatus::Boy);
  updateUserName();
}

// 123456789 becomes 1.23亿, 25600 becomes 2.6万 and 9999 stays as it is. Negative amounts fail both
// tests and are written in full.
std::string PlayerRender::beansText(int64_t beans) {
  if (beans > kYiAbove) return format("%.2f", static_cast<double>(beans) / 1e8) + "亿";
  if (beans > kWanAbove) return format("%.1f", static_cast<double>(beans) / 1e4) + "万";
  return format("%lld", static_cast<long long>(beans));
}

// Rewrites every panel, not just the changed seat's, so a seat without a player shows the texts of
// its empty record.
void PlayerRender::updateUserName() {
  for (int i = 0; i < playerCount_; ++i) {
    eng::Node* panel = getChildByName(panelName(i));
    if (panel == nullptr) continue;
    if (auto* name = panel->getChildByName<eng::Label*>(kNameLabel))
      name->setString(sliceName(unicode2Utf8ForPlatform(users_[i].nickname)));
    if (auto* coins = panel->getChildByName<eng::Label*>(kCoinLabel)) coins->setString(beansText(shownBeans(users_[i].beans)));
  }
}

void PlayerRender::hideLordCap() {
  lordCap_->setVisible(false);
  lordCap_->setPosition(kCapHiddenAt, kCapHiddenAt);
}

void PlayerRender::backToNormal() {
  for (int i = 0; i < playerCount_; ++i) heads_[i]->turn(true);
}

void PlayerRender::playMoeAnimate(SeatType seat) {
  if (hasSeat(seat)) heads_[seat]->playMoeAnimate();
}

void PlayerRender::playBombBlack(SeatType seat, bool atOnce) {
  if (hasSeat(seat)) heads_[seat]->playBlackAnimate(atOnce);
}

void PlayerRender::onReceiveCloseDetail(void* /*sender*/) { backToNormal(); }

// Returning true claims the touch and false lets it go on to others. While touches are ignored, a
// press anywhere still turns the heads back.
bool PlayerRender::touchBegan(eng::Touch* touch, eng::Event* /*event*/) {
  if (ignoreTouch_) {
    backToNormal();
    return false;
  }
  // Head positions are in this layer's space, so the touch is brought there before comparing.
  const eng::Vec2 point = convertTouchToNodeSpace(touch);
  for (int i = 0; i < playerCount_; ++i) {
    HeadNode* head = heads_[i];
    const eng::Size size = head->getContentSize();
    const eng::Vec2 at = head->getPosition();
    // The position is taken as the head's centre: a head 100 x 120 at (200, 300) covers x 150 to
    // 250 and y 240 to 360.
    const eng::Rect box(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
    // turn runs only for a hit head; if it returns false, no dialog opens and the search goes on
    // with the next head.
    if (box.containsPoint(point) && head->turn(false)) {
      DialogLoader::addUserInfoNode(i);
      return true;
    }
  }
  return false;
}
