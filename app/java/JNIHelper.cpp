/*
 * Receives calls from Java on whatever thread they come in and replays them on the main thread.
 * The exported functions at the end turn JNI arguments into C++ values, the JNIHelper methods wrap
 * those values in a closure for SceneManagerNode, and the closure writes state or announces an
 * event. Screens learn of events in two ways: through NotificationCenter and through messages to
 * the running scene. Checks that need nothing but the arguments run before queueing; those that
 * read shared state run inside the task.
 */
#include "app/java/JNIHelper.h"

#include <jni.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/frame/SceneManagerNode.h"
#include "app/java/JavaCalls.h"
#include "app/java/OEntries.h"
#include "app/state/AppGlobals.h"
#include "app/state/PropIds.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/AppEvents.h"
#include "app/ui/DialogManager.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "net/link/SceneMessages.h"
#include "platform/JniText.h"

namespace {

constexpr int kSexMaleCode = 1;
constexpr int kShowToastWhat = 1;
constexpr int kVerifyLoginByte = 0xFF;

void post(const char* name, void* object = nullptr) {
  eng::NotificationCenter::getInstance().postNotification(name, object);
}

// Call it from inside a task: getInstance may build the node, and that is main-thread work. The
// message is delivered later in the same visit, or dropped when no program scene is running.
void postScene(int id, long value = 0) { SceneManagerNode::getInstance()->PostSceneMessage(id, value); }

using Json = nlohmann::json;

// The ports a server entry may name.
constexpr int kMinEntryPort = 1;
constexpr int kMaxEntryPort = 65535;

// The login text's reader: a missing or non-numeric key reads as 0, a
// missing or non-text key as the empty text; numbers are clamped to int.
int jsonInt(const Json& doc, const char* key) {
  auto it = doc.find(key);
  if (it == doc.end()) return 0;
  constexpr int64_t lo = std::numeric_limits<int>::min();
  constexpr int64_t hi = std::numeric_limits<int>::max();
  int64_t v = 0;
  // Must come before the integer test, which is also true for unsigned values. Read as int64_t,
  // 18446744073709551615 would become -1; here it becomes 2147483647.
  if (it->is_number_unsigned()) {
    const uint64_t u = it->get<uint64_t>();
    v = u > static_cast<uint64_t>(hi) ? hi : static_cast<int64_t>(u);
  } else if (it->is_number_integer()) {
    v = it->get<int64_t>();
  } else if (it->is_number_float()) {
    const double d = it->get<double>();
    // Clamped while still a double, because converting an out-of-range double to an integer is
    // undefined. 3.9 gives 3 and 1e20 gives 2147483647; NaN has no integer value and leaves 0.
    if (!std::isnan(d)) v = static_cast<int64_t>(std::clamp(d, double(lo), double(hi)));
  }
  // Needed for the signed branch, which has not been limited yet: -3000000000 becomes -2147483648.
  return static_cast<int>(std::clamp(v, lo, hi));
}

std::string jsonText(const Json& doc, const char* key) {
  auto it = doc.find(key);
  // The type is tested first because get<std::string>() throws on a number or null.
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Three settings packed one per decimal digit; higher digits are ignored.
void splitDigits(int v, int& units, int& tens, int& hundreds) {
  // 4321 gives units 1, tens 2 and hundreds 3, and 5 gives 5, 0 and 0. The remainder keeps the
  // sign, so -21 gives -1, -2 and 0.
  units = v % 10;
  tens = v % 100 / 10;
  hundreds = v % 1000 / 100;
}

void applyJson(const std::string& text) {
  // The false argument turns parse exceptions off; malformed text yields a discarded value, which
  // the next test catches together with arrays and plain values.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    // Not the text itself: it carries the account token.
    eng::log("setUserInfo: login JSON (%zu bytes) is not a JSON object; its fields keep their defaults",
             text.size());
    return;
  }
  UserData* u = UserData::getInstance();
  u->accountToken = jsonText(doc, "at");
  u->packetBeans = jsonInt(doc, "gad");
  u->packetTickets = jsonInt(doc, "gdh");
  u->packetSeeCards = jsonInt(doc, "gdj");
  // With "nb" at 210, vipRedPoint gets 0, newPlayerKind 1 and newPlayerDay 2; a missing key sets
  // all three to 0.
  splitDigits(jsonInt(doc, "nb"), u->vipRedPoint, u->newPlayerKind, u->newPlayerDay);
  g_vipLevel = static_cast<int16_t>(jsonInt(doc, "nvp"));
  const int wpt = jsonInt(doc, "wpt");
  // A missing key reads as 0 and so writes a count of 0, while a negative number leaves the stored
  // prop untouched.
  if (wpt >= 0) UserPropData::getInstance()->props[kPropBonusCard] = PropItem{kPropBonusCard, wpt};
  g_isHaveNoFreshRoom = jsonInt(doc, "nfr");
  u->headIndex = jsonText(doc, "ah");
  u->adCardCounterDays = jsonInt(doc, "nsl");
  u->adSeeCardsCount = jsonInt(doc, "qsl");
  u->diamonds = jsonInt(doc, "bn");
  splitDigits(jsonInt(doc, "rf"), u->coinSaleBuyMode, u->offerBuyMode, u->packBuyMode);
}

}  // namespace

