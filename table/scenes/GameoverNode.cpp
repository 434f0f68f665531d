/*
 * Fills the end-of-round panel and keeps it up to date. initViews starts two things at once: a
 * layout build that advances a portion per frame, and a delayed call to showUI, which takes over
 * the built tree or loads the layout in one go. showUI copies the values given through the setters
 * into the widgets once, so they have to be set before the delay ends. Until then m_root is null,
 * and the notification handlers registered in onEnter check for that. After showUI, only the bean
 * label and the packet button are refreshed, both from stored state rather than from the
 * notification's object.
 */
#include "table/scenes/GameoverNode.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "app/java/JavaCalls.h"
#include "app/state/AdAllowance.h"
#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/state/LocalStore.h"
#include "app/state/RoomData.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/HeadPicture.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/core/Clock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"
#include "net/link/SceneMessages.h"
#include "table/scenes/PacketShake.h"
#include "table/scenes/TableDialogLayout.h"
#include "table/scenes/TableEvents.h"
#include "table/views/ViewEvents.h"

namespace {

constexpr const char* kLayout = "gameoverNode.csb";
// The layout's entries built in each frame of the wait before the panel fills.
constexpr size_t kLayoutEntriesPerFrame = 12;
constexpr const char* kLayoutBuildKey = "buildLayoutAhead";
constexpr const char* kFolder = "gameScene/gameoverNode/";
constexpr const char* kNewAnimation = "newAnimation";
constexpr const char* kLoseDigits = "gameScene/gameoverNode/number_2.png";
constexpr const char* kLoseVip = "gameScene/gameoverNode/loseVip.png";
constexpr const char* kProgressPicture = "gameScene/gameoverNode/progress.png";
constexpr const char* kProgressName = "ProgressTimer";
constexpr float kLoseCellWidth = 17.f;
constexpr float kLoseCellHeight = 26.f;
constexpr const char* kLoseStartChar = ".";
// Wins are counted up to this number and no further, and the packet button's ring is full at it.
constexpr int kWinsForPacket = 5;
constexpr int kPlayOnce = 1;
constexpr int kOwnRepeat = -1;
constexpr float kFengDingSeconds = 2.f;
// Applied to the landlord's multiple in fillRow: 2 at a table of three, 3 at a table of four.
constexpr int kLandlordFactor3 = 2;
constexpr int kLandlordFactor4 = 3;
constexpr int kLabelZ = 10;
constexpr int kProgressBgZ = 9;
constexpr int kProgressZ = 8;
constexpr float kProgressScale = 1.2f;
const eng::Vec2 kProgressAt(53.5f, 52.2f);
// Offers after a small-room game.
constexpr int kDoubleWinMax = 2999;
// The win-back offer covers losses from 1 to 9999 beans, and only for a player who still holds at
// least 1000.
constexpr int kWinBackMinLoss = -9999;
constexpr int64_t kWinBackMinBeans = 1000;
constexpr int kDoubleWinChance = 2;
constexpr int kWinBackChance = 3;

struct Flourish {
  const char* node;  // null: the layout's root
  const char* folder;
  const char* name;
  eng::Vec2 at;
  int times;
};

const Flourish kWinFlourish[] = {
    {"bg", "win/", "win", {731.5f, 150.f}, kPlayOnce},
    {"flower", "win_people/", "win_people", {358.5f, 250.f}, kOwnRepeat},
    {nullptr, "flower/", "flower", {713.5f, 135.f}, kOwnRepeat},
};
const Flourish kLoseFlourish[] = {
    {"bg", "lose/", "lose", {731.5f, 150.f}, kPlayOnce},
    {"flower", "lose_people/", "lose_people", {358.5f, 250.f}, kOwnRepeat},
};

// The plain game-over advertisement and its banner: while a task, sign-in
// double or coin view is left.
bool gameOverAdAllowed(int allowances) {
  // Works on decimal digits: the three tests ask for a non-zero tens digit, a non-zero hundreds
  // digit, or anything from the thousands up. 7 fails all three, because the units digit alone
  // does not count, while 10 passes the first and 205 the second.
  return allowances > 0 && (allowances % 100 > 9 || allowances % 1000 > 99 || allowances > 999);
}

// Must agree with the switch in fillRow, where these same three flags show the "lord" mark.
bool isLandlordFlag(int flag) { return flag == 1 || flag == 3 || flag == 5; }

// Passes a null root on as a null result, so the setters below can be called for widgets a layout
// lacks and then do nothing.
template <typename T>
T* child(eng::Node* root, const std::string& path) {
  return root == nullptr ? nullptr : eng::ui::findChildAs<T>(root, path);
}

void setText(eng::Node* root, const std::string& path, const std::string& text) {
  if (auto* label = child<eng::ui::Text>(root, path)) label->setString(text);
}

void setAtlas(eng::Node* root, const std::string& path, const std::string& text) {
  if (auto* label = child<eng::ui::TextAtlas>(root, path)) label->setString(text);
}

void setShown(eng::Node* root, const std::string& path, bool shown) {
  if (eng::Node* node = root == nullptr ? nullptr : eng::ui::findChild(root, path)) node->setVisible(shown);
}

}  // namespace

