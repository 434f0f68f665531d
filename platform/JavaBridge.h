#pragma once
#include <cstdint>
#include <string>

#include "platform/JavaValue.h"

struct JavaVM_;
struct JNIEnv_;

namespace plat {

enum class JavaStatus {
  Ok,       // the method ran and returned
  Missing,  // no such class or method
  Threw,    // the method threw; the exception has been cleared
  BadCall,  // malformed signature, or arguments that do not fit it
};

struct JavaResult {
  JavaStatus status = JavaStatus::Missing;
  JavaValue value;

  bool ok() const { return status == JavaStatus::Ok; }
  // The result, or def when the call did not return normally. A null string
  // returned by Java is the empty text.
  bool boolOr(bool def) const;
  int32_t intOr(int32_t def) const;
  int64_t longOr(int64_t def) const;
  std::string stringOr(const std::string& def) const;
};

// Outbound calls to static Java methods. With a Java VM attached (the library
// loaded by a JVM) they go through JNI on the calling thread, attached to the
// VM as needed; otherwise to the in-process stand-in (JavaStandIn).
class JavaBridge {
 public:
  static JavaResult callStatic(const std::string& cls, const std::string& method,
                               const std::string& signature, const JavaArgs& args = {});

  // Set by JNI_OnLoad; the app's class loader is taken from the loading thread.
  static void attachVm(JavaVM_* vm);
  static void detachVm();
  static bool hasVm();
  // The calling thread's JNI environment, attaching the thread when needed
  // (it is detached when the thread ends); null without a VM.
  static JNIEnv_* currentEnv();
};

}  // namespace plat