void JNIHelper::applyUserInfo(const JavaUserInfo& info) {
  UserData* u = UserData::getInstance();
  // Must stay first, or it would wipe what the lines below write. The JSON and the plain arguments
  // fill different fields, so neither overwrites the other, and a rejected JSON text still lets
  // the plain arguments through.
  u->resetData();
  applyJson(info.json);
  u->nickname = info.nickname;
  u->userId = info.userId;
  u->beans = info.beans;
  u->winCount = info.winCount;
  u->loseCount = info.loseCount;
  u->cardKind = static_cast<int16_t>(info.cardKind);
  u->cardDays = info.cardDays;
  u->adCoinAmount = info.adCoinAmount;
  u->adTaskAmount = info.adTaskAmount;
  u->adSubsidyAmount = info.adSubsidyAmount;
  u->payMode = info.payMode;
  u->adAllowances2 = info.adAllowances2;
  u->tickets = info.tickets;
  u->cardCounterGames = info.cardCounterGames;
  u->adAllowances = info.adAllowances;
  u->sex = info.sex == kSexMaleCode ? 'm' : 'f';
  call_java_interface(kJavaMainActivity, "setSystemUIUnVisible");
}

void JNIHelper::setEntries(int port, std::string ip0, std::string ip1, std::string ip2,
                           bool useDomain, std::string domain) {
  // A refused call queues nothing, so the entry set earlier stays in force. Ports 1 and 65535
  // pass; 0 and 65536 do not.
  if (port < kMinEntryPort || port > kMaxEntryPort) {
    eng::log("setEntries: port %d outside %d..%d, entry refused", port, kMinEntryPort, kMaxEntryPort);
    return;
  }
  // A std::string can hold a NUL, but a C-string call would stop reading there and use a shortened
  // address. Empty addresses pass this test.
  for (const std::string* address : {&ip0, &ip1, &ip2, &domain}) {
    if (address->find('\0') != std::string::npos) {
      eng::log("setEntries: an address holds a NUL character, entry refused");
      return;
    }
  }
  // The strings are moved into the closure, which runs after this call has returned and so must
  // own everything it reads.
  SceneManagerNode::postMainThreadTask(
      [port, ip0 = std::move(ip0), ip1 = std::move(ip1), ip2 = std::move(ip2), useDomain,
       domain = std::move(domain)] {
        OEntries::instance()->setEntries(port, ip0, ip1, ip2, useDomain, domain);
      });
}

void JNIHelper::setUserInfo(JavaUserInfo info) {
  SceneManagerNode::postMainThreadTask([info = std::move(info)] { applyUserInfo(info); });
}

void JNIHelper::seIstVerifyLogin(int flag) {
  // Only the low eight bits count: 1 and 257 (0x101) both give true, while 0, 2 and 255 give
  // false.
  SceneManagerNode::postMainThreadTask(
      [flag] { g_is_verify_login = (flag & kVerifyLoginByte) == 1; });
}

// The task queue keeps call order, so a profile passed to setUserInfo before this call is already
// in UserData when the event goes out.
void JNIHelper::onLoginCallBack() {
  SceneManagerNode::postMainThreadTask([] {
    eng::log("login success");
    post(kEventLoginCallBack);
  });
}

// The lookup happens inside the task because the request list in JavaCalls.cpp has no lock and is
// also changed by xGetNativeAd.
void JNIHelper::onAdCallBack(int adKind) {
  SceneManagerNode::postMainThreadTask([adKind] {
    // Only an ad that was asked for pays: a report of another kind, or a
    // second report of one ad, is dropped.
    if (!takeRequestedAd(adKind)) {
      eng::log("ad callback of kind %d that was not requested: ignored", adKind);
      return;
    }
    post(kEventAdCallBack, sceneMsgIntData(adKind));
  });
}

void JNIHelper::onNetworkStateChanged(int state) {
  SceneManagerNode::postMainThreadTask([state] {
    // This only queues the message. The scene handles it after the visit's tasks are done, hence
    // after the notification below has been posted, whichever line comes first.
    postScene(kSceneMsgNetworkState, state);
    post(kEventNetworkChange, sceneMsgIntData(state));
  });
}

void JNIHelper::onActivityStop() {
  SceneManagerNode::postMainThreadTask([] {
    post(kEventEnterBackGround);
    postScene(kSceneMsgAppStop);
  });
}

void JNIHelper::onActivityStart() {
  SceneManagerNode::postMainThreadTask([] {
    post(kEventEnterForeGround);
    postScene(kSceneMsgAppStart);
  });
}

void JNIHelper::startGame() {
  SceneManagerNode::postMainThreadTask([] {
    // Closing comes first so that a dialog opened in answer to the quick-start event is not closed
    // along with the old ones.
    DialogManager::instance()->closeAllDialog();
    post(kEventQuickStartGame, sceneMsgIntData(kQuickStartAnyLocation));
  });
}

