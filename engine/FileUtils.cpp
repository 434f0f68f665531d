/*
 * Resolves resource names to paths, reads the files, and writes or removes files on disk. The
 * roots, the virtual files and found_, a cache of names already found on disk, are shared state
 * guarded by mutex_. Whatever changes where a name may resolve also clears found_. Lookups take
 * the lock and call find, which does not lock by itself. Files are opened and read after the lock
 * is released, so a path can go stale in between; read and stamp then drop the cached entry and
 * try once more.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

#ifndef DDZ_SOURCE_DIR
#define DDZ_SOURCE_DIR "."
#endif

namespace eng {
namespace fs = std::filesystem;
namespace {

// An empty path stays empty instead of becoming "/", the root of the file system.
std::string withSlash(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

std::string defaultRoot() { return std::string(DDZ_SOURCE_DIR) + "/res/"; }

// The environment variable wins over the system's temporary folder. Nothing is created here;
// writeStringToFile makes the folders it needs.
std::string defaultWritable() {
  if (const char* env = std::getenv("DDZ_WRITABLE_PATH")) return withSlash(env);
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  return withSlash((tmp / "ddzclient").string());
}

// The error_code overload turns a missing or inaccessible path into false instead of an exception.
// Directories give false, and symbolic links are followed.
bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

// The instance is not deleted at exit, so it still works for code that runs during static
// destruction.
FileUtils* FileUtils::getInstance() {
  static FileUtils* utils = new FileUtils();
  return utils;
}

FileUtils::FileUtils() { reset(); }

// The writable path is worked out again, so a change to DDZ_WRITABLE_PATH takes effect here.
void FileUtils::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  found_.clear();
  root_ = defaultRoot();
  searchPaths_.clear();
  writable_ = defaultWritable();
  virtual_.clear();
}

void FileUtils::setDefaultResourceRootPath(const std::string& root) {
  std::lock_guard<std::mutex> lock(mutex_);
  found_.clear();
  root_ = withSlash(root);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(mutex_);
  found_.clear();
  searchPaths_.clear();
  for (const auto& p : paths) searchPaths_.push_back(withSlash(p));
}

// Earlier search paths win, so front gives the new folder precedence over those already set.
void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::lock_guard<std::mutex> lock(mutex_);
  found_.clear();
  if (front)
    searchPaths_.insert(searchPaths_.begin(), withSlash(path));
  else
    searchPaths_.push_back(withSlash(path));
}

// The caller must hold mutex_, and must keep holding it while it uses *virtualContent, which
// points into virtual_. That pointer is null for a file on disk. With root /r/ and the search path
// ui/, the name a.png is tried as /r/ui/a.png and then as /r/a.png.
bool FileUtils::find(const std::string& name, std::string* path, const std::string** virtualContent) const {
  *virtualContent = nullptr;
  if (name.empty()) return false;
  // A resource found on disk resolves the same until the roots, the
  // virtual files or the files written here change.
  auto known = found_.find(name);
  // This check comes before the virtual files, which is correct only because addVirtualFile clears
  // found_; otherwise a new virtual file would stay hidden behind an older disk hit.
  if (known != found_.end()) {
    *path = known->second;
    return true;
  }
  std::vector<std::string> candidates;
  if (name.front() == '/') {
    candidates.push_back(name);
  } else {
    for (const auto& sp : searchPaths_) candidates.push_back((sp.front() == '/' ? sp : root_ + sp) + name);
    candidates.push_back(root_ + name);
  }
  // A virtual file stored under the name exactly as asked beats every candidate folder.
  auto v = virtual_.find(name);
  if (v != virtual_.end()) {
    *path = name;
    *virtualContent = &v->second;
    return true;
  }
  for (const auto& c : candidates) {
    // A virtual file may also be stored under a full candidate path. It beats the disk file at
    // that same path, but not a disk file in an earlier candidate.
    auto vc = virtual_.find(c);
    if (vc != virtual_.end()) {
      *path = c;
      *virtualContent = &vc->second;
      return true;
    }
    if (isRegularFile(c)) {
      *path = c;
      // Files of the writable folder come and go; resources stay.
      if (c.compare(0, writable_.size(), writable_) != 0) found_.emplace(name, c);
      return true;
    }
  }
  // Misses are not cached, so a file that appears later is found without clearing anything.
  return false;
}

// For a virtual file the result is the key it is stored under, which need not exist on disk.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string path;
  const std::string* content;
  return find(name, &path, &content) ? path : std::string();
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::read(const std::string& name, std::string& out, bool again) const {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* content = nullptr;
    if (!find(name, &path, &content)) {
      log("FileUtils: file not found: %s", name.c_str());
      return false;
    }
    if (content) {
      // Copied under the lock, because another thread could remove the virtual file once it is
      // released.
      out = *content;
      return true;
    }
  }
  // Opened without the lock, so a slow disk does not hold up other lookups, and so that
  // forgetFound below can take the mutex itself.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    if (fd >= 0) ::close(fd);
    // Gone since it was found: looked up afresh.
    if (again && forgetFound(name, path)) return read(name, out, false);
    log("FileUtils: cannot read %s", path.c_str());
    return false;
  }
  // The size is fixed here: bytes appended to the file after this point are not read.
  out.resize(static_cast<size_t>(info.st_size));
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd, &out[got], out.size() - got);
    // A signal interrupted the call before any data arrived, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // A file that shrank while it was read keeps what was there.
  out.resize(got);
  return true;
}

bool FileUtils::diskStamp(const std::string& name, std::string& path, long long& size, long long& modifiedNs) const {
  return stamp(name, path, size, modifiedNs, true);
}

// size and modifiedNs are set only on success, but path may already have changed when this returns
// false, as it does for a virtual file.
bool FileUtils::stamp(const std::string& name, std::string& path, long long& size, long long& modifiedNs,
                      bool again) const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* content = nullptr;
    if (!find(name, &path, &content) || content != nullptr) return false;
  }
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    if (again && forgetFound(name, path)) return stamp(name, path, size, modifiedNs, false);
    return false;
  }
  size = static_cast<long long>(info.st_size);
  // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005.
  modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  return true;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
  std::string data;
  if (!read(name, data)) return {};
  return std::vector<unsigned char>(data.begin(), data.end());
}

// An empty file gives the same result as a failed read, so an empty string alone does not prove an
// error.
std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::string data;
  read(name, data);
  return data;
}

std::string FileUtils::getWritablePath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writable_;
}

// The cache is cleared because find leaves out paths under writable_, and entries kept from before
// could lie inside the new folder.
void FileUtils::setWritablePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  found_.clear();
  writable_ = withSlash(path);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
  // The written file may come earlier in the search order than a path found before, so cached
  // paths are dropped.
  forgetFound();
  std::error_code ec;
  fs::path target(fullPath);
  // An error here is not reported by itself; the open below then fails and logs it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Being in the same folder keeps both names on one file system, which rename needs to replace
  // the target in one step.
  const std::string tmp = fullPath + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("FileUtils: cannot write %s", tmp.c_str());
    return false;
  }
  size_t written = 0;
  while (written < data.size()) {
    ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // On disk before the rename makes it the file.
  const bool ok = written == data.size() && ::fsync(fd) == 0;
  ::close(fd);
  // The target has not been touched yet, so a failed write leaves its old content in place.
  if (!ok) {
    log("FileUtils: short write to %s", tmp.c_str());
    fs::remove(tmp, ec);
    return false;
  }
  if (std::rename(tmp.c_str(), fullPath.c_str()) != 0) {
    log("FileUtils: cannot replace %s", fullPath.c_str());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

// Takes mutex_, which is not recursive, so it must not be called with the lock held.
void FileUtils::forgetFound() const {
  std::lock_guard<std::mutex> lock(mutex_);
  found_.clear();
}

// The path is compared so that an entry another thread has refreshed meanwhile survives. False
// also tells read and stamp that a retry is pointless.
bool FileUtils::forgetFound(const std::string& name, const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto known = found_.find(name);
  if (known == found_.end() || known->second != path) return false;
  found_.erase(known);
  return true;
}

// False means either that nothing was there or that the removal failed.
bool FileUtils::removeFile(const std::string& fullPath) const {
  forgetFound();
  std::error_code ec;
  return fs::remove(fullPath, ec);
}

// Adding a name again replaces its content.
void FileUtils::addVirtualFile(const std::string& name, const std::string& content) {
  std::lock_guard<std::mutex> lock(mutex_);
  found_.clear();
  virtual_[name] = content;
}

void FileUtils::removeVirtualFile(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  found_.clear();
  virtual_.erase(name);
}

void FileUtils::clearVirtualFiles() {
  std::lock_guard<std::mutex> lock(mutex_);
  found_.clear();
  virtual_.clear();
}

}  // namespace eng
