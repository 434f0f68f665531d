#pragma once
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// Settings by key: bool, int, float, double, string, with defaults. Kept in
// memory; flush writes them all to "UserDefault.json" in the writable path
// (a temporary file, then a rename). The file is read on first use; a
// malformed file is logged and the store starts empty.
class UserDefault {
 public:
  static constexpr const char* FILE_NAME = "UserDefault.json";
  static UserDefault* getInstance();

  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  float getFloatForKey(const std::string& key, float defaultValue = 0.f);
  double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);
  void deleteValueForKey(const std::string& key);
  bool hasKey(const std::string& key);

  // False (and logged) when the file could not be written; the old file stays.
  bool flush();
  std::string getFilePath() const;
  // Forgets what is in memory and reads the file again, as after a restart.
  void reload();
  // Forgets everything in memory; the file is read again on next use.
  void reset();

 private:
  UserDefault() = default;
  void ensureLoaded();
  const nlohmann::json* find(const std::string& key);

  std::mutex mutex_;
  nlohmann::json values_ = nlohmann::json::object();
  bool loaded_ = false;
};

}  // namespace eng
