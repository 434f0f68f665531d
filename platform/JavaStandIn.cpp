/*
 * Answers Java calls in-process when no VM is attached. Handlers registered with setHandler are
 * stored under a key joined from class, method and signature; invoke looks one up, logs the call,
 * runs the handler and turns its reply into a JavaResult. One mutex guards both the handler map
 * and the call log, and the readers return copies of the log.
 */
#include "platform/JavaStandIn.h"

#include "engine/core/BoundedRecord.h"
#include "engine/core/Log.h"

namespace plat {

JavaStandIn& JavaStandIn::getInstance() {
  static JavaStandIn instance;
  return instance;
}

std::string JavaStandIn::key(const std::string& cls, const std::string& method,
                             const std::string& signature) {
  // The line breaks keep the parts apart: class "ab" with method "c" and class "a" with method
  // "bc" get different keys.
  return cls + '\n' + method + '\n' + signature;
}

void JavaStandIn::setHandler(const std::string& cls, const std::string& method,
                             const std::string& signature, Handler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handlers_[key(cls, method, signature)] = std::move(handler);
}

void JavaStandIn::removeHandler(const std::string& cls, const std::string& method,
                                const std::string& signature) {
  std::lock_guard<std::mutex> lock(mutex_);
  handlers_.erase(key(cls, method, signature));
}

std::vector<JavaCall> JavaStandIn::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<JavaCall> JavaStandIn::callsTo(const std::string& method) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<JavaCall> out;
  for (const JavaCall& c : calls_) {
    if (c.method == method) out.push_back(c);
  }
  return out;
}

void JavaStandIn::clearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

void JavaStandIn::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  handlers_.clear();
  calls_.clear();
}

JavaResult JavaStandIn::invoke(const std::string& cls, const std::string& method,
                               const std::string& signature, const JavaSignature& parsed,
                               const JavaArgs& args) {
  Handler handler;
  {
    // The handler is copied out and the lock released before it runs, because the mutex is not
    // recursive: a handler that makes another call or replaces itself would otherwise deadlock.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = handlers_.find(key(cls, method, signature));
    if (it != handlers_.end()) handler = it->second;
    // Logged before the handler runs, so a nested call appears after its outer one. Calls without
    // a handler are logged too, with handled false.
    eng::appendBounded(calls_, JavaCall{cls, method, signature, args, static_cast<bool>(handler)});
  }
  JavaResult result;
  if (!handler) return result;
  JavaReply reply = handler(args);
  if (reply.threw) {
    eng::log("java exception in %s.%s", cls.c_str(), method.c_str());
    result.status = JavaStatus::Threw;
    return result;
  }
  // An empty reply to a String signature stands for Java's null and is accepted. Otherwise kinds
  // must be equal: an int reply to a signature ending in J is BadCall.
  const bool nullString =
      parsed.result == JavaValue::Kind::String && reply.value.isNone();
  if (!nullString && reply.value.kind() != parsed.result) {
    eng::log("java stand-in: %s.%s answered the wrong kind for %s", cls.c_str(),
             method.c_str(), signature.c_str());
    result.status = JavaStatus::BadCall;
    return result;
  }
  result.status = JavaStatus::Ok;
  result.value = std::move(reply.value);
  return result;
}

}  // namespace plat
