#include "app/java/JavaCalls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/UserDefault.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "platform/JavaStandIn.h"
#include "tests/support/JavaStandInTest.h"

namespace {

using plat::JavaArgs;
using plat::JavaReply;
using plat::JavaValue;

class JavaCallsTest : public eng::test::JavaStandInTest {
 protected:
  void TearDown() override {
    // The fake clock is global, so it is removed before the base class cleans up, or later tests
    // would read a frozen time.
    eng::clock::setWallMs(nullptr);
    JavaStandInTest::TearDown();
  }
  // Answers every call to (cls, method, sig) with value.
  void answer(const char* cls, const char* method, const char* sig, JavaReply value) {
    // The value is captured by copy because the handler is kept and called after this function has
    // returned. The signature is part of the key, so one method name can have a different answer
    // for each signature.
    java.setHandler(cls, method, sig, [value](const JavaArgs&) { return value; });
  }
};

const char kCls[] = "com/example/Host";
const char kM[] = "m";

// One row per generic caller. The call turns its result into text, so that callers returning bool,
// int, string or nothing fit in one table; those without a result give an empty text.
struct GenericCase {
  const char* caller;
  const char* signature;
  std::function<std::string()> call;  // the caller's result as text
  JavaArgs expectedArgs;
};

const std::vector<GenericCase>& genericCases() {
  static const std::vector<GenericCase> cases = {
      {"call_java_interface_login_with_return", "()V",
       [] { return std::to_string(call_java_interface_login_with_return(kCls, kM)); }, {}},
      {"call_java_interface", "()V", [] { call_java_interface(kCls, kM); return std::string(); }, {}},
      {"call_java_interface_with_return", "()Ljava/lang/String;",
       [] { return call_java_interface_with_return(kCls, kM); }, {}},
      {"call_java_interface_with_return_int", "()I",
       [] { return std::to_string(call_java_interface_with_return_int(kCls, kM)); }, {}},
      {"call_java_interface_with_str", "(Ljava/lang/String;)V",
       [] { call_java_interface_with_str(kCls, kM, "a"); return std::string(); }, {"a"}},
      {"call_java_interface_with_integer", "(I)V",
       [] { call_java_interface_with_integer(kCls, kM, 7); return std::string(); }, {7}},
      {"call_java_interface_with_integer_str", "(ILjava/lang/String;)V",
       [] { call_java_interface_with_integer_str(kCls, kM, 7, "b"); return std::string(); },
       {7, "b"}},
      {"call_java_interface_with_str_str", "(Ljava/lang/String;Ljava/lang/String;)V",
       [] { call_java_interface_with_str_str(kCls, kM, "a", "b"); return std::string(); },
       {"a", "b"}},
      {"call_java_interface_with_str_str_str",
       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
       [] { call_java_interface_with_str_str_str(kCls, kM, "a", "b", "c"); return std::string(); },
       {"a", "b", "c"}},
      {"call_java_interface_with_str_str_integer", "(Ljava/lang/String;Ljava/lang/String;I)V",
       [] { call_java_interface_with_str_str_integer(kCls, kM, "a", "b", 3); return std::string(); },
       {"a", "b", 3}},
      {"call_java_interface_with_str_str_str_integer",
       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
       [] {
         call_java_interface_with_str_str_str_integer(kCls, kM, "a", "b", "c", 4);
         return std::string();
       },
       {"a", "b", "c", 4}},
      {"call_java_interface_with_str_str_str_integer_integer",
       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V",
       [] {
         call_java_interface_with_str_str_str_integer_integer(kCls, kM, "a", "b", "c", 4, 5);
         return std::string();
       },
       {"a", "b", "c", 4, 5}},
      {"call_java_interface_with_str_str_str_integer_integer",
       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;III)V",
       [] {
         // An overload of the caller above: the third integer alone selects the signature with
         // III. Both log under the same name.
         call_java_interface_with_str_str_str_integer_integer(kCls, kM, "a", "b", "c", 4, 5, 6);
         return std::string();
       },
       {"a", "b", "c", 4, 5, 6}},
      {"call_java_interface_with_integer_return", "(I)Ljava/lang/String;",
       [] { return call_java_interface_with_integer_return(kCls, kM, 9); }, {9}},
      {"call_java_interface_with_str_return", "(Ljava/lang/String;)Ljava/lang/String;",
       [] { return call_java_interface_with_str_return(kCls, kM, "q"); }, {"q"}},
  };
  return cases;
}

