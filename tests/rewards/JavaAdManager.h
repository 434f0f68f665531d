#pragma once
#include <thread>
#include <vector>

#include "app/java/JNIHelper.h"
#include "app/java/JavaCalls.h"
#include "platform/JavaStandIn.h"

namespace rewards_test {

// The Java part's ad manager as a device runs it: asked for a rewarded ad,
// it plays it in an activity of its own (the game's goes to the background
// meanwhile) and reports the outcome from a thread of its own, as the
// natives are called on a device.
class JavaAdManager {
 public:
  enum class Outcome {
    kWatched,    // the kind comes back
    kCancelled,  // the player closed the ad: nothing comes back
    kNoAd,       // none to show: the "no ad" toast is asked for
  };

  JavaAdManager() {
    plat::JavaStandIn::getInstance().setHandler(kJavaAdManager, kMethod, kSignature, [this](const plat::JavaArgs& a) {
      const int kind = a.at(0).asInt();
      asked.push_back(kind);
      const Outcome now = outcome;
      std::thread device([kind, now] {
        if (now == Outcome::kNoAd) {
          JNIHelper::onShowToate(kNoAdToast);
          return;
        }
        // The ad's own activity covers the game while it plays.
        JNIHelper::onActivityStop();
        if (now == Outcome::kWatched) JNIHelper::onAdCallBack(kind);
        JNIHelper::onActivityStart();
      });
      device.join();
      return plat::JavaReply();
    });
  }
  ~JavaAdManager() { plat::JavaStandIn::getInstance().removeHandler(kJavaAdManager, kMethod, kSignature); }
  JavaAdManager(const JavaAdManager&) = delete;
  JavaAdManager& operator=(const JavaAdManager&) = delete;

  Outcome outcome = Outcome::kWatched;
  // The kinds asked for, in order.
  std::vector<int> asked;

 private:
  static constexpr const char* kMethod = "showNativeStatic";
  static constexpr const char* kSignature = "(I)V";
  static constexpr int kNoAdToast = 1;
};

}  // namespace rewards_test
