#pragma once
#include <cstdint>
#include <string>

// The login profile the Java part hands over with setUserInfo: the values the
// library uses, copied off the Java thread.
struct JavaUserInfo {
  int64_t userId = 0;
  std::string nickname;
  int sex = 0;  // 1 male, anything else female
  int64_t beans = 0;
  int winCount = 0;
  int loseCount = 0;
  int cardKind = 0;
  int cardDays = 0;
  int adCoinAmount = 0;
  int adTaskAmount = 0;
  int adSubsidyAmount = 0;
  int payMode = 0;
  int adAllowances2 = 0;
  int tickets = 0;
  int cardCounterGames = 0;
  int adAllowances = 0;
  std::string json;  // further fields, a JSON object
};

// The native methods of the Java class com.velnor.ddz.util.JNIHelper, as
// plain functions callable from any thread. Each takes copies of its
// arguments and hands one task to the main thread
// (SceneManagerNode::postMainThreadTask) that does the state work first and
// posts its notifications and scene messages after, so observers see the
// state already written. Tasks run in call order at the next frame.
class JNIHelper {
 public:
  static void setEntries(int port, std::string ip0, std::string ip1, std::string ip2,
                         bool useDomain, std::string domain);
  static void setUserInfo(JavaUserInfo info);
  static void seIstVerifyLogin(int flag);
  static void onLoginCallBack();
  static void onAdCallBack(int adKind);
  static void onNetworkStateChanged(int state);
  static void onActivityStop();
  static void onActivityStart();
  static void startGame();
  static void ExitGame();
  static void onShowToate(int what);

  // Writes a login profile into UserData and friends; main thread.
  static void applyUserInfo(const JavaUserInfo& info);
};
