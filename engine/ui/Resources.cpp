/*
 * Checks and reads resource files by path, treating an empty path as absent; when readText returns
 * false, the caller's string is left unchanged.
 */
#include "engine/ui/Resources.h"

#include "engine/FileUtils.h"

namespace eng {
namespace resources {

bool readText(const std::string& path, std::string& out) {
  FileUtils* files = FileUtils::getInstance();
  if (path.empty() || !files->isFileExist(path)) return false;
  out = files->getStringFromFile(path);
  return true;
}

bool exists(const std::string& path) {
  return !path.empty() && FileUtils::getInstance()->isFileExist(path);
}

}  // namespace resources
}  // namespace eng
