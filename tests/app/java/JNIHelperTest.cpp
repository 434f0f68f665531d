#include "app/java/JNIHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/frame/ParentScene.h"
#include "app/frame/SceneManagerNode.h"
#include "app/java/JavaCalls.h"
#include "app/java/OEntries.h"
#include "app/state/AppGlobals.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/DialogManager.h"
#include "app/ui/DialogRoot.h"
#include "engine/Director.h"
#include "engine/core/NotificationCenter.h"
#include "net/link/SceneMessages.h"
#include "platform/JavaStandIn.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

class MessageScene : public ParentScene {
 public:
  void onMessage(int id, ScenePayload& payload) override { got.emplace_back(id, payload.value()); }
  std::vector<std::pair<int, long>> got;
};

// An event missing from this list would go unnoticed by the tests. The observers keep these
// pointers, which is fine for string literals as they last for the whole run.
const char* const kEvents[] = {"kEventLoginCallBack", "EVENT_AD_CALLBACK",
                               "EVENT_NETWORK_CHANGE", "EventEnterBackGround",
                               "EventEnterForeGround", "kEventQuickStartGame",
                               "kEventShowToast"};

using Seen = std::vector<std::pair<std::string, long>>;

class OpenDialog : public DialogRoot {
 public:
  // The dialog is left to the autorelease pool, so it has to be added to a parent before the next
  // frame.
  static OpenDialog* create(int id) {
    auto* d = new OpenDialog();
    d->initDialog(id, false, 0, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
    d->autorelease();
    return d;
  }
};

class JNIHelperTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat::JavaStandIn::getInstance().reset();
    director = eng::Director::getInstance();
    // Called for its side effect: the first call creates the pump, which installs itself as the
    // director's notification node and so gets its turn in each frame.
    SceneManagerNode::getInstance();
    scene = static_cast<MessageScene*>(buildScene<MessageScene>());
    scene->autorelease();
    director->runWithScene(scene);
    director->mainLoop();
    for (const char* name : kEvents) {
      // The name is captured by value, one per observer, because the loop variable changes. The
      // event is recorded before onEvent runs, so a hook sees it already listed.
      nc.addObserver(this, [this, name](void* obj) {
        events.emplace_back(name, sceneMsgDataInt(obj));
        if (onEvent) onEvent(name);
      }, name);
    }
  }
  void TearDown() override {
    // The observers hold this fixture's pointer while the notification center lives on, so they
    // must be gone before the fixture is destroyed.
    nc.removeAllObservers(this);
    plat::JavaStandIn::getInstance().reset();
    EngineTest::TearDown();
  }
  // One frame: runs the tasks the natives handed over.
  void frame() { director->mainLoop(); }

  eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
  eng::Director* director = nullptr;
  MessageScene* scene = nullptr;
  Seen events;
  std::function<void(const std::string&)> onEvent;
};

// The plain number fields have different values, so two fields swapped on the way into the profile
// show up. The user id and the beans are larger than 32 bits can hold, which reveals a narrowing
// copy.
JavaUserInfo sampleInfo() {
  JavaUserInfo info;
  info.userId = 5000000001LL;
  // The last four bytes form one UTF-8 character beyond the 16-bit range, which Java holds as a
  // pair of chars. The name must arrive byte for byte.
  info.nickname = "\xE7\x8E\xA9\xE5\xAE\xB6\xF0\x9F\x98\x80";
  info.sex = 1;
  info.beans = 9000000000LL;
  info.winCount = 11;
  info.loseCount = 12;
  info.cardKind = 3;
  info.cardDays = 14;
  info.adCoinAmount = 15;
  info.adTaskAmount = 16;
  info.adSubsidyAmount = 17;
  info.payMode = 18;
  info.adAllowances2 = 19;
  info.tickets = 20;
  info.cardCounterGames = 21;
  info.adAllowances = 22;
  info.json =
      R"({"at":"tok","gad":31,"gdh":32,"gdj":33,"nb":213,"nvp":7,"wpt":5,"nfr":1,"ah":"4",)"
      R"("nsl":34,"qsl":35,"bn":36,"rf":1021})";
  return info;
}

