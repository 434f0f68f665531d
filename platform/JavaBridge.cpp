/*
 * Carries calls from native code to static Java methods. callStatic checks the arguments against
 * the signature first, then goes to JavaStandIn when no VM is stored; otherwise it takes the
 * thread's JNIEnv and runs callThroughJni, which finds the class, converts arguments and result,
 * and turns a Java exception into a status. JNI_OnLoad stores the VM and keeps a global reference
 * to the app's class loader, and JNI_OnUnload drops both. The VM pointer is atomic and the loader
 * pair sits behind a mutex because threads share them.
 */
#include "platform/JavaBridge.h"

#include <jni.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "platform/JavaStandIn.h"
#include "platform/JniText.h"

namespace plat {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

std::atomic<JavaVM*> g_vm{nullptr};
std::mutex g_loaderMutex;
// Set and cleared together with g_loadClass under g_loaderMutex, so a non-null loader implies a
// usable method id.
jobject g_loader = nullptr;        // global reference to the app's class loader
jmethodID g_loadClass = nullptr;   // ClassLoader.loadClass(String)

// Detaches, at thread exit, a thread this bridge attached.
struct ThreadAttachment {
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    // The VM is compared again because detachVm may have cleared it before this thread ends; a VM
    // that is no longer the stored one is not touched.
    if (vm != nullptr && g_vm.load() == vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadAttachment t_attachment;

// Most JNI functions must not be called while an exception is pending, so this runs after each
// step that can throw. True means there was one, and the step's result must be dropped.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// FindClass first; from a thread attached here it sees only the system
// classes, so fall back to the app's class loader.
jclass findClass(JNIEnv* env, const std::string& cls) {
  jclass c = env->FindClass(cls.c_str());
  if (!clearException(env) && c != nullptr) return c;
  // Held through the loadClass call, so that detachVm cannot delete the global reference while it
  // is in use.
  std::lock_guard<std::mutex> lock(g_loaderMutex);
  if (g_loader == nullptr) return nullptr;
  std::string dotted = cls;
  // FindClass takes slashes but ClassLoader.loadClass takes dots: "java/lang/Thread" becomes
  // "java.lang.Thread".
  for (char& ch : dotted) {
    if (ch == '/') ch = '.';
  }
  jstring name = toJava(env, dotted);
  if (name == nullptr) return nullptr;
  jobject found = env->CallObjectMethod(g_loader, g_loadClass, name);
  if (clearException(env)) found = nullptr;
  return static_cast<jclass>(found);
}

JavaResult callThroughJni(JNIEnv* env, const std::string& cls, const std::string& method,
                          const std::string& signature, const JavaSignature& parsed,
                          const JavaArgs& args) {
  JavaResult result;
  // Room for the class, the loader's name text, the string arguments and
  // the result; everything local is dropped with the frame.
  if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != 0) {
    clearException(env);
    result.status = JavaStatus::Threw;
    return result;
  }
  jclass c = findClass(env, cls);
  jmethodID m = nullptr;
  if (c != nullptr) {
    // An unknown name or signature raises a Java error here as well as returning null; it is
    // cleared so that the caller simply sees Missing.
    m = env->GetStaticMethodID(c, method.c_str(), signature.c_str());
    if (clearException(env)) m = nullptr;
  }
  if (m == nullptr) {
    env->PopLocalFrame(nullptr);
    return result;  // Missing
  }
  std::vector<jvalue> jargs(args.size());
  // Each argument goes into the jvalue member of its own kind. callStatic has already matched the
  // kinds to the signature, so the VM reads the same member that was written here.
  for (size_t i = 0; i < args.size(); ++i) {
    const JavaValue& a = args[i];
    switch (a.kind()) {
      case JavaValue::Kind::Boolean: jargs[i].z = a.asBool() ? JNI_TRUE : JNI_FALSE; break;
      case JavaValue::Kind::Int: jargs[i].i = a.asInt(); break;
      case JavaValue::Kind::Long: jargs[i].j = a.asLong(); break;
      case JavaValue::Kind::Float: jargs[i].f = static_cast<jfloat>(a.asDouble()); break;
      case JavaValue::Kind::Double: jargs[i].d = a.asDouble(); break;
      case JavaValue::Kind::String: jargs[i].l = toJava(env, a.asString()); break;
      case JavaValue::Kind::None: jargs[i].l = nullptr; break;
    }
  }
  const jvalue* argv = jargs.empty() ? nullptr : jargs.data();
  JavaValue value;
  switch (parsed.result) {
    case JavaValue::Kind::None: env->CallStaticVoidMethodA(c, m, argv); break;
    case JavaValue::Kind::Boolean:
      value = env->CallStaticBooleanMethodA(c, m, argv) == JNI_TRUE;
      break;
    case JavaValue::Kind::Int: value = static_cast<int>(env->CallStaticIntMethodA(c, m, argv)); break;
    case JavaValue::Kind::Long:
      value = static_cast<long long>(env->CallStaticLongMethodA(c, m, argv));
      break;
    case JavaValue::Kind::Float: value = env->CallStaticFloatMethodA(c, m, argv); break;
    case JavaValue::Kind::Double: value = env->CallStaticDoubleMethodA(c, m, argv); break;
    case JavaValue::Kind::String: {
      jobject s = env->CallStaticObjectMethodA(c, m, argv);
      // A thrown exception is left pending for the shared check below, as fromJava may not run
      // before it is cleared. A null string leaves value at None.
      if (!env->ExceptionCheck() && s != nullptr) value = fromJava(env, static_cast<jstring>(s));
      break;
    }
  }
  // After a throw the returned primitive means nothing, so value is discarded and only the status
  // is set.
  if (clearException(env)) {
    eng::log("java exception in %s.%s", cls.c_str(), method.c_str());
    result.status = JavaStatus::Threw;
  } else {
    result.status = JavaStatus::Ok;
    result.value = std::move(value);
  }
  // The result already holds its own copy of any text, so the local references can go.
  env->PopLocalFrame(nullptr);
  return result;
}

}  // namespace

bool JavaResult::boolOr(bool def) const {
  return ok() && value.kind() == JavaValue::Kind::Boolean ? value.asBool() : def;
}

// Kinds are not converted: a call that returned a Java long gives def here, even if the number
// would fit.
int32_t JavaResult::intOr(int32_t def) const {
  return ok() && value.kind() == JavaValue::Kind::Int ? value.asInt() : def;
}

int64_t JavaResult::longOr(int64_t def) const {
  return ok() && value.kind() == JavaValue::Kind::Long ? value.asLong() : def;
}

// def covers only calls that did not return normally. A successful call with a null, void or
// non-string result gives the empty text instead.
std::string JavaResult::stringOr(const std::string& def) const {
  if (!ok()) return def;
  return value.kind() == JavaValue::Kind::String ? value.asString() : std::string();
}

JavaResult JavaBridge::callStatic(const std::string& cls, const std::string& method,
                                  const std::string& signature, const JavaArgs& args) {
  JavaSignature parsed;
  if (!JavaSignature::parse(signature, parsed) || !parsed.accepts(args)) {
    eng::log("java call rejected: %s.%s %s with %zu arguments", cls.c_str(), method.c_str(),
             signature.c_str(), args.size());
    JavaResult bad;
    bad.status = JavaStatus::BadCall;
    return bad;
  }
  if (!hasVm()) return JavaStandIn::getInstance().invoke(cls, method, signature, parsed, args);
  JNIEnv* env = currentEnv();
  if (env == nullptr) {
    eng::log("java call %s.%s: this thread cannot attach to the VM", cls.c_str(), method.c_str());
    return JavaResult();
  }
  return callThroughJni(env, cls, method, signature, parsed, args);
}

void JavaBridge::attachVm(JavaVM* vm) {
  // Stored first because currentEnv reads it. If the loader lookup below fails, the VM stays
  // attached and findClass works with FindClass alone.
  g_vm.store(vm);
  JNIEnv* env = currentEnv();
  if (env == nullptr) return;
  // The loading thread's context class loader is the app's.
  auto ok = [env](const void* p) { return !clearException(env) && p != nullptr; };
  jobject loader = nullptr;
  jmethodID loadClass = nullptr;
  jclass threadClass = env->FindClass("java/lang/Thread");
  // Each step runs only if the one before gave a result without an exception; after a failure the
  // nulls pass down the chain and loader ends up null.
  jclass loaderClass = ok(threadClass) ? env->FindClass("java/lang/ClassLoader") : nullptr;
  jmethodID current = ok(loaderClass) ? env->GetStaticMethodID(threadClass, "currentThread",
                                                                "()Ljava/lang/Thread;")
                                      : nullptr;
  jmethodID getLoader = ok(current) ? env->GetMethodID(threadClass, "getContextClassLoader",
                                                       "()Ljava/lang/ClassLoader;")
                                    : nullptr;
  if (ok(getLoader)) {
    loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  }
  jobject thread = ok(loadClass) ? env->CallStaticObjectMethod(threadClass, current) : nullptr;
  if (ok(thread)) loader = env->CallObjectMethod(thread, getLoader);
  if (!ok(loader)) loader = nullptr;
  std::lock_guard<std::mutex> lock(g_loaderMutex);
  if (g_loader != nullptr) env->DeleteGlobalRef(g_loader);
  // The local reference is valid only on this thread and until the native call returns; the global
  // one lets other threads use the loader later.
  g_loader = loader != nullptr ? env->NewGlobalRef(loader) : nullptr;
  g_loadClass = g_loader != nullptr ? loadClass : nullptr;
}

void JavaBridge::detachVm() {
  // Fetched before g_vm is cleared, since currentEnv returns null afterwards and the global
  // reference could not be deleted.
  JNIEnv* env = currentEnv();
  {
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    if (env != nullptr && g_loader != nullptr) env->DeleteGlobalRef(g_loader);
    g_loader = nullptr;
    g_loadClass = nullptr;
  }
  g_vm.store(nullptr);
}

bool JavaBridge::hasVm() { return g_vm.load() != nullptr; }

JNIEnv* JavaBridge::currentEnv() {
  JavaVM* vm = g_vm.load();
  if (vm == nullptr) return nullptr;
  void* env = nullptr;
  // JNI_OK means the thread is already attached, by Java or by an earlier call here. Only
  // JNI_EDETACHED leads to attaching; other codes, such as an unsupported version, give null.
  const jint rc = vm->GetEnv(&env, kJniVersion);
  if (rc == JNI_OK) return static_cast<JNIEnv*>(env);
  if (rc != JNI_EDETACHED) return nullptr;
  if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
  // Recorded only for threads attached here, so that threads owned by Java are not detached at
  // their exit.
  t_attachment.vm = vm;
  return static_cast<JNIEnv*>(env);
}

}  // namespace plat

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  plat::JavaBridge::attachVm(vm);
  // Tells the VM which JNI version the library needs. It is returned even when no class loader was
  // found, so loading still succeeds.
  return plat::kJniVersion;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
  plat::JavaBridge::detachVm();
}
