// Test-only natives of jvmtest.Probe: they let the VM test drive the library
// (outbound calls, frames) and read back what it holds.
#include <jni.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "app/frame/ParentScene.h"
#include "app/frame/SceneManagerNode.h"
#include "app/java/JavaCalls.h"
#include "app/java/OEntries.h"
#include "app/java/PayOrderGuard.h"
#include "app/java/PayUtil.h"
#include "app/state/AppGlobals.h"
#include "app/state/ShopData.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "client/ClientLaunch.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "net/link/SceneMessages.h"
#include "net/proto/HallRecords.h"
#include "platform/JniText.h"

namespace {

// What reached the screens, in order: "event name:object" and
// "scene id:data"; a login callback also shows the nickname it found.
std::vector<std::string>& seen() {
  // Built on the first call and shared by the scene, the observers and the "frame" action. "frame"
  // empties it after reading, so each answer holds only what arrived since the one before; setUp
  // leaves waiting lines in place.
  static std::vector<std::string> lines;
  return lines;
}

// Stands in as the running scene and turns each message it is handed into one text line, so a
// message with id 7 and value 3 reads "scene 7:3".
class ProbeScene : public ParentScene {
 public:
  void onMessage(int id, ScenePayload& payload) override {
    seen().push_back("scene " + std::to_string(id) + ":" + std::to_string(payload.value()));
  }
};

// Only events in this list leave a line in seen(); one posted under another name goes unnoticed
// until it is added here.
const char* const kObserved[] = {"kEventLoginCallBack", "EVENT_AD_CALLBACK",
                                 "EVENT_NETWORK_CHANGE", "EventEnterBackGround",
                                 "EventEnterForeGround", "kEventQuickStartGame",
                                 "kEventShowToast"};
// Only the address matters: it is the key under which the observers are added and removed. The
// value is not read.
int g_observer;

// Puts the engine into a known state with a fresh ProbeScene running and the observers attached.
// The director is reset before the new scene is built and handed over, and one loop step runs
// before the observers are added, so events posted during that step leave no line.
void setUp() {
  eng::Director* d = eng::Director::getInstance();
  d->reset();
  SceneManagerNode::getInstance();
  auto* scene = buildScene<ProbeScene>();
  // Gives this function's reference to the autorelease pool, so the scene is not released by hand
  // later.
  scene->autorelease();
  d->runWithScene(scene);
  d->mainLoop();
  auto& nc = eng::NotificationCenter::getInstance();
  // Drops the registrations of an earlier setUp; without this a second call would record each
  // event twice.
  nc.removeAllObservers(&g_observer);
  for (const char* name : kObserved) {
    // The name is captured by value because the loop variable is gone when an event arrives; the
    // pointer itself stays valid, as it refers to a string literal.
    nc.addObserver(&g_observer, [name](void* obj) {
      std::string line = std::string(name) + ":" + std::to_string(sceneMsgDataInt(obj));
      // The nickname is read at the moment of the event, which shows whether the user data was
      // already filled when the login callback went out.
      if (std::string(name) == "kEventLoginCallBack") line += " " + UserData::getInstance()->nickname;
      seen().push_back(line);
    }, name);
  }
}

// Library state as text, for the Java side to compare.
std::string state(const std::string& key) {
  // Each key answers with one line of text, fields parted by bars. An unknown key gives a readable
  // message instead of an empty answer, so a mistyped key shows up in the comparison on the Java
  // side.
  const UserData* u = UserData::getInstance();
  if (key == "entries") {
    const OEntries* e = OEntries::instance();
    return std::to_string(e->port) + "|" + e->ips[0] + "|" + e->ips[1] + "|" + e->ips[2] + "|" +
           std::to_string(e->useDomain) + "|" + e->domain;
  }
  if (key == "profile") {
    // The red point, the new player kind and the day are joined without a bar: 1, 2 and 3 come out
    // as "123". The Java side compares the whole text, so a change of order or separator here has
    // to be made there too.
    return std::to_string(u->userId) + "|" + u->nickname + "|" + std::string(1, u->sex) + "|" +
           std::to_string(u->beans) + "|" + std::to_string(u->tickets) + "|" +
           std::to_string(u->payMode) + "|" + u->headIndex + "|" + std::to_string(u->vipRedPoint) +
           std::to_string(u->newPlayerKind) + std::to_string(u->newPlayerDay) + "|" +
           std::to_string(g_vipLevel) + "|" +
           std::to_string(UserPropData::getInstance()->getValue(3001));
  }
  if (key == "token") return u->accountToken;
  if (key == "verify") return std::to_string(g_is_verify_login);
  if (key == "ended") return std::to_string(eng::Director::getInstance()->isEnded());
  return "no such state: " + key;
}

// Never fails: text without leading digits gives 0 and whatever follows the number is ignored, so
// "12ab" gives 12.
int toInt(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }

using Action = std::function<std::string(const std::string& arg)>;

// Maps the name given by Java to the code to run. Actions without a result answer with an empty
// string; their effect has to be checked elsewhere, for example on the Java side or through
// "state" and "frame".
const std::map<std::string, Action>& actions() {
  static const std::map<std::string, Action> table = {
      {"xIsNetworkOk", [](const std::string&) { return std::to_string(xIsNetworkOk()); }},
      {"xGetNetProvider", [](const std::string&) { return std::to_string(xGetNetProvider()); }},
      {"xGetGameVerCode", [](const std::string&) { return std::to_string(xGetGameVerCode()); }},
      {"xDoVibrate", [](const std::string& a) { xDoVibrate(toInt(a)); return std::string(); }},
      {"xGetGameVer", [](const std::string&) { return xGetGameVer(); }},
      {"xGetGameChn", [](const std::string&) { return xGetGameChn(); }},
      {"xGetImei", [](const std::string&) { return xGetImei(); }},
      {"xGetNetworkType", [](const std::string&) { return xGetNetworkType(); }},
      {"xInitPlatform", [](const std::string&) { xInitPlatform(); return std::string(); }},
      {"xRestartGame", [](const std::string&) { xRestartGame(); return std::string(); }},
      {"xCopyToClipboard", [](const std::string& a) { xCopyToClipboard(a); return std::string(); }},
      {"xJumpToDial", [](const std::string& a) { xJumpToDial(a); return std::string(); }},
      {"xfeedBack", [](const std::string& a) { xfeedBack(a); return std::string(); }},
      {"xGetNativeAd", [](const std::string& a) { xGetNativeAd(toInt(a)); return std::string(); }},
      {"xCloseBanner", [](const std::string&) { xCloseBanner(); return std::string(); }},
      {"xSetEditTextColorByTag",
       [](const std::string& a) { xSetEditTextColorByTag(toInt(a), 1, 2, 3); return std::string(); }},
      {"xGetEditContentByTag",
       [](const std::string& a) { return xGetEditContentByTag(toInt(a)); }},
      {"xSetEditTextContentByTag",
       [](const std::string& a) { xSetEditTextContentByTag(9, a); return std::string(); }},
      {"login",
       [](const std::string&) {
         return std::to_string(call_java_interface_login_with_return(kJavaPlatformPay, "login"));
       }},
      {"onEvent",
       [](const std::string& a) {
         // The event name is fixed and the argument travels as the last string, so a test can send
         // any text through it.
         call_java_interface_with_str_str(kJavaMainActivity, "onEvent", "hallserver_login_fail", a);
         return std::string();
       }},
      {"payPlatform",
       [](const std::string& a) {
         // Three strings followed by two ints. The fixed values differ from each other, so swapped
         // arguments would be noticed by the receiver.
         call_java_interface_with_str_str_str_integer_integer(kJavaPlatformPay, "payPlatform",
                                                              "order-1", a, "p&q", 990, 1);
         return std::string();
       }},
      {"missingMethod",
       [](const std::string&) {
         // Returns what the bridge answers when the method cannot be found, so the test can check
         // that a failed lookup comes back as a normal result.
         return call_java_interface_with_return(kJavaMainActivity, "noSuchMethod");
       }},
      {"missingClass",
       [](const std::string&) { return call_java_interface_with_return("com/none/Nope", "x"); }},
      {"wrongSignature",
       // getGameVer exists, but not as ()I.
       [](const std::string&) {
         return std::to_string(call_java_interface_with_return_int(kJavaMainActivity, "getGameVer"));
       }},
      {"setUp", [](const std::string&) { setUp(); return std::string(); }},
      {"launch",
       // The start as the platform runs it: "running scene|start-up lines written".
       [](const std::string&) {
         int startLines = 0;
         // While this sink is installed, log lines are only compared, not passed on to the
         // previous one. It refers to the local counter, so the previous sink has to be back
         // before this action returns.
         eng::LogSink previous = eng::setLogSink([&](const std::string& line) {
           if (line == kClientStartLine) ++startLines;
         });
         GameApp* app = startClientApp();
         // One loop step runs before the scene is read and while the sink still counts, so
         // start-up lines written during that step are included.
         eng::Director::getInstance()->mainLoop();
         eng::setLogSink(previous);
         // The cast gives null both when no scene runs and when the running one is not a
         // ParentScene; both are reported as "none".
         auto* scene = dynamic_cast<ParentScene*>(eng::Director::getInstance()->getRunningScene());
         std::string name = scene ? scene->getSceneName() : std::string("none");
         std::string out = name + "|" + std::to_string(startLines);
         if (GameApp::getInstance() != app) out += "|not the one application";
         return out;
       }},
      {"frame",
       [](const std::string&) {
         // The step runs before the lines are collected, so what it delivers is already in this
         // answer, one line per message in order of arrival.
         eng::Director::getInstance()->mainLoop();
         std::string out;
         for (const std::string& l : seen()) out += l + "\n";
         seen().clear();
         return out;
       }},
      {"startPay",
       // arg: "payType|goodsId|payMode|price in yuan|goods name"
       [](const std::string& a) {
         std::vector<std::string> f;
         size_t from = 0;
         // Cuts at each bar and leaves the text after the last one for the push below.
         // "1|2|3|6.5|Tea" gives four fields here and "Tea" as the fifth; a goods name containing
         // a bar gives six and is refused.
         for (size_t bar; (bar = a.find('|', from)) != std::string::npos; from = bar + 1) {
           f.push_back(a.substr(from, bar - from));
         }
         f.push_back(a.substr(from));
         if (f.size() != 5) return std::string("bad startPay argument");
         ShopGoodsInfo goods;
         goods.goodsId = toInt(f[1]);
         goods.moneyPrice = std::strtof(f[3].c_str(), nullptr);
         goods.name = f[4];
         // Replaces the whole list, so the only item on sale has the same goods id as the order
         // built below.
         ShopData::getInstance()->diamondGoods = {goods};
         UserData::getInstance()->payMode = toInt(f[2]);
         UserData::getInstance()->accountToken = "tok";
         PayInfo info;
         info.payType = toInt(f[0]);
         info.goodsId = toInt(f[1]);
         // Needs more than 32 bits, so a conversion to int on the way to Java would change the
         // number.
         info.value540 = 9876543210123LL;
         // The four bytes are the UTF-8 form of one character above U+FFFF. Java holds it as a
         // surrogate pair and JNI's modified UTF-8 writes it differently, so it shows whether the
         // text conversion handles both.
         info.orderId = "ord-\xF0\x9F\x98\x80";
         info.payParam = "pp";
         info.text660 = "t660";
         PayOrderGuard::getInstance()->noteRequest(info.goodsId);  // as a sent "c83" does
         PayUtil::getInstance()->startPay(info);
         return std::string();
       }},
      {"fromThread",
       [](const std::string&) {
         std::string out;
         // A thread started in native code is not attached to the VM, so the call works only if
         // the bridge gets an environment for this thread itself. The result is read after join,
         // which makes the unguarded string access well ordered.
         std::thread t([&out] { out = xGetGameChn(); });
         t.join();
         return out;
       }},
  };
  return table;
}

}  // namespace

