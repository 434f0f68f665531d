// The settings dialog on its own: switches, panels, feedback, the hidden
// version display; and the rules dialog's tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/java/JavaCalls.h"
#include "app/frame/MusicController.h"
#include "app/state/UserData.h"
#include "engine/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/GameRuleNode.h"
#include "hall/HallDialogs.h"
#include "hall/SettingsLayer.h"
#include "platform/JavaStandIn.h"
#include "tests/support/UiTest.h"
#include "tools/driver/Driver.h"

namespace {

constexpr const char* kOn = "hallScene/setNode/onBtn.png";
constexpr const char* kOff = "hallScene/setNode/offBtn.png";

class SettingsLayerTest : public eng::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Calls recorded by an earlier test are dropped, so the call counts below start at zero.
    plat::JavaStandIn::getInstance().reset();
    installHallDialogs();
  }
  SettingsLayer* open() {
    DialogLoader::addSettingsLayer();
    drv::runFrames(30);
    return dialog();
  }
  // The dialog is searched for on each call and not kept, so this returns null once it has closed.
  // layout(), node(), tap() and picture() dereference the result and may only be used while it is
  // open.
  SettingsLayer* dialog() const { return drv::findByClass<SettingsLayer>(scene()); }
  // The loaded layout is the first child of the dialog's root node, and all paths in these tests
  // start from it.
  eng::Node* layout() const { return dialog()->getRootNode()->getChildren().front(); }
  eng::Node* node(const char* path) const { return eng::ui::findChild(layout(), path); }
  bool tap(const char* path) { return drv::tapPath(layout(), path); }
  // The cast is unchecked: the path must name an existing node that is a Button.
  std::string picture(const char* path) const {
    return static_cast<eng::ui::Button*>(node(path))->getNormalPicture();
  }
  size_t javaCalls(const char* method) const { return plat::JavaStandIn::getInstance().callsTo(method).size(); }
  // The index counts from 1, like the node names. The on position is passed in because it differs
  // by switch: 143 for the first two and 583 for the third. Off lies 86 further right, at 229 and
  // 669.
  void expectSwitch(int i, bool on, float x) {
    const std::string path = "Node_1/bg/switchBtn_" + std::to_string(i);
    SCOPED_TRACE(path);
    EXPECT_EQ(picture(path.c_str()), on ? kOn : kOff);
    // The pressed picture must change along with the normal one, or the switch would flash its old
    // state under a finger.
    EXPECT_EQ(static_cast<eng::ui::Button*>(node(path.c_str()))->getPressedPicture(), on ? kOn : kOff);
    EXPECT_FLOAT_EQ(node(path.c_str())->getPositionX(), x);
  }
};

TEST_F(SettingsLayerTest, AFreshDeviceShowsEverySwitchOnAndEachTapIsStoredAtOnce) {
  ASSERT_NE(open(), nullptr);
  EXPECT_TRUE(DialogManager::instance()->isShowing(SettingsLayer::kDialogId));
  expectSwitch(1, true, 143);
  expectSwitch(2, true, 143);
  expectSwitch(3, true, 583);
  eng::UserDefault* store = eng::UserDefault::getInstance();

  ASSERT_TRUE(tap("Node_1/bg/Button_2"));
  expectSwitch(2, false, 229);
  // The default passed is the opposite of the expected value, so a key that was never stored fails
  // the check. This also shows that the music key is stored as true although its switch was not
  // tapped.
  EXPECT_FALSE(store->getBoolForKey(kSettingEffect, true));
  EXPECT_TRUE(store->getBoolForKey(kSettingMusic, false));

  // Vibration off does not vibrate, and afterwards nothing vibrates.
  ASSERT_TRUE(tap("Node_1/bg/Button_3"));
  expectSwitch(3, false, 669);
  EXPECT_FALSE(store->getBoolForKey(kSettingVibrate, true));
  // The call is made directly, without the dialog, to show that the stored setting itself blocks
  // vibration.
  xDoVibrate(100);
  EXPECT_EQ(javaCalls("doVibrate"), 0u);
  // On again: one vibration of 500 ms.
  ASSERT_TRUE(tap("Node_1/bg/Button_3"));
  expectSwitch(3, true, 583);
  auto vibrations = plat::JavaStandIn::getInstance().callsTo("doVibrate");
  // The count runs from the start of the test, so it also proves that the tap that switched
  // vibration off and the direct call reached Java zero times.
  ASSERT_EQ(vibrations.size(), 1u);
  EXPECT_EQ(vibrations[0].args[0].asInt(), 500);

  // The store file holds what was stored: a restart reads it back.
  store->reload();
  // Both defaults are again the opposite of what is expected, so these values can only come from
  // the file.
  EXPECT_FALSE(store->getBoolForKey(kSettingEffect, true));
  EXPECT_TRUE(store->getBoolForKey(kSettingVibrate, false));
}

