/*
 * Runs the settings dialog: tab panels, three stored switches, feedback, dialling, version taps
 * and the change of account. bind gives a widget its tag and sends its touches to onTouchBtn,
 * which picks the action by that tag. The flags music_, effect_ and vibrate_ are loaded in
 * initViews; a change is stored first and then drawn by updateButtonStatus. switchAccount clears
 * the shared account state before it brings in a login scene, and the order of its steps matters.
 */
#include "hall/SettingsLayer.h"

#include <string>

#include "app/state/AppGlobals.h"
#include "app/java/JavaCalls.h"
#include "app/state/DialyAwardData.h"
#include "app/frame/MusicController.h"
#include "app/java/PayOrderGuard.h"
#include "app/frame/SceneManagerNode.h"
#include "app/state/TimeHelpers.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "engine/AudioEngine.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "screens/DialogLayout.h"
#include "screens/ProfileChanges.h"
#include "net/GameNetBean.h"
#include "net/SocketSend.h"

#ifndef DDZ_SERVICE_PHONE
// The empty default lets a build without a number compile; the dial button then writes a log line
// and does not dial.
#define DDZ_SERVICE_PHONE ""
#endif

namespace {

constexpr const char* kLayout = "setNode.csb";
constexpr float kToastSeconds = 1.5f;
constexpr int kVibrateMs = 500;
constexpr const char* kEmptyFeedbackToast = "不能提交空白的信息";
constexpr const char* kFeedbackThanksToast = "感谢您的反馈,我们会认真考虑您的建议";
constexpr const char* kVersionToast = "gamever:1";
constexpr const char* kFeedbackJoin = "##";
constexpr const char* kServicePhone = DDZ_SERVICE_PHONE;
constexpr int kPayModeNoPhone = 4;

// Panel i belongs to row i of kTabButtons. showTab uses one index for both and compares it with
// kTagSettingsTab and kTagServiceTab, so the order here, the tags and the numbers in onTouchBtn
// have to agree.
constexpr const char* kPanels[SettingsLayer::kTabCount] = {"Node_1", "Node_2", "Node_3", "Node_4"};
struct TabButton {
  const char* name;
  int tag;
  const char* shown;
  const char* other;
};
constexpr TabButton kTabButtons[SettingsLayer::kTabCount] = {
    {"setBtn", SettingsLayer::kTagSettingsTab, "hallScene/setNode/setBtn.png", "hallScene/setNode/setBtn_1.png"},
    {"serviceBtn", SettingsLayer::kTagServiceTab, "hallScene/setNode/serviceBtn.png",
     "hallScene/setNode/serviceBtn_1.png"},
    {"suggestBtn", SettingsLayer::kTagSuggestTab, "hallScene/setNode/suggestBtn.png",
     "hallScene/setNode/suggestBtn_1.png"},
    {"noPhoneBtn", SettingsLayer::kTagNoPhoneTab, "hallScene/setNode/noPhoneBtn.png",
     "hallScene/setNode/noPhoneBtn_1.png"},
};

constexpr const char* kSwitchOn = "hallScene/setNode/onBtn.png";
constexpr const char* kSwitchOff = "hallScene/setNode/offBtn.png";
struct SwitchPicture {
  const char* name;
  float onX;
  float offX;
};
// The rows follow the order of the array in updateButtonStatus: music, effect, vibrate. The
// picture moves as well as changes: the first one sits at x 143 when on and at 229 when off.
constexpr SwitchPicture kSwitches[] = {
    {"Node_1/bg/switchBtn_1", 143.f, 229.f},
    {"Node_1/bg/switchBtn_2", 143.f, 229.f},
    {"Node_1/bg/switchBtn_3", 583.f, 669.f},
};

struct Control {
  const char* path;
  int tag;
};
// initViews binds these rows in one loop; a new control needs a row here and a case in onTouchBtn.
constexpr Control kControls[] = {
    {"Node_1/bg/Button_1", SettingsLayer::kTagMusic},
    {"Node_1/bg/Button_2", SettingsLayer::kTagEffect},
    {"Node_1/bg/Button_3", SettingsLayer::kTagVibrate},
    {"Node_1/bg/switchoverBtn", SettingsLayer::kTagSwitchAccount},
    {"Node_2/contactBg/Button_1", SettingsLayer::kTagServicePage0},
    {"Node_2/contactBg/Button_2", SettingsLayer::kTagServicePage1},
    {"Node_2/Node_1/phoneBtn", SettingsLayer::kTagDial},
    {"Node_3/submitBtn", SettingsLayer::kTagFeedback},
};

// What the old account owned, its calendar, its task counts, its
// unanswered orders and profile changes: none of it holds for the next
// account, with or without a network to tell it so.
void forgetAccount() {
  UserPropData::getInstance()->props.clear();
  DialyAwardData::getInstance()->clear();
  UserData* user = UserData::getInstance();
  user->dailyTaskRewards = UserData::kTaskRewardsUnknown;
  user->systemTaskRewards = UserData::kTaskRewardsUnknown;
  PayOrderGuard::getInstance()->reset();
  SocketSend::instance().forgetOrders();
  ProfileChanges::getInstance().clear();
}

// A switch that was never stored reads as on.
bool storedSwitch(const char* key) { return eng::UserDefault::getInstance()->getBoolForKey(key, true); }

void setPicture(eng::Node* node, const char* picture) {
  // The cast gives null for a null node and for one that is not a button, so callers may pass a
  // lookup result unchecked. Both button states get the same picture.
  if (auto* button = dynamic_cast<eng::ui::Button*>(node)) button->loadTextures(picture, picture);
}

std::string fieldText(eng::Node* layout, const char* path) {
  auto* field = eng::ui::findChildAs<eng::ui::TextField>(layout, path);
  // A field absent from the layout reads as empty, which sendFeedback treats like a field left
  // blank.
  return field != nullptr ? field->getString() : std::string();
}

}  // namespace

