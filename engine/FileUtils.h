#pragma once
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Resource files and the writable folder. Relative names are looked up in the
// search paths (each relative to the resource root unless absolute), then in
// the root. Tests can add virtual files, found before the disk. A missing file
// gives a logged error and an empty result.
class FileUtils {
 public:
  static FileUtils* getInstance();

  // Ends with '/'. The default is the project's res/ folder.
  void setDefaultResourceRootPath(const std::string& root);
  const std::string& getDefaultResourceRootPath() const { return root_; }
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // The path a name resolves to; empty when there is no such file.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  std::string getStringFromFile(const std::string& name) const;
  // Where a name resolves on disk, with the file's size and modification
  // time, which change with its content; false for a virtual or missing file.
  bool diskStamp(const std::string& name, std::string& path, long long& size, long long& modifiedNs) const;
  std::vector<unsigned char> getDataFromFile(const std::string& name) const;

  // Ends with '/'; created on first write.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& path);
  // Writes a temporary file next to the target, then renames it over the target.
  bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
  bool removeFile(const std::string& fullPath) const;

  // A file that exists only in memory, under the name as the library asks for it.
  void addVirtualFile(const std::string& name, const std::string& content);
  void removeVirtualFile(const std::string& name);
  void clearVirtualFiles();

  // Back to the default root and writable path, no search paths, no virtual files.
  void reset();

 private:
  FileUtils();
  bool find(const std::string& name, std::string* path, const std::string** virtualContent) const;
  // The file's bytes; false (logged) when it is missing or unreadable. A
  // path found before that no longer opens is looked up once more (again).
  bool read(const std::string& name, std::string& out, bool again = true) const;
  bool stamp(const std::string& name, std::string& path, long long& size, long long& modifiedNs, bool again) const;
  void forgetFound() const;
  // Forgets name's path when it is the one found before; false otherwise.
  bool forgetFound(const std::string& name, const std::string& path) const;

  mutable std::mutex mutex_;
  std::string root_;
  std::vector<std::string> searchPaths_;
  std::string writable_;
  std::map<std::string, std::string> virtual_;
  // Names already found on disk, with their paths.
  mutable std::unordered_map<std::string, std::string> found_;
};

}  // namespace eng