TEST_F(SettingsLayerTest, MusicOffStopsTheMusicAtOnceAndOnRestartsItLooped) {
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  // Music has to be playing before the dialog opens, otherwise the first tap would have nothing to
  // stop.
  MusicController::getInstance()->playBackgroundMusic(true);
  ASSERT_TRUE(audio->isBackgroundMusicPlaying());
  ASSERT_NE(open(), nullptr);
  ASSERT_TRUE(tap("Node_1/bg/Button_1"));
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  expectSwitch(1, false, 229);
  EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey(kSettingMusic, true));
  ASSERT_TRUE(tap("Node_1/bg/Button_1"));
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(audio->isMusicLooping());
  expectSwitch(1, true, 143);
}

TEST_F(SettingsLayerTest, StoredSwitchesAreReadWhenTheDialogOpens) {
  eng::UserDefault* store = eng::UserDefault::getInstance();
  // Written before the dialog opens, because the switches take their state from the store then.
  // The effect key is left unset and so shows its default, on.
  store->setBoolForKey(kSettingMusic, false);
  store->setBoolForKey(kSettingVibrate, false);
  ASSERT_NE(open(), nullptr);
  expectSwitch(1, false, 229);
  expectSwitch(2, true, 143);
  expectSwitch(3, false, 669);
}

// Pay mode 4 shows noPhoneBtn with Node_4 in place of serviceBtn with Node_2. Each case opens a
// new dialog, as the pay mode is set before opening.
TEST_F(SettingsLayerTest, TabsShowOnePanelWithTheirPicturesAndPayModeFourSwapsTheServiceTab) {
  const struct {
    int payMode;
    const char* tab;
    const char* panel;
  } cases[] = {
      {0, "serviceBtn", "Node_2"},
      {0, "suggestBtn", "Node_3"},
      {4, "noPhoneBtn", "Node_4"},
      {4, "setBtn", "Node_1"},
  };
  const char* panels[] = {"Node_1", "Node_2", "Node_3", "Node_4"};
  // Entry i of this array belongs to entry i of the panels above, and the loop below relies on
  // that pairing.
  const char* tabs[] = {"setBtn", "serviceBtn", "suggestBtn", "noPhoneBtn"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    UserData::getInstance()->payMode = c.payMode;
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(node("serviceBtn")->isVisible(), c.payMode != 4);
    EXPECT_EQ(node("noPhoneBtn")->isVisible(), c.payMode == 4);
    EXPECT_TRUE(node("Node_1")->isVisible());
    // The settings panel is already on show after opening, so another tab is tapped first. Without
    // that, the tap on setBtn would have nothing to change.
    if (std::string(c.tab) == "setBtn") {
      ASSERT_TRUE(tap("suggestBtn"));
    }
    ASSERT_TRUE(tap(c.tab));
    for (int i = 0; i < 4; ++i) {
      const bool shown = std::string(panels[i]) == c.panel;
      EXPECT_EQ(node(panels[i])->isVisible(), shown) << panels[i];
      const std::string base = std::string("hallScene/setNode/") + tabs[i];
      // The picture is checked for all four tabs, including the one that the pay mode hides.
      EXPECT_EQ(picture(tabs[i]), shown ? base + ".png" : base + "_1.png") << tabs[i];
    }
    // The close handler is called directly, as if a touch had ended. The frame after it removes
    // the dialog, so the next open() cannot find the old one.
    dialog()->closeDialog(nullptr, eng::ui::TouchEventType::ENDED);
    drv::runFrames(1);
  }
}

