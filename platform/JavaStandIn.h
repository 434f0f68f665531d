#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/JavaBridge.h"

namespace plat {

// What a stand-in handler answers: a value (nothing for void or a null
// string), or a thrown Java exception.
struct JavaReply {
  JavaValue value;
  bool threw = false;

  JavaReply() = default;
  template <typename T>
  JavaReply(T v) : value(std::move(v)) {}
  static JavaReply exception() {
    JavaReply r;
    r.threw = true;
    return r;
  }
};

// One outbound call as the library made it.
struct JavaCall {
  std::string cls;
  std::string method;
  std::string signature;
  JavaArgs args;
  bool handled = false;  // a handler answered it
};

// The in-process Java part used when no Java VM is attached: handlers by
// (class, method, signature) and a log of the calls. Thread-safe; handlers
// run outside the lock and may call back into the library.
class JavaStandIn {
 public:
  using Handler = std::function<JavaReply(const JavaArgs& args)>;

  static JavaStandIn& getInstance();

  void setHandler(const std::string& cls, const std::string& method,
                  const std::string& signature, Handler handler);
  void removeHandler(const std::string& cls, const std::string& method,
                     const std::string& signature);

  // Calls made so far (the newest eng::kMaxRecord), oldest first; callsTo
  // filters by method name.
  std::vector<JavaCall> calls() const;
  std::vector<JavaCall> callsTo(const std::string& method) const;
  void clearCalls();
  // Drops every handler and the log (test isolation).
  void reset();

  // The bridge's entry: logs the call and runs its handler. A missing handler
  // gives Missing; a reply whose kind does not fit the signature gives BadCall.
  JavaResult invoke(const std::string& cls, const std::string& method,
                    const std::string& signature, const JavaSignature& parsed,
                    const JavaArgs& args);

 private:
  static std::string key(const std::string& cls, const std::string& method,
                         const std::string& signature);
  mutable std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::vector<JavaCall> calls_;
};

}  // namespace plat