extern "C" {

// The product library, loaded first, has set the bridge up; loading the probe
// must not find the product's JNI_OnLoad through its dependency and run it again.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* /*vm*/, void* /*reserved*/) { return JNI_VERSION_1_6; }

// Single entry point for the Java test: "state" reads library state with the argument as key, any
// other name is looked up in the action table. An unknown name is answered with text rather than
// an exception.
JNIEXPORT jstring JNICALL Java_jvmtest_Probe_call(JNIEnv* env, jclass, jstring what, jstring arg) {
  const std::string name = plat::fromJava(env, what);
  auto it = actions().find(name);
  if (name == "state") return plat::toJava(env, state(plat::fromJava(env, arg)));
  if (it == actions().end()) return plat::toJava(env, "no such action: " + name);
  return plat::toJava(env, it->second(plat::fromJava(env, arg)));
}

// The UTF-8 bytes the library makes of a Java string.
JNIEXPORT jbyteArray JNICALL Java_jvmtest_Probe_utf8(JNIEnv* env, jclass, jstring text) {
  const std::string s = plat::fromJava(env, text);
  jbyteArray out = env->NewByteArray(static_cast<jsize>(s.size()));
  // NewByteArray returns null with an OutOfMemoryError pending; returning at once lets Java throw
  // it, as further JNI calls are not allowed in that state.
  if (out == nullptr) return nullptr;
  // Copies the bytes into the Java array, so the local string may go out of scope. Handing back
  // raw bytes lets the test compare the exact encoding.
  env->SetByteArrayRegion(out, 0, static_cast<jsize>(s.size()),
                          reinterpret_cast<const jbyte*>(s.data()));
  return out;
}

// The Java string the library makes of UTF-8 bytes.
JNIEXPORT jstring JNICALL Java_jvmtest_Probe_fromUtf8(JNIEnv* env, jclass, jbyteArray bytes) {
  const jsize n = env->GetArrayLength(bytes);
  // The length comes from the array and not from a terminator, so zero bytes inside the text are
  // kept. The string is sized first because the region is copied straight into its buffer.
  std::string s(static_cast<size_t>(n), '\0');
  if (n > 0) env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(&s[0]));
  return plat::toJava(env, s);
}

}  // extern "C"