TEST_F(SettingsLayerTest, TheServicePageOpensOnItsFirstSubPageAndShowsTheVersion) {
  // The handler is installed before the dialog opens, because the version text is checked without
  // any further step. The dialog puts a "V" before the answer, so "2.3.1" reads "V2.3.1".
  plat::JavaStandIn::getInstance().setHandler(kJavaMainActivity, "getGameVer", "()Ljava/lang/String;",
                                              [](const plat::JavaArgs&) { return plat::JavaReply(std::string("2.3.1")); });
  UserData::getInstance()->userId = 52013;
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(static_cast<eng::ui::Text*>(node("Node_1/bg/idText"))->getString(), "52013");
  EXPECT_EQ(static_cast<eng::ui::Text*>(node("Node_2/Node_1/verText"))->getString(), "V2.3.1");
  ASSERT_TRUE(tap("serviceBtn"));
  EXPECT_TRUE(node("Node_2/Node_1")->isVisible());
  EXPECT_TRUE(node("Node_2/contactBg/image_1")->isVisible());
  EXPECT_FALSE(node("Node_2/Node_2")->isVisible());
  // Button_2 swaps both the sub-page and its marker image under contactBg.
  ASSERT_TRUE(tap("Node_2/contactBg/Button_2"));
  EXPECT_FALSE(node("Node_2/Node_1")->isVisible());
  EXPECT_TRUE(node("Node_2/Node_2")->isVisible());
  EXPECT_TRUE(node("Node_2/contactBg/image_2")->isVisible());
  // Back to the service tab: sub-page 0 again.
  ASSERT_TRUE(tap("setBtn"));
  // Sub-page 2 was on show when the tab was left, so seeing the first one now proves that the tab
  // resets it on entry.
  ASSERT_TRUE(tap("serviceBtn"));
  EXPECT_TRUE(node("Node_2/Node_1")->isVisible());
  // No customer-service number is built in: nothing is dialled.
  ASSERT_TRUE(tap("Node_2/Node_1/phoneBtn"));
  EXPECT_EQ(javaCalls("jumpToDial"), 0u);
}

TEST_F(SettingsLayerTest, FeedbackNeedsBothFieldsAndIsSentJoinedThenTheDialogCloses) {
  ASSERT_NE(open(), nullptr);
  ASSERT_TRUE(tap("suggestBtn"));
  auto* message = eng::ui::findChildAs<eng::ui::TextField>(layout(), "Node_3/TextField_1");
  auto* contact = eng::ui::findChildAs<eng::ui::TextField>(layout(), "Node_3/TextField_2");
  // Only the message is filled in. The empty contact field is enough to refuse the feedback: a
  // toast appears, nothing reaches Java and the dialog stays open.
  message->setString("abc");
  ASSERT_TRUE(tap("Node_3/submitBtn"));
  EXPECT_EQ(drv::readScreen().toast, "不能提交空白的信息");
  EXPECT_EQ(javaCalls("feedBack"), 0u);
  ASSERT_NE(dialog(), nullptr);

  contact->setString("x");
  ASSERT_TRUE(tap("Node_3/submitBtn"));
  auto sent = plat::JavaStandIn::getInstance().callsTo("feedBack");
  ASSERT_EQ(sent.size(), 1u);
  // Both fields travel as one string, message first, with "##" between them: "abc" and "x" give
  // "abc##x".
  EXPECT_EQ(sent[0].args[0].asString(), "abc##x");
  EXPECT_EQ(drv::readScreen().toast, "感谢您的反馈,我们会认真考虑您的建议");
  // The dialog closes itself after sending and is gone once a frame has run.
  drv::runFrames(1);
  EXPECT_EQ(dialog(), nullptr);
}