TEST_F(JNIHelperTest, CallsFromAnotherThreadRunInOrderAtTheNextFrame) {
  std::string nicknameAtLogin;
  onEvent = [&](const std::string& name) {
    if (name == "kEventLoginCallBack") nicknameAtLogin = UserData::getInstance()->nickname;
  };
  // Requests the ad first, since an ad callback is passed on only for a kind that has been asked
  // for.
  xGetNativeAd(4);
  std::thread java([] {
    JNIHelper::setUserInfo(sampleInfo());
    JNIHelper::onLoginCallBack();
    JNIHelper::onNetworkStateChanged(3);
    JNIHelper::onAdCallBack(4);
  });
  java.join();
  // The thread has finished, yet nothing has changed: the natives only hand their work over. This
  // also keeps the profile and the observers on the main thread.
  EXPECT_EQ(UserData::getInstance()->userId, 0);
  EXPECT_TRUE(events.empty());

  frame();
  // The login event finds the new nickname in place because setUserInfo() was called first and the
  // order is kept.
  EXPECT_EQ(nicknameAtLogin, sampleInfo().nickname);
  EXPECT_EQ(events, (Seen{{"kEventLoginCallBack", 0}, {"EVENT_NETWORK_CHANGE", 3},
                          {"EVENT_AD_CALLBACK", 4}}));
  EXPECT_EQ(scene->got, (std::vector<std::pair<int, long>>{{kSceneMsgNetworkState, 3}}));
  auto calls = plat::JavaStandIn::getInstance().callsTo("setSystemUIUnVisible");
  ASSERT_EQ(calls.size(), 1u);
  // In JNI notation this is a method without arguments that returns nothing.
  EXPECT_EQ(calls[0].signature, "()V");
}

TEST_F(JNIHelperTest, StartGameClosesEveryDialogBeforeTheHallHearsOfIt) {
  scene->addChild(OpenDialog::create(26));
  scene->addChild(OpenDialog::create(31));
  ASSERT_EQ(DialogManager::instance()->dialogCount(), 2u);
  // Starts at 99 so that an event that never arrives can't pass for one that saw no open dialogs.
  size_t openAtEvent = 99;
  onEvent = [&](const std::string& name) {
    if (name == "kEventQuickStartGame") openAtEvent = DialogManager::instance()->dialogCount();
  };
  std::thread([] { JNIHelper::startGame(); }).join();
  // Closing the dialogs waits for the frame as well, so both are still open after the thread has
  // ended.
  EXPECT_EQ(DialogManager::instance()->dialogCount(), 2u);
  frame();
  EXPECT_EQ(openAtEvent, 0u);
  // The event's data reads as -1 here, where the other events without a value give 0.
  EXPECT_EQ(events, (Seen{{"kEventQuickStartGame", -1}}));
}

