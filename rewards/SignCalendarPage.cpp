/*
 * Draws the sign-in calendar held in m_calendar onto a layout loaded by the owner, and turns taps
 * on it into server requests or advertisements. bind must come first, since the other methods look
 * up their nodes through m_layout; load then fills the calendar and updateUI redraws the screen
 * from it. Claim taps change nothing on screen by themselves: the "s102" and "s109" answers update
 * the shared isGetToday flag or the calendar, and then call updateUI. Days are 1-based in requests
 * and node names, while calendar entries and button tags are 0-based.
 */
#include "app/state/AdKinds.h"
#include "net/proto/RecordKeys.h"
#include "rewards/SignCalendarPage.h"

#include <string>

#include "app/state/AppGlobals.h"
#include "app/java/JavaCalls.h"
#include "app/frame/MusicController.h"
#include "app/state/PropHelpers.h"
#include "net/link/SceneMessages.h"
#include "app/state/SkeletonHelper.h"
#include "app/ui/Toast.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "screens/HallEvents.h"
#include "net/DataXCmdObject.h"
#include "net/proto/IDataX.h"
#include "net/SocketSend.h"
#include "rewards/RewardEvents.h"
#include "rewards/RewardWidgets.h"

namespace {
constexpr int kClaimToday = 1;
constexpr int kClaimPacketFirst = 4;
// Packet claims reuse the daily claim request with numbers that rise with the packet's index:
// index 0 sends 4 and 8, index 2 sends 6 and 10.
constexpr int kPacketDayFirst = 8;
constexpr int kResultTaken = 1;
// Entries 0 to 5 are the single rewards of days 1 to 6; the three rewards of day 7 follow at 6, 7
// and 8.
constexpr int kDay7First = 6;
// Calendar entries behind each packet's tip. The tap handler relies on entry giving null for -1,
// which leaves that prop at 0 and so out of the text.
constexpr int kPacketEntries[SignCalendar::kPackets][3] = {{9, 10, -1}, {11, 12, -1}, {13, 14, 15}};
constexpr float kTipSeconds = 3.f;
// In ASCII these two characters come right after '9', so in an atlas that starts at '/' they pick
// the two cells behind the digits. An amount of 7 becomes "7:;".
constexpr const char* kUnitGlyphs = ":;";

// Accepts a null root, and show accepts a null node, so a layout that lacks a part just goes
// without it.
eng::Node* child(eng::Node* root, const std::string& path) {
  return root != nullptr ? eng::ui::findChild(root, path) : nullptr;
}
void show(eng::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}
// The value starts at the fallback, so a field that GetInt leaves unwritten reads as the fallback.
// The record itself is not tested here; callers check it for null first.
int readResult(IDataX* record, short key, int fallback) {
  int32_t value = fallback;
  record->GetInt(static_cast<unsigned short>(key), value);
  return value;
}
bool isDefaultDressUp(int p) { return p == 5000 || p == 5200 || p == 5400 || p == 5600 || p == 5800; }
void setUnitAtlas(eng::ui::TextAtlas* label, int amount, const char* picture) {
  label->setProperty(std::to_string(amount) + kUnitGlyphs, picture, 21, 34, "/");
}
}  // namespace

