/*
 * Shows a week of gifts and sends the claims for them. Entering the scene requests the week's
 * data; the "s103" answer fills the day list and the collected flags, and updateUI draws them. A
 * claim leaves either from the get button or, for an earlier day, once the advertisement's
 * notification arrives, and each one adds an entry to a queue that the "s104" answers consume in
 * order. A successful claim marks no day here: it requests the data again, and the new "s103"
 * answer redraws the week.
 */
#include "app/state/AdKinds.h"
#include "net/proto/RecordKeys.h"
#include "rewards/NewPlayerNode.h"

#include <string>

#include "app/frame/MusicController.h"
#include "app/java/JavaCalls.h"
#include "app/state/AppGlobals.h"
#include "app/state/LocalStore.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/TimeHelpers.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/Toast.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "net/proto/IDataX.h"
#include "net/proto/RecordReader.h"
#include "rewards/RewardEvents.h"
#include "rewards/RewardWidgets.h"

namespace {
constexpr const char* kLayout = "newPlayerNode.csb";
constexpr int kNewPlayer = 1;
// Added to the player kind when a day is claimed through an advertisement, so kind 1 is sent as 3.
constexpr int kAdKindOffset = 2;
constexpr float kIconYWithoutAd = -3.f;
// Decimal places of the collected value a 32-bit integer holds.
constexpr int kDigitPlaces = 10;

// Passes a null root through as a null result, so lookups can be chained without a check at each
// step.
eng::Node* child(eng::Node* root, const std::string& path) {
  return root != nullptr ? eng::ui::findChild(root, path) : nullptr;
}
void show(eng::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}
}  // namespace

NewPlayerNode* NewPlayerNode::create() { return eng::createWithInit<NewPlayerNode>(); }