int vipExtraPercent(int extra, int change) {
  if (change == 0) return 0;
  // The sign of the change is dropped: an extra of 50 on a change of -200 gives 25. Working in
  // double keeps both the product and the absolute value of the lowest int from overflowing.
  return static_cast<int>(std::lround(static_cast<double>(extra) * 100.0 / std::abs(static_cast<double>(change))));
}

GameoverNode::GameoverNode(bool won, signed char players) : m_playerNum(players), m_bWin(won) {}

GameoverNode::~GameoverNode() = default;

GameoverNode* GameoverNode::create(bool won, signed char players) {
  auto* node = new GameoverNode(won, players);
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  // The caller gets a node it does not own and has to add it to a parent or retain it to keep it.
  node->autorelease();
  return node;
}

void GameoverNode::initViews() {
  runAction(eng::Sequence::create(eng::DelayTime::create(kFillSeconds), eng::CallFunc::create([this] { showUI(); })));
  // Without a compiled layout no build is started, and showUI falls back to loading the layout
  // itself.
  if (std::shared_ptr<const eng::ui::CompiledLayout> layout = eng::ui::LayoutLoader::compile(kLayout)) {
    m_layoutBuild = std::make_unique<eng::ui::CompiledLayout::Build>(std::move(layout));
    schedule([this](float) { buildLayoutAhead(); }, kLayoutBuildKey);
  }
}

void GameoverNode::buildLayoutAhead() {
  // The finished build stays in m_layoutBuild until showUI takes it; only the per-frame call ends
  // here.
  if (m_layoutBuild == nullptr || m_layoutBuild->step(kLayoutEntriesPerFrame)) unschedule(kLayoutBuildKey);
}

void GameoverNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  // Both handlers capture this, so onExit has to remove them again under the same names.
  centre.addObserver(this, [this](void* object) { updateWinCount(object); }, table_events::kFreshPacketCount);
  centre.addObserver(this, [this](void* object) { updateBeanNumber(object); }, table_events::kUpdateGameoverBean);
}

void GameoverNode::onExit() {
  if (gameOverAdAllowed(UserData::getInstance()->adAllowances)) xCloseBanner();
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  centre.removeObserver(this, table_events::kFreshPacketCount);
  centre.removeObserver(this, table_events::kUpdateGameoverBean);
  DialogRoot::onExit();
}

