#pragma once
#include <map>
#include <string>
#include <unordered_map>

#include "engine/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

// A loaded picture: its name and content size. Nothing is decoded here.
class Texture : public Ref {
 public:
  const std::string& getPath() const { return path_; }
  const Size& getContentSize() const { return size_; }

 private:
  friend class TextureCache;
  Texture(std::string path, const Size& size) : path_(std::move(path)), size_(size) {}
  std::string path_;
  Size size_;
};

// Pictures by name, with their sizes from the picture-size table
// ("pictures.json" under the resource root, read on first use).
class TextureCache {
 public:
  static constexpr const char* kTableFile = "pictures.json";
  static constexpr float kDefaultSide = 100.f;

  static TextureCache& getInstance();

  // The picture, cached; null with a logged warning when it is missing.
  Texture* addImage(const std::string& path);
  bool exists(const std::string& path);
  // Content size of a picture; zero when it is missing (no warning).
  Size sizeOf(const std::string& path);

  // Test hooks: add or hide a picture, drop everything (the table is read again).
  void addPicture(const std::string& path, const Size& size);
  void removePicture(const std::string& path);
  void reset();

 private:
  TextureCache() = default;
  ~TextureCache();
  struct Entry {
    bool exists;
    bool hasSize;
    Size size;
  };
  void loadTable();
  bool lookup(const std::string& path, Size& size);
  void dropTexture(const std::string& path);

  bool loaded_ = false;
  Size default_{kDefaultSide, kDefaultSide};
  std::map<std::string, Entry> table_;  // exact names and folders ("a/b/")
  std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace eng
