/*
 * Gives the program plain C++ functions for static Java methods. A wrapper supplies class, method,
 * JNI signature and arguments to JavaBridge::callStatic and replaces a missing result with a fixed
 * default, so callers handle no JNI errors. The call_java_interface family logs a method that is
 * not found, whereas wrappers built on callQuiet stay silent. The ad functions share a list of
 * open requests: xGetNativeAd adds to it and the ad callback in JNIHelper.cpp takes from it.
 * Domain lookup at the end uses the system resolver without going through Java.
 */
#include "app/java/JavaCalls.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "app/frame/MusicController.h"
#include "app/state/TimeHelpers.h"
#include "engine/UserDefault.h"
#include "engine/core/Log.h"
#include "platform/JavaBridge.h"

// Class names in the slash form that JNI lookup expects. Moving or renaming a Java class requires
// the same change here.
const char* const kJavaMainActivity = "com/velnor/ddz/activity/MainActivity";
const char* const kJavaAdManager = "com/velnor/ddz/launch/AdManager";
const char* const kJavaPlatformPay = "com/velnor/ddz/launch/PlatformPay";
const char* const kJavaJniInterface = "com/utils/jni/PlatformJniInterface";

// Holds GetCurrTime_Ms() as of the latest xGetNativeAd call, and 0 until the first.
int64_t g_adTime = 0;