// The button callbacks capture this page, so it must outlive the buttons of the layout. m_layout
// is a plain pointer and the page never releases it.
void SignCalendarPage::bind(eng::Node* layout, std::function<void()> quickStart) {
  m_layout = layout;
  m_quickStart = std::move(quickStart);
  if (m_layout == nullptr) return;
  setSkeletonImage(child(m_layout, "bg"), eng::Vec2(770, 317), "hallScene/signNode/signAnimation/", "signAnimation", -1,
                   "newAnimation", 1.f, 1.f);
  bindTouch(m_layout, "getBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onGetReward(s, t); });
  placeButtonGlow(bindTouch(m_layout, "adBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) {
    onGetReward_double(s, t);
  }));
  // Quick start stays hidden until showClaimedButtons puts it in place of the claim buttons.
  show(bindTouch(m_layout, "quickBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchStartGameBtn(s, t); }),
       false);
  if (auto* makeUp = bindTouch(m_layout, "buqianBtn",
                               [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBuQianBtn(s, t); })) {
    // This button stands for no particular day. Its tag lies outside the 0-based day tags set in
    // updateUI, which lets onTouchBuQianBtn tell the two kinds apart.
    makeUp->setTag(kMakeUpFirstTag);
    makeUp->setVisible(false);
  }
}

// Chooses between the amount label and the mark by prop id. Ids that match no branch leave both as
// they were, so a new id that needs a unit must be added here.
void SignCalendarPage::setTextAlts(eng::ui::TextAtlas* label, int p, int a, eng::ui::ImageView* mark) {
  if (label == nullptr) return;
  // Must be tested before the p > 5000 branch, which would also catch 5200, 5400, 5600 and 5800
  // and could show an amount for them.
  if (isDefaultDressUp(p)) {
    show(mark, true);
    label->setVisible(false);
  } else if (p == 0) {
    show(mark, false);
    label->setVisible(true);
    label->setString(std::to_string(a));
  } else if (p > 5000 || p == 1011) {
    // Prop 5003 with amount 7 shows "7:;", but with 10000 it shows the mark instead. Ids in the
    // permanent ranges show the mark whatever the amount, and 1011 is in neither group, so it
    // keeps its label.
    const bool timed = (p >= 5001 && p <= 5199) || (p >= 5201 && p <= 5399);
    const bool permanent = (p >= 5401 && p <= 5599) || (p >= 5601 && p <= 5799) || (p >= 5801 && p <= 5999);
    setUnitAtlas(label, a, "hallScene/bagNode/number_tian.png");
    const bool markShown = permanent || (timed && a > 9999);
    show(mark, markShown);
    label->setVisible(!markShown);
  } else if (p == 1013 || p == 1014) {
    show(mark, false);
    label->setVisible(true);
    setUnitAtlas(label, a, "hallScene/bagNode/number_ge.png");
  } else if (p == 1004 || p == 1005 || p == 3001) {
    show(mark, false);
    label->setVisible(true);
    setUnitAtlas(label, a, "hallScene/bagNode/number_zhang.png");
  }
}

// Redraws everything from m_calendar and isGetToday, and can be called repeatedly: each state it
// draws is set again or cleared first. An empty calendar leaves the layout untouched.
void SignCalendarPage::updateUI() {
  if (m_layout == nullptr || m_calendar.empty()) return;
  const int d = m_calendar.currentDay();
  const bool today = DialyAwardData::getInstance()->isGetToday;
  auto makeUp = [this](eng::ui::TouchEventType t, eng::Ref* s) { onTouchBuQianBtn(s, t); };
  for (int k = 1; k <= 6; ++k) {
    eng::Node* day = child(m_layout, "dayNode_" + std::to_string(k));
    if (day == nullptr) continue;
    if (const DailyAwardItem* item = m_calendar.entry(k - 1)) {
      setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(day, "icon"), item->propId, item->count, 0);
      if (auto* n = eng::ui::findChildAs<eng::ui::TextAtlas>(day, "AtlasLabel_number")) {
        n->setString(std::to_string(item->count));
      }
    }
    eng::ui::Widget* ad =
        bindTouch(day, "adBtn", [makeUp](eng::Ref* s, eng::ui::TouchEventType t) { makeUp(t, s); });
    if (ad != nullptr) {
      // The tag is the 0-based day that the make-up handler turns back into a day number. The
      // button starts hidden, and only a past day without its flag shows it again.
      ad->setTag(k - 1);
      ad->setVisible(false);
    }
    eng::Node* select = child(day, "select");
    eng::Node* got = child(day, "haveGet");
    // With day 3 current and only flag 0 set, day 1 shows its claimed mark, day 2 offers a make-up
    // with tag 1, day 3 is selected, and days 4 to 6 show neither mark.
    if (k < d) {
      show(select, false);
      show(got, m_calendar.flag(k - 1));
      // Exactly one of the claimed mark and the make-up button is shown for a past day.
      show(ad, !m_calendar.flag(k - 1));
    } else if (k == d) {
      show(select, true);
      show(got, today);
    } else {
      show(select, false);
      show(got, false);
    }
  }
  // Day 7 has three icons and its own label rules, so it is drawn apart from the loop. Its
  // selection goes away once today's reward is claimed, unlike that of days 1 to 6.
  if (eng::Node* day7 = child(m_layout, "dayNode_7")) {
    for (int r = 1; r <= 3; ++r) {
      const DailyAwardItem* item = m_calendar.entry(kDay7First + r - 1);
      if (item == nullptr) continue;
      const std::string n = std::to_string(r);
      setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(day7, "icon_" + n), item->propId, item->count, 0);
      setTextAlts(eng::ui::findChildAs<eng::ui::TextAtlas>(day7, "AtlasLabel_number_" + n), item->propId, item->count,
                  eng::ui::findChildAs<eng::ui::ImageView>(day7, "yongjiu_" + n));
    }
    eng::ui::Widget* ad = bindTouch(day7, "adBtn", [makeUp](eng::Ref* s, eng::ui::TouchEventType t) { makeUp(t, s); });
    if (ad != nullptr) {
      ad->setTag(SignCalendar::kDays - 1);
      ad->setVisible(false);
    }
    show(child(day7, "select"), d == SignCalendar::kDays && !today);
    show(child(day7, "haveGet"), d == SignCalendar::kDays && today);
  }
  for (int n = 1; n <= SignCalendar::kPackets; ++n) {
    auto* packet = dynamic_cast<eng::ui::Button*>(bindTouch(
        m_layout, "packetBtn_" + std::to_string(n),
        [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchPacketBtn(s, t); }));
    if (packet == nullptr) continue;
    packet->setTag(n - 1);
    // Undo the previous refresh first: a stopped wobble could leave the button tilted, and an old
    // circle animation would remain under the new one or on a packet already taken.
    packet->stopAllActions();
    packet->setRotation(0.f);
    if (packet->getChildByName(kSkeletonNodeName) != nullptr) packet->removeChildByName(kSkeletonNodeName);
    // Picture numbers run one ahead of the packets: packet 1 uses packet_2.png, or packetOn_2.png
    // once taken.
    const std::string m = std::to_string(n + 1);
    // Packet flags follow the day flags in the calendar, so packet 1 is read at index kDays.
    if (m_calendar.flag(SignCalendar::kDays - 1 + n)) {
      const std::string picture = "hallScene/taskNode/packetOn_" + m + ".png";
      packet->loadTextures(picture, picture, "");
      continue;
    }
    const std::string picture = "hallScene/taskNode/packet_" + m + ".png";
    packet->loadTextures(picture, picture, "");
    if (m_calendar.packetOpen(n - 1)) {
      runBoxWobble(packet);
      setSkeletonImage(packet, eng::Vec2(35, 30), "hallScene/taskNode/circleAnimation/", "circleAnimation", -1,
                       "newAnimation", 1.f, 1.f);
    }
  }
  if (auto* text = eng::ui::findChildAs<eng::ui::Text>(m_layout, "signDayBg/Text")) {
    text->setString(std::to_string(m_calendar.signedDays()));
  }
  if (auto* bar = eng::ui::findChildAs<eng::ui::LoadingBar>(m_layout, "loadingBar")) {
    // The cast comes before the division; in integers the result would be 0 until signedDays
    // reached kDays.
    bar->setPercent(static_cast<float>(m_calendar.signedDays()) / SignCalendar::kDays * 100.f);
  }
  // Goes one way only: while today is unclaimed, the buttons are left as they are and nothing here
  // brings the claim buttons back.
  if (today) showClaimedButtons(0.75f);
}