TEST_F(JavaCallsTest, GenericCallersUseTheirSignatureAndLogAMissingMethod) {
  for (const GenericCase& c : genericCases()) {
    SCOPED_TRACE(c.signature);
    // The calls and the log are emptied for each row, since exactly one of each is expected below.
    java.clearCalls();
    logs.clear();
    // No handler is set for this class, so every caller takes the path of a missing method. A bool
    // result becomes "0" here, just like an int.
    const std::string result = c.call();
    // Defaults: false, 0 or the empty text.
    EXPECT_TRUE(result.empty() || result == "0") << result;
    // The attempt is recorded even though nothing answers it, which is how signature and arguments
    // can be checked.
    auto calls = java.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].cls, kCls);
    EXPECT_EQ(calls[0].signature, c.signature);
    EXPECT_EQ(calls[0].args, c.expectedArgs);
    ASSERT_EQ(logs.size(), 1u);
    // For the second row this reads "call_java_interface can not call function:m". The name logged
    // is that of the generic caller, not of a wrapper above it.
    EXPECT_EQ(logs[0], std::string(c.caller) + " can not call function:" + kM);
  }
}

TEST_F(JavaCallsTest, GenericCallersReturnWhatJavaReturns) {
  // All four answers share one class and method and are told apart by signature alone. An empty
  // reply means a normal return for a void method and a null reference for a string.
  answer(kCls, kM, "()V", JavaReply());
  answer(kCls, kM, "()I", JavaReply(12));
  answer(kCls, kM, "()Ljava/lang/String;", JavaReply("v1.2"));
  answer(kCls, kM, "(I)Ljava/lang/String;", JavaReply());  // null string
  // The Java method returns nothing; true only says that it was found and ran.
  EXPECT_TRUE(call_java_interface_login_with_return(kCls, kM));
  EXPECT_EQ(call_java_interface_with_return_int(kCls, kM), 12);
  EXPECT_EQ(call_java_interface_with_return(kCls, kM), "v1.2");
  // A null string from Java becomes an empty one, so callers can't tell the two apart.
  EXPECT_EQ(call_java_interface_with_integer_return(kCls, kM, 1), "");
  EXPECT_TRUE(logs.empty());
}

// An exception gives the same results as a missing method: 0 for the int and false for the login
// call. The network check falls back to true, so a failing query is not reported as being offline.
TEST_F(JavaCallsTest, ThrowingMethodGivesTheDefault) {
  answer(kCls, kM, "()I", JavaReply::exception());
  answer(kCls, kM, "()V", JavaReply::exception());
  answer(kJavaMainActivity, "isNetWorkOK", "()Z", JavaReply::exception());
  EXPECT_EQ(call_java_interface_with_return_int(kCls, kM), 0);
  EXPECT_FALSE(call_java_interface_login_with_return(kCls, kM));
  EXPECT_TRUE(xIsNetworkOk());
}

// One row per wrapper: the call with sample arguments, then the class, method, signature and
// argument list it must produce.
struct WrapperCase {
  std::function<void()> call;
  const char* cls;
  const char* method;
  const char* signature;
  JavaArgs args;
};

