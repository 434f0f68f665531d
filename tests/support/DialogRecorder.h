#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/ui/DialogLoader.h"

namespace eng::test {

namespace detail {

template <typename T, typename = void>
struct Printable : std::false_type {};
template <typename T>
struct Printable<T, std::void_t<decltype(std::declval<std::ostream&>() << std::declval<const T&>())>>
    : std::true_type {};

template <typename T>
void printArg(std::ostream& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out << (value ? "true" : "false");
  } else if constexpr (std::is_same_v<T, signed char> || std::is_same_v<T, char>) {
    out << static_cast<int>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out << '"' << value << '"';
  } else if constexpr (Printable<T>::value) {
    out << value;
  } else {
    out << "{}";  // a record: the test reads it through its own entry
  }
}

template <typename T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>, int> = 0>
void printArg(std::ostream& out, const std::vector<T>& values) {
  out << '[';
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out << ',';
    printArg(out, values[i]);
  }
  out << ']';
}

}  // namespace detail

// Installs recorders in loader entries and puts back what was installed
// before when it goes. Each call is written to calls as "name(arg, ...)":
// numbers plain, bools as true/false, texts quoted, vectors as [a,b], other
// records as {}.
class DialogRecorder {
 public:
  DialogRecorder() = default;
  DialogRecorder(const DialogRecorder&) = delete;
  DialogRecorder& operator=(const DialogRecorder&) = delete;
  ~DialogRecorder() {
    for (auto it = restore_.rbegin(); it != restore_.rend(); ++it) (*it)();
  }

  // Records calls of one entry; a factory entry answers null (or R()).
  template <typename R, typename... Args>
  void record(DialogEntry<R(Args...)>& entry) {
    recordAnswering(entry, [] { return R(); });
  }
  // Records calls of a factory entry, which answers result.
  template <typename R, typename... Args>
  void record(DialogEntry<R(Args...)>& entry, typename std::common_type<R>::type result) {
    recordAnswering(entry, [result] { return result; });
  }

  // Records every entry of the loader.
  void recordAll() {
#define DDZ_RECORD_ENTRY(name, signature) record(DialogLoader::name);
    DDZ_DIALOG_ENTRIES(DDZ_RECORD_ENTRY)
#undef DDZ_RECORD_ENTRY
  }

  // Removes every entry, so that calls reach the not-installed path.
  void uninstallAll() {
#define DDZ_UNINSTALL_ENTRY(name, signature) uninstall(DialogLoader::name);
    DDZ_DIALOG_ENTRIES(DDZ_UNINSTALL_ENTRY)
#undef DDZ_UNINSTALL_ENTRY
  }

  template <typename Signature>
  void uninstall(DialogEntry<Signature>& entry) {
    auto previous = entry.install(nullptr);
    restore_.push_back([&entry, previous]() mutable { entry.install(std::move(previous)); });
  }

  std::vector<std::string> calls;

 private:
  template <typename R, typename... Args>
  void recordAnswering(DialogEntry<R(Args...)>& entry, typename std::common_type<std::function<R()>>::type answer) {
    auto previous = entry.install([this, name = entry.name(), answer](Args... args) -> R {
      std::ostringstream line;
      line << name << '(';
      const char* separator = "";
      ((line << separator, detail::printArg(line, static_cast<const std::decay_t<Args>&>(args)), separator = ", "),
       ...);
      (void)separator;
      line << ')';
      calls.push_back(line.str());
      return answer();
    });
    restore_.push_back([&entry, previous]() mutable { entry.install(std::move(previous)); });
  }

  std::vector<std::function<void()>> restore_;
};

}  // namespace eng::test