void GameoverNode::showUI() {
  initDialog(kDialogId, false, 0, eng::Color4B(0, 0, 0, kMaskAlpha));
  // The per-frame build has to stop before its result is taken and the build object is dropped.
  unschedule(kLayoutBuildKey);
  eng::Node* built = m_layoutBuild == nullptr ? nullptr : m_layoutBuild->take();
  m_layoutBuild.reset();
  m_root = built != nullptr ? addDialogLayout(*this, built) : loadDialogLayout(*this, kLayout);
  // Leaving here means the win is not counted and no game-over notification goes out.
  if (m_root == nullptr) return;
  UserData* user = UserData::getInstance();
  int wins = getDataFromLocal(kLocalWinCountToday, 0);
  // The stored count stops at five: a win at 4 writes 5, a further win leaves 5. The local copy is
  // raised along with it, because the shake below depends on it.
  if (m_bWin && wins < kWinsForPacket) {
    setDataToLocal(kLocalWinCountToday, ++wins);
    eng::NotificationCenter::getInstance().postNotification(table_events::kFreshPacketCount);
  }
  // Runs before the labels are filled: on a loss it swaps their digit picture while keeping the
  // old text, which the lines below then replace.
  showAnimations();
  if (auto* head = child<eng::ui::ImageView>(m_root, "head")) head->loadTexture(headPicturePath(user->sex, user->headIndex));
  setAtlas(m_root, "AtlasLabel_ticket", std::to_string(user->tickets));
  setAtlas(m_root, "AtlasLabel_coin", std::to_string(user->beans));
  // Added in 64 bits so that two large counts cannot overflow. The rate is cut off, not rounded: 7
  // wins and 4 losses give 700 / 11 = 63, and no games at all give "0".
  const int64_t played = static_cast<int64_t>(user->winCount) + user->loseCount;
  setAtlas(m_root, "AtlasLabel_winRate", played > 0 ? std::to_string(user->winCount * 100LL / played) : "0");
  setShown(m_root, "vip", g_vipLevel >= 1);
  if (g_vipLevel >= 1) setAtlas(m_root, "vip/AtlasLabel_vip", std::to_string(g_vipLevel));
  // Builds the touch handler for the buttons that close the panel. A null playAgain only closes;
  // otherwise the event is posted after closing, which is why the panel must outlive closeDialog.
  auto closeAnd = [this](const char* playAgain, void* object) {
    return [this, playAgain, object](eng::Ref* sender, eng::ui::TouchEventType type) {
      if (type != eng::ui::TouchEventType::ENDED) return;
      // Alive until the frame ends: its widget is still being called.
      retain();
      autorelease();
      closeDialog(sender, type);
      if (playAgain != nullptr) eng::NotificationCenter::getInstance().postNotification(playAgain, object);
    };
  };
  bindTouch(m_root, "backBtn", closeAnd(nullptr, nullptr));
  bindTouch(m_root, "jixuBtn", closeAnd(kEventPlayAgain, nullptr));
  // Posts the same event as "jixuBtn"; only the object, here the number 1 instead of null, tells
  // the two apart.
  bindTouch(m_root, "mingPaiBtn", closeAnd(kEventPlayAgain, sceneMsgIntData(1)));
  bindTouch(m_root, "scoreBtn", [](eng::Ref*, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::ENDED) eng::NotificationCenter::getInstance().postNotification(table_events::kShowScore);
  });
  setShown(m_root, "ticketBg", m_exchangeExt >= 1);
  if (m_exchangeExt >= 1) setAtlas(m_root, "ticketBg/AtlasLabel_addTicket", std::to_string(m_exchangeExt));
  setShown(m_root, "Node_4", m_playerNum == kMaxRows);
  // Capped at the number of rows the layout is addressed by; three players fill rows 0 to 2, that
  // is Node_1 to Node_3.
  const int rows = std::min(static_cast<int>(m_playerNum), kMaxRows);
  for (int row = 0; row < rows; ++row) fillRow(row);
  // The advertisement reads the player's own row.
  const int ownFlag = at(m_playerFlags, m_selfRow);
  // Flags 2 and 3 are the ones that show "tip" in a row; with either on the player's own row the
  // advertisement is not requested.
  if (ownFlag != 2 && ownFlag != 3 && gameOverAdAllowed(user->adAllowances)) xGetNativeAd(kAdGameOver);
  bindTouch(m_root, "packetBtn", [](eng::Ref*, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::ENDED) DialogLoader::addPacketNode();
  });
  if (wins > kWinsForPacket - 1) shakePacketButton(eng::ui::findChild(m_root, "packetBtn"));
  // Listeners get this panel after a win and null after a loss, so they must accept null.
  eng::NotificationCenter::getInstance().postNotification(table_events::kGameOver, m_bWin ? this : nullptr);
  updateWinCount(nullptr);
  offerAfterGame();
}