TEST_F(JavaCallsTest, WrappersCallTheirClassMethodAndSignature) {
  const char* const S = "()Ljava/lang/String;";
  // Where a row passes several arguments they differ from each other, so a changed order is
  // noticed: the color call must send 3, 1, 2, 4 just as given. Note that xFeedBack and xfeedBack
  // differ only in case but call different classes, the second with a text. The vibrate row needs
  // the vibration switch to be on, as it is by default.
  const WrapperCase cases[] = {
      {[] { xIsNetworkOk(); }, kJavaMainActivity, "isNetWorkOK", "()Z", {}},
      {[] { xGetNetProvider(); }, kJavaMainActivity, "getNetworkProvider", "()I", {}},
      {[] { xDoVibrate(300); }, kJavaMainActivity, "doVibrate", "(I)V", {300}},
      {[] { xGetAppInfo(); }, kJavaMainActivity, "getAppInfo", S, {}},
      {[] { xGetUIDSign(); }, kJavaMainActivity, "getUIDSign", S, {}},
      {[] { xGetActivityUrl(); }, kJavaMainActivity, "getActivityURL", S, {}},
      {[] { xGetGameVer(); }, kJavaMainActivity, "getGameVer", S, {}},
      {[] { xGetGameChn(); }, kJavaMainActivity, "getGameChn", S, {}},
      {[] { xGetActivityNumUrl(); }, kJavaMainActivity, "getActivityNumURL", S, {}},
      {[] { xGetGameVerCode(); }, kJavaMainActivity, "getGameVerCode", "()I", {}},
      {[] { xInitEditText(); }, kJavaMainActivity, "initEditText", "()V", {}},
      {[] { xInitPlatform(); }, kJavaMainActivity, "initPlatformJNI", "()V", {}},
      {[] { xFeedBack(); }, kJavaMainActivity, "feedback", "()V", {}},
      {[] { xRestartGame(); }, kJavaMainActivity, "restartGame", "()V", {}},
      {[] { xJumpToDial("95555"); }, kJavaMainActivity, "jumpToDial", "(Ljava/lang/String;)V",
       {"95555"}},
      {[] { xCopyToClipboard("id 7"); }, kJavaMainActivity, "copyToClipboard",
       "(Ljava/lang/String;)V", {"id 7"}},
      {[] { xGetImei(); }, kJavaMainActivity, "getImei", S, {}},
      {[] { xGetMAC(); }, kJavaMainActivity, "getMAC", S, {}},
      {[] { xGetSimInfo(); }, kJavaMainActivity, "getSIMInfo", S, {}},
      {[] { xGetImsi(); }, kJavaMainActivity, "getImsi", S, {}},
      {[] { xGetNetworkType(); }, kJavaMainActivity, "GetNetWorkType", S, {}},
      {[] { xGetNativeAd(5); }, kJavaAdManager, "showNativeStatic", "(I)V", {5}},
      {[] { xGetInsertAd(); }, kJavaAdManager, "showInsertStatic", "()V", {}},
      {[] { xCloseBanner(); }, kJavaAdManager, "closeBannerStatic", "()V", {}},
      {[] { xfeedBack("slow"); }, kJavaPlatformPay, "feedBack", "(Ljava/lang/String;)V", {"slow"}},
      {[] { xAddEditText(3); }, kJavaJniInterface, "addEditText", "(I)V", {3}},
      {[] { xRemoveEditText(3); }, kJavaJniInterface, "removeEditText", "(I)V", {3}},
      {[] { xSetEditTextColorByTag(3, 1, 2, 4); }, kJavaJniInterface, "setTextContentColorByTag",
       "(IIII)V", {3, 1, 2, 4}},
      {[] { xGetEditContentByTag(3); }, kJavaJniInterface, "getTextContentByTag",
       "(I)Ljava/lang/String;", {3}},
      {[] { xSetEditTextContentByTag(3, "t"); }, kJavaJniInterface, "setTextContentByTag",
       "(ILjava/lang/String;)V", {3, "t"}},
      {[] { xSetHintContentByTag(3, "h"); }, kJavaJniInterface, "setHintContentByTag",
       "(ILjava/lang/String;)V", {3, "h"}},
  };
  for (const WrapperCase& c : cases) {
    SCOPED_TRACE(c.method);
    java.clearCalls();
    c.call();
    auto calls = java.calls();
    // Each wrapper must reach Java exactly once; its result is ignored here and checked in other
    // tests.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].cls, c.cls);
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(calls[0].signature, c.signature);
    EXPECT_EQ(calls[0].args, c.args);
  }
}

