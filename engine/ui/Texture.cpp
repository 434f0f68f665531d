/*
 * Answers whether a picture exists and how large it is, and caches one Texture per name. A query
 * tries the cached textures first, then the size table, which is read on first use, and last the
 * resource files. Because a cached texture wins over the table, changing an entry also drops the
 * texture of that name.
 */
#include "engine/ui/Texture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Resources.h"

namespace eng {

namespace {

// Writes size only on success; loadTable relies on this to keep the built-in default when
// "default" is malformed.
bool readSize(const nlohmann::json& value, Size& size) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    return false;
  }
  size = Size(value[0].get<float>(), value[1].get<float>());
  return true;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
  // Created on the first call and never deleted, so the cache stays usable while other statics are
  // destroyed at exit.
  static TextureCache* cache = new TextureCache();
  return *cache;
}

TextureCache::~TextureCache() { reset(); }

void TextureCache::loadTable() {
  if (loaded_) return;
  // Set before reading, so a missing or broken table is logged once and not tried again until
  // reset.
  loaded_ = true;
  std::string text;
  if (!resources::readText(kTableFile, text)) {
    log("TextureCache: no picture-size table %s; every picture file present gets the default size",
        kTableFile);
    return;
  }
  // The last argument turns exceptions off; bad JSON comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log("TextureCache: %s is not a JSON object", kTableFile);
    return;
  }
  auto def = doc.find("default");
  if (def != doc.end() && !readSize(*def, default_)) {
    log("TextureCache: %s: \"default\" is not [w, h]", kTableFile);
  }
  auto pictures = doc.find("pictures");
  if (pictures == doc.end()) return;
  if (!pictures->is_object()) {
    log("TextureCache: %s: \"pictures\" is not an object", kTableFile);
    return;
  }
  for (auto it = pictures->begin(); it != pictures->end(); ++it) {
    Entry entry{true, false, Size()};
    const nlohmann::json& v = it.value();
    // false hides the name even if such a file is present, because lookup stops at the entry it
    // finds.
    if (v.is_boolean() && !v.get<bool>()) {
      entry.exists = false;
    } else if (v.is_null() || (v.is_boolean() && v.get<bool>())) {
      // exists with the default size
    } else if (readSize(v, entry.size)) {
      entry.hasSize = true;
    } else {
      log("TextureCache: %s: size of \"%s\" is not [w, h]", kTableFile, it.key().c_str());
      // A malformed entry is left out, so the name falls back to its folder entries or to the file
      // check.
      continue;
    }
    if (table_.count(it.key()) == 0) table_[it.key()] = entry;
  }
}

bool TextureCache::lookup(const std::string& path, Size& size) {
  if (path.empty()) return false;
  loadTable();
  // The exact name first, then its folders from the deepest up.
  auto found = table_.find(path);
  // For "a/b/c.png" this tries "a/b/" and then "a/". The slash stays in the key, and cut - 1
  // starts the next search left of it. A slash at index 0 ends the loop before cut - 1 could wrap.
  for (size_t cut = path.size(); found == table_.end() && cut > 0;) {
    cut = path.rfind('/', cut - 1);
    if (cut == std::string::npos) break;
    found = table_.find(path.substr(0, cut + 1));
  }
  if (found != table_.end()) {
    if (!found->second.exists) return false;
    size = found->second.hasSize ? found->second.size : default_;
    return true;
  }
  if (resources::exists(path)) {
    size = default_;
    return true;
  }
  return false;
}

Texture* TextureCache::addImage(const std::string& path) {
  auto cached = textures_.find(path);
  if (cached != textures_.end()) return cached->second;
  Size size;
  if (!lookup(path, size)) {
    log("warning: picture \"%s\" is missing", path.c_str());
    return nullptr;
  }
  // The cache keeps this reference until dropTexture or reset releases it; a caller that needs the
  // texture for longer must retain it.
  Texture* texture = new Texture(path, size);
  textures_[path] = texture;
  return texture;
}

bool TextureCache::exists(const std::string& path) {
  if (textures_.count(path)) return true;
  Size size;
  return lookup(path, size);
}

Size TextureCache::sizeOf(const std::string& path) {
  auto cached = textures_.find(path);
  if (cached != textures_.end()) return cached->second->getContentSize();
  Size size;
  return lookup(path, size) ? size : Size::ZERO;
}

void TextureCache::dropTexture(const std::string& path) {
  auto it = textures_.find(path);
  if (it == textures_.end()) return;
  it->second->release();
  textures_.erase(it);
}

void TextureCache::addPicture(const std::string& path, const Size& size) {
  loadTable();
  // Otherwise the cached texture would go on answering with its old size.
  dropTexture(path);
  table_[path] = Entry{true, true, size};
}

void TextureCache::removePicture(const std::string& path) {
  loadTable();
  dropTexture(path);
  table_[path] = Entry{false, false, Size()};
}

void TextureCache::reset() {
  for (auto& kv : textures_) kv.second->release();
  textures_.clear();
  table_.clear();
  // The table may have changed the default, and a table read later without "default" must not
  // inherit it.
  default_ = Size(kDefaultSide, kDefaultSide);
  loaded_ = false;
}

}  // namespace eng