void GameoverNode::showAnimations() {
  const bool won = m_bWin;
  // The two tables differ in length, so they are copied into vectors to give both branches one
  // type.
  for (const Flourish& f : won ? std::vector<Flourish>(std::begin(kWinFlourish), std::end(kWinFlourish))
                               : std::vector<Flourish>(std::begin(kLoseFlourish), std::end(kLoseFlourish))) {
    eng::Node* parent = f.node == nullptr ? m_root : eng::ui::findChild(m_root, f.node);
    // A missing parent drops just this animation; the others still play.
    if (parent == nullptr) continue;
    setSkeletonImage(parent, f.at, std::string(kFolder) + f.folder, f.name, f.times, kNewAnimation, 1.f, 1.f);
  }
  if (won) return;
  for (const char* path : {"AtlasLabel_ticket", "AtlasLabel_coin", "AtlasLabel_winRate", "vip/AtlasLabel_vip"}) {
    if (auto* label = child<eng::ui::TextAtlas>(m_root, path)) {
      // The start character "." lies two codes before "0", so the picture's cells have to begin
      // with two glyphs ahead of the digits.
      label->setProperty(label->getString(), kLoseDigits, kLoseCellWidth, kLoseCellHeight, kLoseStartChar);
    }
  }
  if (auto* vip = child<eng::ui::ImageView>(m_root, "vip")) vip->loadTexture(kLoseVip);
}

void GameoverNode::fillRow(int row) {
  eng::Node* line = eng::ui::findChild(m_root, "Node_" + std::to_string(row + 1));
  if (line == nullptr) return;
  // All marks are hidden first, so the switch at the end only has to show those the flag calls
  // for.
  for (const char* mark : {"tip", "tip_1", "lord", "fengdingTip"}) setShown(line, mark, false);
  if (auto* cap = child<eng::ui::Widget>(line, "tip_1")) {
    cap->setTag(row);
    cap->addTouchEventListener([line](eng::Ref*, eng::ui::TouchEventType type) {
      if (type != eng::ui::TouchEventType::ENDED) return;
      eng::Node* tip = eng::ui::findChild(line, "fengdingTip");
      if (tip == nullptr) return;
      tip->setVisible(true);
      // Cancels the hide still pending from an earlier tap; otherwise it would cut the new two
      // seconds short.
      tip->stopAllActions();
      tip->runAction(eng::Sequence::create(eng::DelayTime::create(kFengDingSeconds), eng::Hide::create()));
    });
  }
  const int flag = at(m_playerFlags, row);
  // With m_doubleTimes at 12 the landlord's row reads 24 among three players and 36 among four,
  // and the other rows read 12. The product is taken in 64 bits.
  const int factor = isLandlordFlag(flag) ? (m_playerNum == kMaxRows ? kLandlordFactor4 : kLandlordFactor3) : 1;
  setText(line, "Text_2", std::to_string(static_cast<int64_t>(m_doubleTimes) * factor));
  const int extra = at(m_vipExtBeans, row);
  const int change = at(m_beanIncreases, row);
  if (extra < 1) {
    setShown(line, "sendBtn", false);
    setShown(line, "sendBg", false);
  } else {
    setAtlas(line, "sendBg/AtlasLabel_coin", std::to_string(extra));
    setAtlas(line, "sendBg/AtlasLabel_percent", std::to_string(vipExtraPercent(extra, change)));
    setShown(line, "sendBtn", true);
    bindTouch(line, "sendBtn", [line](eng::Ref*, eng::ui::TouchEventType type) {
      if (type != eng::ui::TouchEventType::ENDED) return;
      if (eng::Node* bubble = eng::ui::findChild(line, "sendBg")) bubble->setVisible(!bubble->isVisible());
    });
    // Only the player's own bubble starts open.
    setShown(line, "sendBg", row == m_selfRow);
  }
  setText(line, "Text_1", at(m_nickNames, row));
  // Widened before negating, since the lowest int has no positive counterpart. A change of -350
  // becomes "-" followed by "350".
  const int64_t shown = change > 0 ? change : -static_cast<int64_t>(change);
  setText(line, "Text_3", (change > 0 ? "+" : "-") + std::to_string(shown));
  // 2 and 3 show "tip", 4 and 5 show "tip_1", and the odd values add "lord". Any other flag,
  // including the 0 that at() returns for a missing entry, leaves the row unmarked.
  switch (flag) {
    case 1: setShown(line, "lord", true); break;
    case 2: setShown(line, "tip", true); break;
    case 3:
      setShown(line, "lord", true);
      setShown(line, "tip", true);
      break;
    case 4: setShown(line, "tip_1", true); break;
    case 5:
      setShown(line, "lord", true);
      setShown(line, "tip_1", true);
      break;
    default: break;
  }
}

