#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// Every folder that keeps process-wide state (singletons, globals) registers
// how to put it back to a fresh start; whoever needs a clean slate between
// runs (the test fixtures, a host replaying sessions) calls runResetHooks().
// Hooks run in registration order; registering a name again replaces its hook.
void addResetHook(const std::string& name, std::function<void()> hook);
void runResetHooks();
// Names registered so far, in order.
std::vector<std::string> resetHookNames();

// Registers a hook when constructed: a namespace-scope ResetHook in the file
// that owns the state registers it whenever that file is linked in.
struct ResetHook {
  ResetHook(const char* name, std::function<void()> hook) { addResetHook(name, std::move(hook)); }
};

}  // namespace eng