TEST_F(JNIHelperTest, EachCallPostsItsEventsAndSceneMessages) {
  using Msgs = std::vector<std::pair<int, long>>;
  // Each row is one call or a short series, with the events and scene messages it must cause in
  // one frame. Network and activity changes go to both outputs; login, ad, quick start and toast
  // raise only an event.
  const struct {
    const char* name;
    void (*call)();
    Seen events;
    Msgs messages;
  } cases[] = {
      {"login", [] { JNIHelper::onLoginCallBack(); }, {{"kEventLoginCallBack", 0}}, {}},
      {"ad",
       [] {
         xGetNativeAd(2);
         JNIHelper::onAdCallBack(2);
       },
       {{"EVENT_AD_CALLBACK", 2}},
       {}},
      // Only the kind asked for, once per request.
      {"ad not asked for",
       [] {
         // Kind 5 is requested, so 6 is ignored. The first 5 uses up the request and the second
         // finds none, which leaves a single event.
         xGetNativeAd(5);
         JNIHelper::onAdCallBack(6);
         JNIHelper::onAdCallBack(5);
         JNIHelper::onAdCallBack(5);
       },
       {{"EVENT_AD_CALLBACK", 5}},
       {}},
      {"network", [] { JNIHelper::onNetworkStateChanged(0); }, {{"EVENT_NETWORK_CHANGE", 0}},
       {{kSceneMsgNetworkState, 0}}},
      {"stop", [] { JNIHelper::onActivityStop(); }, {{"EventEnterBackGround", 0}},
       {{kSceneMsgAppStop, 0}}},
      {"start", [] { JNIHelper::onActivityStart(); }, {{"EventEnterForeGround", 0}},
       {{kSceneMsgAppStart, 0}}},
      {"quick start", [] { JNIHelper::startGame(); }, {{"kEventQuickStartGame", -1}}, {}},
      {"toast", [] { JNIHelper::onShowToate(1); }, {{"kEventShowToast", 0}}, {}},
      {"other toast", [] { JNIHelper::onShowToate(2); }, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both records are emptied before each row, or the results of the row before would be compared
    // again.
    events.clear();
    scene->got.clear();
    c.call();
    frame();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(scene->got, c.messages);
  }
}

TEST_F(JNIHelperTest, UserInfoFillsTheProfile) {
  JNIHelper::setUserInfo(sampleInfo());
  frame();
  const UserData* u = UserData::getInstance();
  EXPECT_EQ(u->userId, 5000000001LL);
  EXPECT_EQ(u->nickname, sampleInfo().nickname);
  // The numeric 1 from Java is stored as a letter.
  EXPECT_EQ(u->sex, 'm');
  EXPECT_EQ(u->beans, 9000000000LL);
  EXPECT_EQ(std::vector<int>({u->winCount, u->loseCount, u->cardKind, u->cardDays,
                              u->adCoinAmount, u->adTaskAmount, u->adSubsidyAmount, u->payMode,
                              u->adAllowances2, u->tickets, u->cardCounterGames,
                              u->adAllowances}),
            std::vector<int>({11, 12, 3, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
  EXPECT_EQ(u->accountToken, "tok");
  EXPECT_EQ(std::vector<int>({u->packetBeans, u->packetTickets, u->packetSeeCards}),
            std::vector<int>({31, 32, 33}));
  // "nb" 213 and "rf" 1021, digit by digit.
  EXPECT_EQ(std::vector<int>({u->vipRedPoint, u->newPlayerKind, u->newPlayerDay}),
            std::vector<int>({3, 1, 2}));
  // The digits are read from the right: 213 gives 3, 1 and 2 above, and 1021 gives 1, 2 and 0
  // here. Its leading 1 is not checked.
  EXPECT_EQ(std::vector<int>({u->coinSaleBuyMode, u->offerBuyMode, u->packBuyMode}),
            std::vector<int>({1, 2, 0}));
  EXPECT_EQ(g_vipLevel, 7);
  // The "wpt" number ends up as the value of property 3001, not as a field of the profile.
  EXPECT_EQ(UserPropData::getInstance()->getValue(3001), 5);
  EXPECT_EQ(g_isHaveNoFreshRoom, 1);
  EXPECT_EQ(u->headIndex, "4");
  EXPECT_EQ(u->adCardCounterDays, 34);
  EXPECT_EQ(u->adSeeCardsCount, 35);
  EXPECT_EQ(u->diamonds, 36);
}

// A text that can't be used leaves the JSON fields at their defaults, while a readable object
// without a key sets that field to 0. The fields passed outside the JSON are stored either way. A
// "wpt" of 0 still creates a property entry, but a negative one creates none.
TEST_F(JNIHelperTest, UserInfoEdgeCases) {
  const UserData defaults;
  const struct {
    const char* name;
    int sex;
    int cardKind;
    std::string json;
    char sexSeen;
    int packetBeans;
    int bonusCard;  // -1: no entry
    int16_t cardKindSeen;
  } cases[] = {
      {"female", 2, 3, R"({"wpt":0})", 'f', 0, 0, 3},
      {"no gad reads 0, wpt -1 adds nothing", 1, 3, R"({"wpt":-1})", 'm', 0, -1, 3},
      {"unparsable keeps the defaults", 0, 3, "{\"gad\":", 'f', defaults.packetBeans, -1, 3},
      {"not an object", 1, 3, "[1,2]", 'm', defaults.packetBeans, -1, 3},
      {"wrong kinds read as 0", 1, 3, R"({"gad":"12","wpt":"x"})", 'm', 0, 0, 3},
      {"huge values are clamped", 1, 3, R"({"gad":1e300,"wpt":-5e20})", 'm', 2147483647, -1, 3},
      {"card kind keeps 16 bits; no wpt reads 0", 1, 70000, "{}", 'm', 0, 0, 4464},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::test::LogCapture log;
    *UserData::getInstance() = UserData();
    // Without this an entry from an earlier row would hide that the current one added none.
    UserPropData::getInstance()->props.clear();
    JavaUserInfo info;
    info.sex = c.sex;
    info.cardKind = c.cardKind;
    info.json = c.json;
    JNIHelper::setUserInfo(info);
    frame();
    const UserData* u = UserData::getInstance();
    EXPECT_EQ(u->sex, c.sexSeen);
    EXPECT_EQ(u->packetBeans, c.packetBeans);
    EXPECT_EQ(u->cardKind, c.cardKindSeen);
    const auto& props = UserPropData::getInstance()->props;
    auto it = props.find(3001);
    // The -1 marks a missing entry and so differs from an entry whose value is 0.
    EXPECT_EQ(it == props.end() ? -1 : it->second.value, c.bonusCard);
    // An unreadable login text is told, without its content.
    const bool readable = c.packetBeans != defaults.packetBeans;
    // The flag is derived from the expected beans, so it holds only while the default differs from
    // 0 and 2147483647, the values the readable rows expect.
    EXPECT_EQ(log.count("login JSON"), readable ? 0u : 1u);
    EXPECT_FALSE(log.contains(c.json));
  }
}

TEST_F(JNIHelperTest, VerifyFlagEntriesAndExit) {
  // The flag counts as set when its lowest byte is 1: 257 is 0x101 and -255 ends in 0x01, while 2
  // and 0 do not match.
  const struct {
    int flag;
    bool set;
  } flags[] = {{257, true}, {1, true}, {2, false}, {0, false}, {-255, true}};
  for (const auto& f : flags) {
    // Preset to the opposite, so a call that changes nothing fails the check.
    g_is_verify_login = !f.set;
    JNIHelper::seIstVerifyLogin(f.flag);
    frame();
    EXPECT_EQ(g_is_verify_login, f.set) << f.flag;
  }

  JNIHelper::setEntries(8001, "10.0.0.1", "10.0.0.2", "", true, "game.example");
  frame();
  // Points at the shared entry, so the later checks read its current state through the same
  // pointer.
  const OEntries* e = OEntries::instance();
  EXPECT_EQ(e->port, 8001);
  EXPECT_EQ(e->ips[0], "10.0.0.1");
  EXPECT_EQ(e->ips[1], "10.0.0.2");
  EXPECT_EQ(e->ips[2], "");
  EXPECT_TRUE(e->useDomain);
  EXPECT_EQ(e->domain, "game.example");

  // A port no server listens on, or a NUL that would cut an address short,
  // refuses the whole entry.
  const struct {
    // Each row spoils one thing and keeps the rest valid. The strings with a NUL are given their
    // length, 11 for 8 + 1 + 2 characters, because a plain literal would end at the NUL.
    const char* what;
    int port;
    std::string ip0, ip1, domain;
  } refused[] = {
      {"port 0", 0, "10.0.0.9", "10.0.0.9", ""},
      {"negative port", -1, "10.0.0.9", "10.0.0.9", ""},
      {"port above 65535", 65536, "10.0.0.9", "10.0.0.9", ""},
      {"NUL in an address", 8002, std::string("10.0.0.9\0.1", 11), "10.0.0.9", ""},
      {"NUL in another address", 8002, "10.0.0.9", std::string("\0", 1), ""},
      {"NUL in the domain", 8002, "10.0.0.9", "10.0.0.9", std::string("a\0b", 3)},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    eng::test::LogCapture log;
    JNIHelper::setEntries(r.port, r.ip0, r.ip1, "10.0.0.9", true, r.domain);
    frame();
    EXPECT_EQ(log.count("entry refused"), 1u);
    // The values of the accepted call must still be there: a refusal changes nothing, not even the
    // parts that were valid.
    EXPECT_EQ(e->port, 8001);
    EXPECT_EQ(e->ips[0], "10.0.0.1");
    EXPECT_EQ(e->domain, "game.example");
  }
  // 65535 is the highest port accepted, and empty addresses do not get an entry refused.
  JNIHelper::setEntries(65535, "10.0.0.5", "", "", false, "");
  frame();
  EXPECT_EQ(e->port, 65535);

  // Comes last because the director has ended after this frame.
  JNIHelper::ExitGame();
  EXPECT_FALSE(director->isEnded());
  frame();
  EXPECT_TRUE(director->isEnded());
}

}  // namespace