SettingsLayer* SettingsLayer::create() { return eng::createWithInit<SettingsLayer>(); }

void SettingsLayer::bind(eng::Node* from, const char* path, int tag) {
  auto* widget = eng::ui::findChildAs<eng::ui::Widget>(from, path);
  // A widget that the layout lacks is skipped, and the rest of the dialog still gets bound.
  if (widget == nullptr) return;
  widget->setTag(tag);
  widget->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
}

void SettingsLayer::initViews() {
  layout_ = loadDialogLayout(this, kDialogId, kLayout);
  if (layout_ == nullptr) return;
  for (int i = 0; i < kTabCount; ++i) {
    // An entry may be null when the layout lacks the panel; showTab checks for that.
    panels_[i] = eng::ui::findChild(layout_, kPanels[i]);
    bind(layout_, kTabButtons[i].name, kTabButtons[i].tag);
  }
  if (auto* close = eng::ui::findChildAs<eng::ui::Widget>(layout_, "closeBtn")) {
    close->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  }
  for (const Control& control : kControls) bind(layout_, control.path, control.tag);
  // This button gets a listener of its own and no tag, so its taps go past onTouchBtn and make no
  // click sound.
  if (auto* version = eng::ui::findChildAs<eng::ui::Widget>(layout_, "Node_1/bg/Button_4")) {
    version->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn_ver(s, t); });
  }
  for (const char* path : {"Node_2/Node_2/ScrollView_1", "Node_4/ScrollView_1"}) {
    // Clipping keeps scrolled content inside the frame of the view.
    if (auto* scroll = eng::ui::findChildAs<eng::ui::ScrollView>(layout_, path)) scroll->setClippingEnabled(true);
  }
  if (auto* id = eng::ui::findChildAs<eng::ui::Text>(layout_, "Node_1/bg/idText")) {
    id->setString(std::to_string(UserData::getInstance()->userId));
  }
  if (auto* version = eng::ui::findChildAs<eng::ui::Text>(layout_, "Node_2/Node_1/verText")) {
    version->setString("V" + xGetGameVer());
  }
  // Loaded before showTab, which draws the switch pictures from these flags.
  music_ = storedSwitch(kSettingMusic);
  effect_ = storedSwitch(kSettingEffect);
  vibrate_ = storedSwitch(kSettingVibrate);
  showTab(kTagSettingsTab);
  // The two tab buttons exclude each other: pay mode 4 shows noPhoneBtn and hides serviceBtn, and
  // other modes do the reverse.
  const bool noPhone = UserData::getInstance()->payMode == kPayModeNoPhone;
  if (eng::Node* button = eng::ui::findChild(layout_, "noPhoneBtn")) button->setVisible(noPhone);
  if (eng::Node* button = eng::ui::findChild(layout_, "serviceBtn")) button->setVisible(!noPhone);
}