TEST_F(JavaCallsTest, WrapperDefaultsWhenJavaLacksTheMethod) {
  // With no handler set, the network counts as available and the provider as 0.
  EXPECT_TRUE(xIsNetworkOk());
  EXPECT_EQ(xGetNetProvider(), 0);
  xSetEditTextColorByTag(1, 2, 3, 4);
  EXPECT_TRUE(logs.empty());  // these look their method up themselves, quietly
  EXPECT_EQ(xGetGameVer(), "");
  // xGetGameVer() goes through a generic caller, which logs the missing method, so this is the
  // first line in the log.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("getGameVer"), std::string::npos);
  EXPECT_EQ(xGetGameVerCode(), 0);

  answer(kJavaMainActivity, "isNetWorkOK", "()Z", JavaReply(false));
  answer(kJavaMainActivity, "getNetworkProvider", "()I", JavaReply(2));
  // Now that Java answers, its false must get through, which shows that true is only the fallback.
  EXPECT_FALSE(xIsNetworkOk());
  EXPECT_EQ(xGetNetProvider(), 2);
}

TEST_F(JavaCallsTest, VibratesOnlyWhileTheVibrationSwitchIsOn) {
  auto* settings = eng::UserDefault::getInstance();
  // Removes any stored setting, so the first call meets a switch that has no value yet.
  settings->reset();
  xDoVibrate(100);  // never switched: on
  settings->setBoolForKey("isVibrate", false);
  xDoVibrate(200);
  settings->setBoolForKey("isVibrate", true);
  xDoVibrate(300);
  // The settings object is shared with other tests, which expect the switch in its default state.
  settings->reset();
  auto calls = java.callsTo("doVibrate");
  // Of the three calls only 100 and 300 reach Java; 200 is stopped on the C++ side while the
  // switch is off.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, JavaArgs{100});
  EXPECT_EQ(calls[1].args, JavaArgs{300});
}

// The time is stored although no handler answers the ad call, so it marks the request and not a
// success. It is kept in milliseconds of the wall clock, unrounded: the trailing 123 must survive.
TEST_F(JavaCallsTest, NativeAdStoresTheRequestTimeEvenWhenMissing) {
  eng::clock::setWallMs([] { return int64_t{1700000000123}; });
  // Cleared first, so a time left by an earlier request can't satisfy the check.
  g_adTime = 0;
  xGetNativeAd(5);
  EXPECT_EQ(g_adTime, 1700000000123);
}

TEST_F(JavaCallsTest, LocalAnswersAndHostLookup) {
  // These three return fixed values, an empty address and -1 for the numbers, without asking Java.
  EXPECT_EQ(xGetConfigIp(), "");
  EXPECT_EQ(xGetConfigPort(), -1);
  EXPECT_EQ(xGetConfigUserId(), -1);
  EXPECT_EQ(xGetIpByDomain(""), "");
  // The length of 10 keeps the NUL inside the name: 5 + 1 + 4 characters. Such a name gives an
  // empty result; as a C string it would end after "local" and another host would be looked up.
  EXPECT_EQ(xGetIpByDomain(std::string("local\0host", 10)), "");
  // The lookup prints the address it found to standard output, so that text is captured and
  // compared, with its leading space and line end.
  testing::internal::CaptureStdout();
  // A numeric address needs no name server, so the test also works without a network.
  EXPECT_EQ(xGetIpByDomain("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " address:127.0.0.1\n");
  // Covers the whole test: neither the fixed answers nor the host lookup may have called Java.
  EXPECT_TRUE(java.calls().empty());
}

}  // namespace