void SignCalendarPage::showClaimedButtons(float animationScale) {
  if (m_layout == nullptr) return;
  show(child(m_layout, "getBtn"), false);
  eng::Node* ad = child(m_layout, "adBtn");
  show(ad, false);
  eng::Node* quick = child(m_layout, "quickBtn");
  eng::Node* animation = child(m_layout, "quickBtn_animation");
  show(quick, true);
  // A missed day counts only once a calendar is loaded. Without one, quick start is still shown
  // but keeps its x from the layout.
  const bool makeUp = m_calendar.isHaveBuQian() && !m_calendar.empty();
  show(child(m_layout, "buqianBtn"), makeUp);
  if (!m_calendar.empty()) {
    // With a make-up button on screen, quick start takes the place of the hidden advertisement
    // button; otherwise it moves to kQuickX. Hiding a node does not change its position, so it can
    // still be read here.
    const float x = makeUp && ad != nullptr ? ad->getPositionX() : kQuickX;
    if (quick != nullptr) quick->setPositionX(x);
    if (animation != nullptr) animation->setPositionX(x);
  }
  setSkeletonImage(animation, eng::Vec2(0, 0), "hallScene/quickStartAnimation/", "quickStartAnimation", -1,
                   "newAnimation", animationScale, animationScale);
}

// packet is 1-based, to match the tipBg_ nodes. A prop3 of 0 means two rewards, and the text then
// ends after the second.
void SignCalendarPage::updateAwardTip(int packet, int prop1, int count1, int prop2, int count2, int prop3,
                                      int count3) {
  eng::Node* tip = child(m_layout, "tipBg_" + std::to_string(packet));
  if (tip == nullptr) return;
  std::string text = getPropName(prop1, count1) + "+" + getPropName(prop2, count2);
  if (prop3 != 0) text += "+" + getPropName(prop3, count3);
  if (auto* t = eng::ui::findChildAs<eng::ui::Text>(tip, "Text_1")) t->setString(text);
  tip->runAction(eng::Sequence::create(eng::Show::create(), eng::DelayTime::create(kTipSeconds), eng::Hide::create(),
                                       nullptr));
}