void SettingsLayer::showTab(int tab) {
  // The range check guards the indexing below; an index outside it leaves the shown tab as it is.
  if (layout_ == nullptr || tab < 0 || tab >= kTabCount) return;
  for (int i = 0; i < kTabCount; ++i) {
    if (panels_[i] != nullptr) panels_[i]->setVisible(i == tab);
    const TabButton& button = kTabButtons[i];
    setPicture(eng::ui::findChild(layout_, button.name), i == tab ? button.shown : button.other);
  }
  if (tab == kTagSettingsTab) updateButtonStatus();
  // The service tab opens on its first page, whichever page was shown before.
  if (tab == kTagServiceTab) showSubTab(0);
}

void SettingsLayer::showSubTab(int page) {
  if (layout_ == nullptr) return;
  // Page 0 shows the first group of nodes; another value shows the second.
  const bool first = page == 0;
  for (const char* path : {"Node_2/Node_1", "Node_2/contactBg/image_1"}) {
    if (eng::Node* node = eng::ui::findChild(layout_, path)) node->setVisible(first);
  }
  for (const char* path : {"Node_2/Node_2", "Node_2/contactBg/image_2"}) {
    if (eng::Node* node = eng::ui::findChild(layout_, path)) node->setVisible(!first);
  }
}

// Writes all three flags whichever one changed, then flushes so the values reach storage now and
// do not wait for a later save.
void SettingsLayer::storeSwitches() {
  eng::UserDefault* store = eng::UserDefault::getInstance();
  store->setBoolForKey(kSettingVibrate, vibrate_);
  store->setBoolForKey(kSettingEffect, effect_);
  store->setBoolForKey(kSettingMusic, music_);
  store->flush();
}

void SettingsLayer::changeSwitch(int tag) {
  if (tag == kTagMusic) {
    music_ = !music_;
    // Stored before the music starts or stops, so code that reads the setting during that call
    // finds the new value.
    storeSwitches();
    if (music_) {
      MusicController::getInstance()->playBackgroundMusic(true);
    } else {
      eng::AudioEngine::getInstance()->stopBackgroundMusic(false);
    }
  } else if (tag == kTagEffect) {
    effect_ = !effect_;
    storeSwitches();
  } else if (tag == kTagVibrate) {
    vibrate_ = !vibrate_;
    storeSwitches();
    // Turning vibration on is confirmed by a half-second buzz; turning it off just stores the
    // flag.
    if (vibrate_) xDoVibrate(kVibrateMs);
  } else {
    // A tag that is not a switch changes nothing, so the redraw below is skipped.
    return;
  }
  updateButtonStatus();
}

void SettingsLayer::updateButtonStatus() {
  if (layout_ == nullptr) return;
  const bool on[] = {music_, effect_, vibrate_};
  for (size_t i = 0; i < sizeof(kSwitches) / sizeof(kSwitches[0]); ++i) {
    eng::Node* picture = eng::ui::findChild(layout_, kSwitches[i].name);
    if (picture == nullptr) continue;
    setPicture(picture, on[i] ? kSwitchOn : kSwitchOff);
    picture->setPositionX(on[i] ? kSwitches[i].onX : kSwitches[i].offX);
  }
}