void JNIHelper::ExitGame() {
  SceneManagerNode::postMainThreadTask([] { eng::Director::getInstance()->end(); });
}

void JNIHelper::onShowToate(int what) {
  // Filtered on the calling thread, so other codes cost no task.
  if (what != kShowToastWhat) return;
  SceneManagerNode::postMainThreadTask([] { post(kEventShowToast); });
}

// The exported native methods: each copies its arguments and calls the core.
extern "C" {

// JNI binds a native method by this symbol name, built from package, class and method with dots
// turned into underscores. Renaming any of them on one side alone makes the Java call throw
// UnsatisfiedLinkError.
#define DDZ_NATIVE(name) JNIEXPORT void JNICALL Java_com_velnor_ddz_util_JNIHelper_##name

DDZ_NATIVE(setEntries)(JNIEnv* env, jclass, jint port, jstring ip0, jstring ip1, jstring ip2,
                       jboolean useDomain, jstring domain) {
  // The strings are copied here because env belongs to this thread and the jstring references end
  // when the call returns; neither may be carried into the task.
  JNIHelper::setEntries(port, plat::fromJava(env, ip0), plat::fromJava(env, ip1),
                        plat::fromJava(env, ip2), useDomain == JNI_TRUE,
                        plat::fromJava(env, domain));
}

// Parameter order and types must match the Java declaration, which JNI does not check. The unnamed
// parameters, labelled by position, hold their places; removing one would shift every value after
// it.
DDZ_NATIVE(setUserInfo)(JNIEnv* env, jclass, jlong userId, jstring nickname, jint sex,
                        jlong beans, jint winCount, jint loseCount, jint cardKind, jint cardDays,
                        jint /*v9*/, jint /*v10*/, jint adCoinAmount, jint adTaskAmount,
                        jint adSubsidyAmount, jint payMode, jint adAllowances2, jint /*v16*/,
                        jint tickets, jint /*v18*/, jint /*v19*/, jint cardCounterGames,
                        jint adAllowances, jint /*v22*/, jstring json) {
  JavaUserInfo info;
  info.userId = userId;
  info.nickname = plat::fromJava(env, nickname);
  info.sex = sex;
  info.beans = beans;
  info.winCount = winCount;
  info.loseCount = loseCount;
  info.cardKind = cardKind;
  info.cardDays = cardDays;
  info.adCoinAmount = adCoinAmount;
  info.adTaskAmount = adTaskAmount;
  info.adSubsidyAmount = adSubsidyAmount;
  info.payMode = payMode;
  info.adAllowances2 = adAllowances2;
  info.tickets = tickets;
  info.cardCounterGames = cardCounterGames;
  info.adAllowances = adAllowances;
  info.json = plat::fromJava(env, json);
  JNIHelper::setUserInfo(std::move(info));
}

DDZ_NATIVE(seIstVerifyLogin)(JNIEnv*, jclass, jint flag) { JNIHelper::seIstVerifyLogin(flag); }
DDZ_NATIVE(onLoginCallBack)(JNIEnv*, jclass) { JNIHelper::onLoginCallBack(); }
DDZ_NATIVE(onAdCallBack)(JNIEnv*, jclass, jint adKind) { JNIHelper::onAdCallBack(adKind); }
DDZ_NATIVE(onNetworkStateChanged)(JNIEnv*, jclass, jint state) {
  JNIHelper::onNetworkStateChanged(state);
}
DDZ_NATIVE(onActivityStop)(JNIEnv*, jclass) { JNIHelper::onActivityStop(); }
DDZ_NATIVE(onActivityStart)(JNIEnv*, jclass) { JNIHelper::onActivityStart(); }
DDZ_NATIVE(startGame)(JNIEnv*, jclass) { JNIHelper::startGame(); }
DDZ_NATIVE(ExitGame)(JNIEnv*, jclass) { JNIHelper::ExitGame(); }
DDZ_NATIVE(onShowToate)(JNIEnv*, jclass, jint what) { JNIHelper::onShowToate(what); }

// Exported for the Java part and doing nothing; they read no argument, so
// any Java declaration of them is accepted.
DDZ_NATIVE(onAutoLoginCancel)(JNIEnv*, jclass) {}
// Each still needs its symbol, since calling a native method that has none throws
// UnsatisfiedLinkError.
DDZ_NATIVE(onAdCloseCallBack)(JNIEnv*, jclass) {}
DDZ_NATIVE(onDumpEnergyChanged)(JNIEnv*, jclass) {}
DDZ_NATIVE(showNotice)(JNIEnv*, jclass) {}
DDZ_NATIVE(updateHeadPhoto)(JNIEnv*, jclass) {}
DDZ_NATIVE(onEditTextInputComplete)(JNIEnv*, jclass) {}
DDZ_NATIVE(OnjsCall)(JNIEnv*, jclass) {}
DDZ_NATIVE(OnInsertBg)(JNIEnv*, jclass) {}

#undef DDZ_NATIVE

}  // extern "C"
