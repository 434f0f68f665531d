/*
 * Holds the settings as one JSON object behind a mutex, shared through a single instance. Getters
 * and setters take the lock and load the file if that hasn't happened yet; a getter falls back to
 * the caller's default when the key is absent or its value has an unsuitable type. Changes stay in
 * memory until flush writes the whole object.
 */
#include "engine/UserDefault.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

UserDefault* UserDefault::getInstance() {
  // Never deleted, so it stays usable while other static objects are being destroyed.
  static UserDefault* store = new UserDefault();
  return store;
}

std::string UserDefault::getFilePath() const { return FileUtils::getInstance()->getWritablePath() + FILE_NAME; }

// The caller must hold mutex_; this helper doesn't lock.
void UserDefault::ensureLoaded() {
  if (loaded_) return;
  // Set before reading, so a missing or malformed file isn't tried again on every access.
  loaded_ = true;
  values_ = nlohmann::json::object();
  const std::string path = getFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last argument turns parse exceptions off; bad text comes back as a discarded value.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  // Valid JSON with another root, such as an array, is refused too, since lookups by key need an
  // object.
  if (parsed.is_discarded() || !parsed.is_object()) {
    log("UserDefault: malformed settings file %s, starting empty", path.c_str());
    return;
  }
  values_ = std::move(parsed);
}

// Call with mutex_ held and use the result before releasing it: the pointer leads into values_,
// which a later write or reload can change.
const nlohmann::json* UserDefault::find(const std::string& key) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const nlohmann::json* v = find(key);
  if (!v) return defaultValue;
  if (v->is_boolean()) return v->get<bool>();
  // Any nonzero number reads as true; a string, even "true", yields the default.
  if (v->is_number()) return v->get<double>() != 0;
  return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const nlohmann::json* v = find(key);
  if (!v) return defaultValue;
  if (v->is_number_integer()) {
    const long long n = v->get<long long>();
    // A value that doesn't fit gives the default instead of a wrapped number: 3000000000 is out of
    // range.
    if (n < INT32_MIN || n > INT32_MAX) return defaultValue;
    return static_cast<int>(n);
  }
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
  // Takes no lock itself: the double getter locks, and locking this non-recursive mutex twice
  // would deadlock. The float setter relies on the same split.
  return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const nlohmann::json* v = find(key);
  // Integers count as numbers here, so a stored 3 reads as 3.0.
  if (!v || !v->is_number()) return defaultValue;
  return v->get<double>();
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const nlohmann::json* v = find(key);
  if (!v || !v->is_string()) return defaultValue;
  return v->get<std::string>();
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureLoaded();
  values_[key] = value;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureLoaded();
  values_[key] = value;
}

void UserDefault::setFloatForKey(const std::string& key, float value) { setDoubleForKey(key, value); }

void UserDefault::setDoubleForKey(const std::string& key, double value) {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureLoaded();
  values_[key] = value;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureLoaded();
  values_[key] = value;
}

void UserDefault::deleteValueForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  ensureLoaded();
  values_.erase(key);
}

bool UserDefault::hasKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  return find(key) != nullptr;
}

bool UserDefault::flush() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Without this, a flush before any other access would overwrite the saved settings with an empty
  // object.
  ensureLoaded();
  // Invalid UTF-8 in a string is replaced rather than failing the whole write.
  const std::string text = values_.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!FileUtils::getInstance()->writeStringToFile(text, getFilePath())) {
    log("UserDefault: flush failed");
    return false;
  }
  return true;
}

void UserDefault::reload() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Clearing the flag makes the load start from an empty object, so unflushed changes are dropped
  // even when no file exists.
  loaded_ = false;
  ensureLoaded();
}

void UserDefault::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  values_ = nlohmann::json::object();
  loaded_ = false;
}

}  // namespace eng