void GameoverNode::offerAfterGame() {
  const UserData* user = UserData::getInstance();
  if (!RoomData::getInstance()->isSmallRoom(user->roomId)) return;
  // Both offers draw on the same pool, so neither is made once it has no views left.
  if (adPoolViews(0, user->adAllowances2, AdPool::kGameOver) <= 0) return;
  if (m_selfRow < 0) return;
  // The offers read the player's own row.
  const int change = at(m_beanIncreases, m_selfRow);
  if (m_bWin) {
    // A win of 1 to 2999 beans is offered for doubling about every second time.
    if (change >= 1 && change <= kDoubleWinMax && eng::random::next() % kDoubleWinChance == 0) {
      DialogLoader::addDoubleWinNode(change);
    }
  } else if (user->beans > kWinBackMinBeans - 1 && change >= kWinBackMinLoss && change <= -1 &&
             eng::random::next() % kWinBackChance == 0) {
    // The dialog is given the loss as a positive number: a change of -450 is passed as 450.
    DialogLoader::addFreeCoinForGameOverNode(-change);
  }
}

// Serves both as the notification handler and as a direct call from showUI. The count is re-read
// from local storage each time, so whoever changes it must store it before posting.
void GameoverNode::updateWinCount(void*) {
  eng::Node* button = m_root == nullptr ? nullptr : eng::ui::findChild(m_root, "packetBtn");
  if (button == nullptr) return;
  if (adPoolViews(0, UserData::getInstance()->adAllowances2, AdPool::kPacket) <= 0) {
    button->setVisible(false);
    return;
  }
  button->setVisible(true);
  const int wins = getDataFromLocal(kLocalWinCountToday, 0);
  if (auto* count = child<eng::ui::TextAtlas>(button, "AtlasLabel_1")) {
    count->setString(std::to_string(wins));
    // The labels go on top at 10, "progressBg" below them at 9 and the progress timer lowest at 8.
    count->setLocalZOrder(kLabelZ);
  }
  if (eng::Node* total = eng::ui::findChild(button, "AtlasLabel_2")) total->setLocalZOrder(kLabelZ);
  if (eng::Node* ring = eng::ui::findChild(button, "progressBg")) ring->setLocalZOrder(kProgressBgZ);
  // Found again by name, so repeated refreshes reuse one timer instead of stacking new ones.
  auto* progress = dynamic_cast<eng::ProgressTimer*>(button->getChildByName(kProgressName));
  if (progress == nullptr) {
    progress = eng::ProgressTimer::create(eng::Sprite::create(kProgressPicture));
    if (progress == nullptr) return;
    progress->setName(kProgressName);
    progress->setPosition(kProgressAt);
    progress->setScale(kProgressScale);
    button->addChild(progress, kProgressZ);
  }
  // Integer arithmetic: 3 wins give 300 / 5 = 60 percent.
  progress->setPercentage(static_cast<float>(wins * 100 / kWinsForPacket));
}

void GameoverNode::updateBeanNumber(void*) {
  if (m_root != nullptr) setAtlas(m_root, "AtlasLabel_coin", std::to_string(UserData::getInstance()->beans));
}