namespace {

using plat::JavaArgs;
using plat::JavaBridge;
using plat::JavaResult;
using plat::JavaStatus;

const char kSigVoid[] = "()V";
const char kSigString[] = "()Ljava/lang/String;";
const char kSigInt[] = "()I";
const char kSigBool[] = "()Z";
const char kSigS[] = "(Ljava/lang/String;)V";
const char kSigI[] = "(I)V";
const char kSigIS[] = "(ILjava/lang/String;)V";
const char kSigSS[] = "(Ljava/lang/String;Ljava/lang/String;)V";
const char kSigSSS[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
const char kSigSSI[] = "(Ljava/lang/String;Ljava/lang/String;I)V";
const char kSigSSSI[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";
const char kSigSSSII[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V";
const char kSigSSSIII[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;III)V";
const char kSigIReturnS[] = "(I)Ljava/lang/String;";
const char kSigSReturnS[] = "(Ljava/lang/String;)Ljava/lang/String;";
const char kSigIIII[] = "(IIII)V";


// One generic call; a missing method is logged under the caller's name.
JavaResult callLogged(const char* caller, const char* cls, const char* method,
                      const char* signature, const JavaArgs& args = {}) {
  // Null names are replaced by empty text here and in the log line, since the %s below must not
  // receive a null pointer.
  JavaResult r = JavaBridge::callStatic(cls ? cls : "", method ? method : "", signature, args);
  // Other statuses pass without a log line; the caller sees them through ok() or the default
  // value.
  if (r.status == JavaStatus::Missing) {
    eng::log("%s can not call function:%s", caller, method ? method : "");
  }
  return r;
}

// A wrapper's own lookup: no log line when missing.
JavaResult callQuiet(const char* cls, const char* method, const char* signature,
                     const JavaArgs& args = {}) {
  return JavaBridge::callStatic(cls, method, signature, args);
}

// The settings dialog's vibration switch; on until switched off.
bool vibrationOn() { return eng::UserDefault::getInstance()->getBoolForKey(kSettingVibrate, true); }

}  // namespace

bool call_java_interface_login_with_return(const char* cls, const char* method) {
  // __func__ is the name of this public function, so the log tells which entry point was used. The
  // void variants drop the result, leaving the log as the only trace of a missing method.
  return callLogged(__func__, cls, method, kSigVoid).ok();
}

void call_java_interface(const char* cls, const char* method) {
  callLogged(__func__, cls, method, kSigVoid);
}

std::string call_java_interface_with_return(const char* cls, const char* method) {
  // An empty result is ambiguous: the call may have failed, or Java may have returned empty text.
  return callLogged(__func__, cls, method, kSigString).stringOr("");
}

int call_java_interface_with_return_int(const char* cls, const char* method) {
  // Likewise, 0 can be a real answer or the default after a failed call.
  return callLogged(__func__, cls, method, kSigInt).intOr(0);
}

void call_java_interface_with_str(const char* cls, const char* method, const std::string& a) {
  callLogged(__func__, cls, method, kSigS, {a});
}

void call_java_interface_with_integer(const char* cls, const char* method, int a) {
  callLogged(__func__, cls, method, kSigI, {a});
}

void call_java_interface_with_integer_str(const char* cls, const char* method, int a,
                                          const std::string& b) {
  // The argument list must follow the signature in order and kind: int first, then text. The same
  // holds for each wrapper below.
  callLogged(__func__, cls, method, kSigIS, {a, b});
}

void call_java_interface_with_str_str(const char* cls, const char* method, const std::string& a,
                                      const std::string& b) {
  callLogged(__func__, cls, method, kSigSS, {a, b});
}

void call_java_interface_with_str_str_str(const char* cls, const char* method,
                                          const std::string& a, const std::string& b,
                                          const std::string& c) {
  callLogged(__func__, cls, method, kSigSSS, {a, b, c});
}

void call_java_interface_with_str_str_integer(const char* cls, const char* method,
                                              const std::string& a, const std::string& b, int c) {
  callLogged(__func__, cls, method, kSigSSI, {a, b, c});
}

void call_java_interface_with_str_str_str_integer(const char* cls, const char* method,
                                                  const std::string& a, const std::string& b,
                                                  const std::string& c, int d) {
  callLogged(__func__, cls, method, kSigSSSI, {a, b, c, d});
}

void call_java_interface_with_str_str_str_integer_integer(const char* cls, const char* method,
                                                          const std::string& a,
                                                          const std::string& b,
                                                          const std::string& c, int d, int e) {
  callLogged(__func__, cls, method, kSigSSSII, {a, b, c, d, e});
}

// Overloads the function above under the same name; the number of trailing ints decides. Two ints
// after the strings select "II", three select "III", so one argument more or less reaches a
// different Java signature.
void call_java_interface_with_str_str_str_integer_integer(const char* cls, const char* method,
                                                          const std::string& a,
                                                          const std::string& b,
                                                          const std::string& c, int d, int e,
                                                          int f) {
  callLogged(__func__, cls, method, kSigSSSIII, {a, b, c, d, e, f});
}

std::string call_java_interface_with_integer_return(const char* cls, const char* method, int a) {
  return callLogged(__func__, cls, method, kSigIReturnS, {a}).stringOr("");
}

std::string call_java_interface_with_str_return(const char* cls, const char* method,
                                                const std::string& a) {
  return callLogged(__func__, cls, method, kSigSReturnS, {a}).stringOr("");
}

// Defaults to true, so when Java gives no answer the network counts as available and callers go on
// to try it.
bool xIsNetworkOk() { return callQuiet(kJavaMainActivity, "isNetWorkOK", kSigBool).boolOr(true); }

int xGetNetProvider() {
  return callQuiet(kJavaMainActivity, "getNetworkProvider", kSigInt).intOr(0);
}

void xDoVibrate(int ms) {
  // Read from the store on each call, so a changed setting applies to the next vibration without
  // further wiring.
  if (!vibrationOn()) return;
  callQuiet(kJavaMainActivity, "doVibrate", kSigI, {ms});
}

// These wrappers go through the generic functions, so a missing method is logged under the generic
// name, not under the wrapper's.
std::string xGetAppInfo() { return call_java_interface_with_return(kJavaMainActivity, "getAppInfo"); }
std::string xGetUIDSign() { return call_java_interface_with_return(kJavaMainActivity, "getUIDSign"); }
std::string xGetActivityUrl() {
  return call_java_interface_with_return(kJavaMainActivity, "getActivityURL");
}
std::string xGetGameVer() { return call_java_interface_with_return(kJavaMainActivity, "getGameVer"); }
std::string xGetGameChn() { return call_java_interface_with_return(kJavaMainActivity, "getGameChn"); }
std::string xGetActivityNumUrl() {
  return call_java_interface_with_return(kJavaMainActivity, "getActivityNumURL");
}
int xGetGameVerCode() {
  return call_java_interface_with_return_int(kJavaMainActivity, "getGameVerCode");
}
void xInitEditText() { call_java_interface(kJavaMainActivity, "initEditText"); }
void xInitPlatform() { call_java_interface(kJavaMainActivity, "initPlatformJNI"); }
void xFeedBack() { call_java_interface(kJavaMainActivity, "feedback"); }
void xRestartGame() { call_java_interface(kJavaMainActivity, "restartGame"); }
void xJumpToDial(const std::string& number) {
  call_java_interface_with_str(kJavaMainActivity, "jumpToDial", number);
}
void xCopyToClipboard(const std::string& text) {
  call_java_interface_with_str(kJavaMainActivity, "copyToClipboard", text);
}
std::string xGetImei() { return call_java_interface_with_return(kJavaMainActivity, "getImei"); }
std::string xGetMAC() { return call_java_interface_with_return(kJavaMainActivity, "getMAC"); }
std::string xGetSimInfo() { return call_java_interface_with_return(kJavaMainActivity, "getSIMInfo"); }
std::string xGetImsi() { return call_java_interface_with_return(kJavaMainActivity, "getImsi"); }
std::string xGetNetworkType() {
  return call_java_interface_with_return(kJavaMainActivity, "GetNetWorkType");
}

namespace {
// The kinds asked for and not yet reported, one entry per request.
std::multiset<int>& requestedAds() {
  // No lock guards this set, so every use must be on the main thread. A multiset keeps two open
  // requests of one kind as two entries.
  static std::multiset<int> kinds;
  return kinds;
}
}  // namespace

bool takeRequestedAd(int kind) {
  auto it = requestedAds().find(kind);
  if (it == requestedAds().end()) return false;
  // Erasing by iterator removes one entry; erasing by value would remove all requests of that
  // kind. With 3 requested twice, two calls return true and the third returns false.
  requestedAds().erase(it);
  return true;
}

// Reports for requests made before this call are then ignored as not requested.
void clearRequestedAds() { requestedAds().clear(); }

void xGetNativeAd(int kind) {
  // Time and kind are recorded before Java is asked, so the request is already listed whenever the
  // report is handled.
  g_adTime = GetCurrTime_Ms();
  requestedAds().insert(kind);
  callQuiet(kJavaAdManager, "showNativeStatic", kSigI, {kind});
}
// Neither this call nor the next adds to the request list, so they do not make a later ad report
// count.
void xGetInsertAd() { call_java_interface(kJavaAdManager, "showInsertStatic"); }
void xCloseBanner() { call_java_interface(kJavaAdManager, "closeBannerStatic"); }

// Differs from xFeedBack by one capital letter: this one sends text to the pay class, the other
// calls the activity with no argument.
void xfeedBack(const std::string& text) {
  call_java_interface_with_str(kJavaPlatformPay, "feedBack", text);
}

void xAddEditText(int tag) { call_java_interface_with_integer(kJavaJniInterface, "addEditText", tag); }
void xRemoveEditText(int tag) {
  call_java_interface_with_integer(kJavaJniInterface, "removeEditText", tag);
}
// Uses callQuiet directly, as no generic wrapper takes four ints; a missing method therefore
// leaves no log line.
void xSetEditTextColorByTag(int tag, int r, int g, int b) {
  callQuiet(kJavaJniInterface, "setTextContentColorByTag", kSigIIII, {tag, r, g, b});
}
std::string xGetEditContentByTag(int tag) {
  return call_java_interface_with_integer_return(kJavaJniInterface, "getTextContentByTag", tag);
}
void xSetEditTextContentByTag(int tag, const std::string& text) {
  call_java_interface_with_integer_str(kJavaJniInterface, "setTextContentByTag", tag, text);
}
void xSetHintContentByTag(int tag, const std::string& text) {
  call_java_interface_with_integer_str(kJavaJniInterface, "setHintContentByTag", tag, text);
}

// This and the next two return constants without asking Java. The -1 lies outside the ports 1 to
// 65535 that JNIHelper::setEntries accepts.
std::string xGetConfigIp() { return std::string(); }
int xGetConfigPort() { return -1; }
int xGetConfigUserId() { return -1; }

std::string xGetIpByDomain(const std::string& domain) {
  // c_str() ends at the first NUL, so a name containing one would be looked up in shortened form.
  if (domain.empty() || domain.find('\0') != std::string::npos) return std::string();
  addrinfo hints;
  // getaddrinfo requires the unused hint fields to be zero or null; leftover stack bytes could
  // make it fail.
  std::memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_INET;
  // Naming one socket type keeps the resolver from listing the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // This blocks until the resolver answers or gives up, so the calling thread must be able to
  // wait. On failure there is no list to free.
  if (getaddrinfo(domain.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    return std::string();
  }
  std::string last;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    if (a->ai_family != AF_INET || a->ai_addr == nullptr) continue;
    // Dotted IPv4 text needs at most 16 bytes with its terminator, so 32 leaves room.
    char text[32] = {0};
    // The cast is valid because the family test above has established that this address is a
    // sockaddr_in.
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text)) == nullptr) continue;
    std::printf(" address:%s\n", text);
    // Each usable address overwrites the previous one, so with three results the third is
    // returned; with none, the text stays empty.
    last = text;
  }
  // Nothing in the loop returns early, so the list is freed on every path that obtained one. The
  // result is a copy and does not depend on it.
  freeaddrinfo(found);
  return last;
}

// Accepts an event and discards it, so callers can report without any effect.
void xOnEvent(const std::string& /*name*/, const std::string& /*text*/) {}