// The window is counted from the first tap of a series. In the second case the fifth tap comes
// 2100 ms after the first, so nothing is shown. In the third, the tap at 2100 is too late for the
// series begun at 0 and starts a new one; the five taps from 2100 to 3700 span 1600 ms and show
// the version.
TEST_F(SettingsLayerTest, FiveVersionTapsWithinTwoSecondsOfTheFirstShowTheVersion) {
  const struct {
    const char* name;
    std::vector<int> tapsMs;
    bool shown;
  } cases[] = {
      {"within the window", {0, 400, 800, 1200, 1900}, true},
      {"the fifth too late", {0, 500, 1000, 1500, 2100}, false},
      {"a late tap starts a new series", {0, 2100, 2500, 2900, 3300, 3700}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Virtual time makes the tap times exact, whatever the speed of the machine. The object lives
    // for one case, so each case starts from the same clock value.
    drv::VirtualTime time(1000000);
    ASSERT_NE(open(), nullptr);
    // A tap takes two frames; its release lands at the planned time.
    const int64_t tapMs = 2 * static_cast<int64_t>(eng::Director::DEFAULT_INTERVAL * 1000);
    // The first tap's release is taken as time 0. For each later tap the loop runs frames until a
    // tap begun now would be released at start + ms or after, for example 400 ms after start.
    const int64_t start = eng::clock::wallMs() + tapMs;
    for (int ms : c.tapsMs) {
      while (eng::clock::wallMs() + tapMs < start + ms) drv::runFrames(1);
      ASSERT_TRUE(tap("Node_1/bg/Button_4"));
    }
    EXPECT_EQ(drv::readScreen().toast == "gamever:1", c.shown);
    dialog()->closeDialog(nullptr, eng::ui::TouchEventType::ENDED);
    // The pause gives the toast time to go. A "gamever:1" left from the first case would make the
    // second one fail.
    drv::advance(2.f);
  }
}

// Unlike the settings fixture, this one opens the dialog in SetUp, so each test begins with it on
// the scene.
class GameRuleNodeTest : public eng::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    installHallDialogs();
    DialogLoader::addGameRuleNode();
    drv::runFrames(30);
  }
  GameRuleNode* dialog() const { return drv::findByClass<GameRuleNode>(scene()); }
  eng::Node* layout() const { return dialog()->getRootNode()->getChildren().front(); }
  // Tabs count from 0 and pages from 1, so tab 2 goes with ScrollView_3 and the highlight
  // laiziBtn. The highlight array needs one entry for each of the kTabCount tabs.
  void expectTab(int t) {
    const char* highlights[] = {"threeBtn", "noFreshBtn", "laiziBtn", "fourBtn"};
    for (int i = 0; i < GameRuleNode::kTabCount; ++i) {
      const std::string page = "ScrollView_" + std::to_string(i + 1);
      EXPECT_EQ(eng::ui::findChild(layout(), highlights[i])->isVisible(), i == t) << highlights[i];
      EXPECT_EQ(eng::ui::findChild(layout(), page)->isVisible(), i == t) << page;
    }
  }
};

TEST_F(GameRuleNodeTest, OpensOnTheClassicRulesAndEachTabShowsOnePage) {
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(DialogManager::instance()->isShowing(GameRuleNode::kDialogId));
  EXPECT_EQ(dialog()->shownTab(), 0);
  expectTab(0);
  // Button_n opens tab n - 1, so Button_3 leads to tab 2.
  ASSERT_TRUE(drv::tapPath(layout(), "Button_3"));
  expectTab(2);
  ASSERT_TRUE(drv::tapPath(layout(), "Button_2"));
  expectTab(1);
  ASSERT_TRUE(drv::tapPath(layout(), "Button_4"));
  expectTab(3);
  // Another tab value is only recorded; the pages stay.
  dialog()->showTab(7);
  // The recorded tab and the visible page can therefore differ: shownTab() gives 7 while the page
  // of tab 3 is still on show.
  EXPECT_EQ(dialog()->shownTab(), 7);
  expectTab(3);
  ASSERT_TRUE(drv::tapPath(layout(), "closeBtn"));
  drv::runFrames(1);
  EXPECT_EQ(dialog(), nullptr);
}

TEST_F(GameRuleNodeTest, TheShownTabAgainRedrawsNothing) {
  // Tab 0 is on show from the start, so even this first tap changes nothing.
  ASSERT_TRUE(drv::tapPath(layout(), "Button_1"));
  // A page hidden by hand stays hidden: the tab shown is not drawn again.
  eng::ui::findChild(layout(), "ScrollView_1")->setVisible(false);
  ASSERT_TRUE(drv::tapPath(layout(), "Button_1"));
  // Drawing the tab again would have made the page visible, so a hidden page proves that the tap
  // was ignored.
  EXPECT_FALSE(eng::ui::findChild(layout(), "ScrollView_1")->isVisible());
  EXPECT_EQ(dialog()->shownTab(), 0);
}

}  // namespace
