#pragma once
#include <map>
#include <mutex>
#include <string>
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

  mutable std::mutex mutex_;
  std::string root_;
  std::vector<std::string> searchPaths_;
  std::string writable_;
  std::map<std::string, std::string> virtual_;
};

}  // namespace eng