// The flag is not used here; the loader entry that opens the dialog has already decided by it
// whether to open at all.
void NewPlayerNode::initViews(bool) {
  initDialog(kDialogId, true, kDialogSlideIn, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  m_layout = eng::ui::LayoutLoader::load(kLayout);
  if (m_layout == nullptr) return;
  m_layout->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  m_layout->setPosition(g_winSize.width / 2, g_winSize.height / 2);
  getRootNode()->addChild(m_layout);
  bindTouch(m_layout, "getBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchGetBtn(s, t); });
  bindTouch(m_layout, "closeBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  const UserData* user = UserData::getInstance();
  const char* look = user->newPlayerKind == kNewPlayer ? "1" : "2";
  if (auto* title = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "title")) {
    title->loadTexture(std::string("hallScene/newPlayerNode/title_") + look + ".png");
  }
  if (auto* content = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "content")) {
    content->loadTexture(std::string("hallScene/newPlayerNode/content_") + look + ".png");
  }
  if (auto* left = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_1")) {
    // The label is a zero followed by the days left: on day 3 it reads "04".
    left->setString("0" + std::to_string(kDays - user->newPlayerDay));
  }
  if (auto* hours = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_2")) {
    hours->setString(getHourByTime());
  }
}

// Days count from 1 while the flags are indexed from 0. The lower bound is tested before the cast,
// since a day of 0 or less would otherwise turn into a huge index. A day outside the list counts
// as not collected.
bool NewPlayerNode::collected(int day) const {
  return day >= 1 && static_cast<size_t>(day) <= m_collected.size() && m_collected[static_cast<size_t>(day - 1)];
}

// Redraws the days from m_days and m_collected, which hold nothing until the first "s103" answer.
void NewPlayerNode::updateUI() {
  if (m_layout == nullptr) return;
  const int today = UserData::getInstance()->newPlayerDay;
  for (int n = 1; n <= kDays; ++n) {
    eng::Node* day = child(m_layout, "dayNode_" + std::to_string(n));
    // A day without an entry keeps what the layout shows.
    if (day == nullptr || static_cast<size_t>(n) > m_days.size()) continue;
    const DailyAwardItem& item = m_days[static_cast<size_t>(n - 1)];
    auto* icon = eng::ui::findChildAs<eng::ui::ImageView>(day, "icon");
    setPropIcon(icon, item.propId, item.count, 1);
    setTextAlts(eng::ui::findChildAs<eng::ui::TextAtlas>(day, "AtlasLabel"), item.propId, item.count,
                eng::ui::findChildAs<eng::ui::ImageView>(day, "yongjiu"));
    setPropName(dynamic_cast<eng::Sprite*>(child(day, "propName")), item.propId);
    eng::ui::Widget* ad =
        bindTouch(day, "adBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchAdBtn(s, t); });
    if (ad != nullptr) {
      // The tag carries the day number to onTouchAdBtn, which has no other way to tell which day
      // was tapped.
      ad->setTag(n);
      ad->setVisible(false);
      placeButtonGlow(ad);
    }
    eng::ui::Widget* watch =
        bindTouch(day, "watchBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchWatchBtn(s, t); });
    if (watch != nullptr) {
      // Here the tag is the prop id, not the day: onTouchWatchBtn passes it straight to the theme
      // preview.
      watch->setTag(item.propId);
      watch->setVisible(isThemePropById(kThemeKindTheme, item.propId));
    }
    const bool got = collected(n);
    show(child(day, "haveGet"), got);
    // The button was hidden above, so it shows only for a day that is past and not collected,
    // never for today or a later day.
    if (!got && n < today) show(ad, true);
    show(child(day, "select"), n == today);
    if (icon != nullptr && (ad == nullptr || !ad->isVisible())) icon->setPositionY(kIconYWithoutAd);
  }
  // A current day outside the week has nothing to claim.
  const bool claimable = today >= 1 && today <= kDays && !collected(today);
  show(child(m_layout, "getBtn"), claimable);
  show(child(m_layout, "haveGet"), !claimable);
}

void NewPlayerNode::onReceiveDailyAwardData(void* object) {
  IDataX* record = commandRecord(object, "s103");
  if (record == nullptr) return;
  int32_t digits = 0;
  record->GetInt(record_keys::kSignFlags, digits);
  // Both lists are emptied first, so a shorter answer leaves no days over from the one before.
  m_days.clear();
  m_collected.clear();
  // Entry i is the array's element i: one that is not a record leaves an
  // empty day, so later days keep their own digits.
  record_reader::forEachElementAt(*record, record_keys::kList, [&](int place, const IDataX& e) {
    if (static_cast<size_t>(place) >= m_days.size()) {
      // The two lists grow together; updateUI and collected rely on the same index meaning the
      // same day in both.
      m_days.resize(static_cast<size_t>(place) + 1);
      m_collected.resize(static_cast<size_t>(place) + 1, false);
    }
    DailyAwardItem& item = m_days[static_cast<size_t>(place)];
    record_reader::readText(e, record_keys::kItemText, item.text);
    e.GetInt(record_keys::kAwardPropId, item.propId);
    e.GetInt(record_keys::kCount, item.count);
    // Digit i of the collected value; past ten digits nothing is collected.
    int digit = digits;
    for (int i = 0; i < place && digit != 0; ++i) digit /= 10;
    m_collected[static_cast<size_t>(place)] = place < kDigitPlaces && digit % 10 == 1;
  });
  updateUI();
}

void NewPlayerNode::onReceiveDailyRewardResult(void* object) {
  IDataX* record = commandRecord(object, "s104");
  if (record == nullptr) return;
  // Starts as a failure, as only 0 means success.
  int32_t result = -1;
  record->GetInt(record_keys::kResult, result);
  // An answer that matches no claim is shown and stores nothing.
  const bool getClaim = !m_pendingClaims.empty() && m_pendingClaims.front();
  // The entry is taken off before the result is examined, so a refused claim uses up its place
  // too. Otherwise the next answer would be matched with the wrong claim.
  if (!m_pendingClaims.empty()) m_pendingClaims.pop_front();
  if (result != 0) {
    showToast(kClaimFailedToast, kRewardToastSeconds);
    return;
  }
  // Only a get-button claim that succeeded keeps the automatic opening off
  // for the rest of the day.
  if (getClaim) {
    // The loader entry compares this date with today's before an automatic opening. The copy in
    // the local store is written along with the global.
    g_haveGetNewPlayer = getTheDate();
    setDataToLocal(kLocalOldNewDay, g_haveGetNewPlayer);
  }
  SocketSend::instance().getNewPlayerData(g_game_id, UserData::getInstance()->newPlayerKind);
}

void NewPlayerNode::onFreshNewPlayer(void*) {
  // No advertisement day chosen yet: nothing to claim.
  if (m_adDay == 0) return;
  const UserData* user = UserData::getInstance();
  // Queued as an advertisement claim before the request goes out, so the entry is already there
  // when the answer comes.
  m_pendingClaims.push_back(false);
  SocketSend::instance().getNewPlayerAward(g_game_id, user->newPlayerKind + kAdKindOffset, m_adDay);
}

void NewPlayerNode::onTouchGetBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  const UserData* user = UserData::getInstance();
  // True marks a get-button claim, the only kind whose success records today's date.
  m_pendingClaims.push_back(true);
  SocketSend::instance().getNewPlayerAward(g_game_id, user->newPlayerKind, user->newPlayerDay);
}

void NewPlayerNode::onTouchAdBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button == nullptr) return;
  // The notification handler ignores its argument, so the day has to be remembered here before the
  // advertisement is requested. Tapping another day's button replaces it.
  m_adDay = button->getTag();
  xGetNativeAd(kAdNewPlayerDouble);
}

void NewPlayerNode::onTouchWatchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  if (auto* button = dynamic_cast<eng::Node*>(sender)) DialogLoader::addThemeShowNode(button->getTag());
}

void NewPlayerNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  // The observers are registered before the request below, so its answer finds them in place.
  centre.addObserver(this, [this](void* o) { onFreshNewPlayer(o); }, kEventFreshNewPlayer);
  centre.addObserver(this, [this](void* o) { onReceiveDailyAwardData(o); }, "s103");
  centre.addObserver(this, [this](void* o) { onReceiveDailyRewardResult(o); }, "s104");
  SocketSend::instance().getNewPlayerData(g_game_id, UserData::getInstance()->newPlayerKind);
}

void NewPlayerNode::onExit() {
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  for (const char* name : {kEventFreshNewPlayer, "s103", "s104"}) centre.removeObserver(this, name);
  DialogRoot::onExit();
}