void SignCalendarPage::onGetReward(eng::Ref*, eng::ui::TouchEventType type) {
  // A press reports several touch events; acting on ENDED alone sends one request for each
  // finished tap.
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  SocketSend::instance().getNewDailyAwardData(g_game_id, kClaimToday, m_calendar.currentDay());
}

void SignCalendarPage::onGetReward_double(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  // Sends no claim to the server from here; the tap only asks for the advertisement.
  xGetNativeAd(kAdSignDouble);
}

void SignCalendarPage::onTouchBuQianBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button == nullptr) return;
  const int tag = button->getTag();
  // Stored before the advertisement is requested, because xGetNativeAd is given only the kind and
  // not the day. Tag 1 becomes day 2; the general button takes the first day that can be made up.
  g_buQianTheDay = tag == kMakeUpFirstTag ? m_calendar.getFirstBuQian() + 1 : tag + 1;
  xGetNativeAd(kAdSignMakeUp);
}

void SignCalendarPage::onTouchPacketBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button == nullptr) return;
  const int t = button->getTag();
  // The tag indexes kPacketEntries below, so a value outside the table must stop here.
  if (t < 0 || t >= SignCalendar::kPackets) return;
  switch (m_calendar.packetTap(t)) {
    case SignCalendar::PacketTap::kTaken: showToast(kAlreadyClaimedToast, kRewardToastSeconds); break;
    case SignCalendar::PacketTap::kTip: {
      int props[3] = {0, 0, 0};
      int counts[3] = {0, 0, 0};
      for (int k = 0; k < 3; ++k) {
        const DailyAwardItem* item = m_calendar.entry(kPacketEntries[t][k]);
        if (item == nullptr) continue;
        props[k] = item->propId;
        counts[k] = item->count;
      }
      updateAwardTip(t + 1, props[0], counts[0], props[1], counts[1], props[2], counts[2]);
      break;
    }
    case SignCalendar::PacketTap::kClaim:
      // The packet is not marked as taken yet; that waits for applyClaim when "s109" arrives.
      SocketSend::instance().getNewDailyAwardData(g_game_id, kClaimPacketFirst + t, kPacketDayFirst + t);
      break;
    case SignCalendar::PacketTap::kEarlierFirst:
      showToast(kClaimEarlierFirstToast, kRewardToastSeconds);
      break;
  }
}

void SignCalendarPage::onTouchStartGameBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // Calling an empty std::function would throw, and an owner may pass none.
  if (m_quickStart) m_quickStart();
  eng::NotificationCenter::getInstance().postNotification(kEventQuickStartGame,
                                                          sceneMsgIntData(kQuickStartHallLocation));
}

bool SignCalendarPage::resultOk(int result) {
  if (result == 0) return true;
  // Result 1 also sets the shared flag, so the next updateUI draws today as claimed. The return is
  // still false, so the calling handler does not refresh.
  if (result == kResultTaken) {
    showToast("登录奖励已经领取", kRewardToastSeconds);
    DialyAwardData::getInstance()->isGetToday = true;
  } else {
    showToast(kClaimFailedToast, kRewardToastSeconds);
  }
  return false;
}

void SignCalendarPage::onReceiveDailyRewardResult(void* object, const std::function<void()>& beforeRefresh) {
  IDataX* record = commandRecord(object, "s102");
  // A missing result reads as -1 and ends in the failure toast, while a missing record ends
  // silently.
  if (record == nullptr || !resultOk(readResult(record, record_keys::kResult, -1))) return;
  // Set before updateUI, which reads it for today's mark and for the switch to quick start.
  DialyAwardData::getInstance()->isGetToday = true;
  if (beforeRefresh) beforeRefresh();
  updateUI();
}

void SignCalendarPage::onReceiveDailyRewardResult_1(void* object) {
  IDataX* record = commandRecord(object, "s109");
  if (record == nullptr || !resultOk(readResult(record, record_keys::kResult, -1))) return;
  // Redraws only when applyClaim reports true for the index; otherwise the screen stays as it was.
  if (m_calendar.applyClaim(readResult(record, record_keys::kIndex, 0))) updateUI();
}