void SettingsLayer::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* node = dynamic_cast<eng::Node*>(sender);
  if (node == nullptr) return;
  // Played before the tag is looked at, so each finished tap on a bound widget clicks, whatever
  // its action.
  MusicController::getInstance()->playButtonClickEffect();
  const int tag = node->getTag();
  switch (tag) {
    case kTagSettingsTab: showTab(0); break;
    case kTagServiceTab: showTab(1); break;
    case kTagSuggestTab: showTab(2); break;
    case kTagNoPhoneTab: showTab(3); break;
    case kTagMusic:
    case kTagEffect:
    case kTagVibrate: changeSwitch(tag); break;
    case kTagSwitchAccount: switchAccount(); break;
    case kTagServicePage0: showSubTab(0); break;
    case kTagServicePage1: showSubTab(1); break;
    case kTagDial:
      if (*kServicePhone == '\0') {
        eng::log("SettingsLayer: no customer-service number in this build");
      } else {
        xJumpToDial(kServicePhone);
      }
      break;
    case kTagFeedback: sendFeedback(); break;
    default: break;
  }
}

void SettingsLayer::sendFeedback() {
  const std::string message = fieldText(layout_, "Node_3/TextField_1");
  const std::string contact = fieldText(layout_, "Node_3/TextField_2");
  // Both fields are required. If one is empty the dialog stays open, so the player can fill it in
  // and submit again.
  if (message.empty() || contact.empty()) {
    showToast(kEmptyFeedbackToast, kToastSeconds);
    return;
  }
  // Message and contact travel as one string: "slow" and "abc" are sent as "slow##abc".
  xfeedBack(message + kFeedbackJoin + contact);
  showToast(kFeedbackThanksToast, kToastSeconds);
  closeDialog(nullptr, eng::ui::TouchEventType::ENDED);
}

void SettingsLayer::onTouchBtn_ver(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  const int64_t now = GetCurrTime_Ms();
  // The window runs from the first tap of a series, not from the previous tap. With no series
  // open, or one that is too old, this tap counts as the first of a new one.
  if (versionSeriesMs_ == 0 || now - versionSeriesMs_ > kVersionTapWindowMs) {
    versionSeriesMs_ = now;
    versionTaps_ = 1;
    return;
  }
  if (++versionTaps_ < kVersionTaps) return;
  // Clearing both values closes the series, so the next tap starts counting from one again.
  versionTaps_ = 0;
  versionSeriesMs_ = 0;
  showToast(kVersionToast, kToastSeconds);
}

// Leaves the current account and goes back to the login: silence the old scenes, close the
// connection, clear the account data, then change scenes.
void SettingsLayer::switchAccount() {
  eng::Director* director = eng::Director::getInstance();
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  eng::Scene* running = director->getRunningScene();
  // The old scene must not react to events posted while the account data is being cleared.
  if (running != nullptr) centre.removeAllObservers(running);
  // At a table the hall below goes too, with its life-long observers: one
  // login scene is left, never a second hall answering under it.
  if (eng::Scene* root = director->getRootScene()) centre.removeAllObservers(root);
  GameNetBean* connection = GameNetBean::getInstance();
  // The old account's unsent requests, and those its screens send on their
  // way out, never go out on the next login: the new login scene drops them
  // when it enters.
  connection->close();
  // Nobody is logged in until the new login reports: a hall reached without
  // it (no network) shows its no-network dialog and never connects as the
  // old account.
  UserData::getInstance()->resetData();
  forgetAccount();
  // This global outlives the scenes, so replacing them would not reset it.
  g_is_verify_login = false;
  // LoginScene::init already schedules the next login, so the scene is asked for after the old
  // account's data is gone.
  eng::Scene* login = SceneManagerNode::getInstance()->getScene("LoginScene");
  if (login == nullptr) {
    eng::log("SettingsLayer: no login scene to switch to");
    return;
  }
  // replaceScene swaps just the top scene. Popping to the root first removes a table above the
  // hall, and the hall itself is then replaced by the login scene.
  director->popToRootScene();
  director->replaceScene(login);
}
