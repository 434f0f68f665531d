#include "engine/core/ResetHooks.h"

#include <utility>
#include <vector>

namespace eng {
namespace {

struct NamedHook {
  std::string name;
  std::function<void()> hook;
};

// Built on first use: registrars run during static initialisation.
std::vector<NamedHook>& hooks() {
  static std::vector<NamedHook> list;
  return list;
}

}  // namespace

void addResetHook(const std::string& name, std::function<void()> hook) {
  for (NamedHook& h : hooks())
    if (h.name == name) {
      h.hook = std::move(hook);
      return;
    }
  hooks().push_back(NamedHook{name, std::move(hook)});
}

void runResetHooks() {
  // By index: a hook may register another.
  for (size_t i = 0; i < hooks().size(); ++i) {
    std::function<void()> hook = hooks()[i].hook;
    if (hook) hook();
  }
}

std::vector<std::string> resetHookNames() {
  std::vector<std::string> names;
  for (const NamedHook& h : hooks()) names.push_back(h.name);
  return names;
}

}  // namespace eng
