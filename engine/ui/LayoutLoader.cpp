/*
 * Turns JSON layouts into compiled layouts and node trees, and finds nodes in a tree by name. A
 * layout name becomes a file path, the parsed document comes from one cache, and a second cache
 * keeps the layout compiled from it, which load instantiates. Compiling walks the document depth
 * first, merges included layouts into the entries that name them, and stores the problems it meets
 * as error text in the entry concerned instead of stopping. The parse caches share one mutex and
 * the compiled cache has another; neither is held while the other is taken.
 */
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/ui/CompiledLayout.h"
#include "engine/ui/Resources.h"

namespace eng {
namespace ui {

namespace {

using json = nlohmann::json;

using Errors = std::vector<std::string>;

std::string formatted(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Measures with a first vsnprintf call and writes with a second. The first runs on a copy because
// a va_list cannot be reused once a call has consumed it. A formatting error gives an empty
// string.
std::string formatted(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list copy;
  va_copy(copy, ap);
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, ap);
    out.resize(static_cast<size_t>(n));
  }
  va_end(ap);
  return out;
}

// Reads the fields of one entry, noting the ones of the wrong type.
class Entry {
 public:
  // Builds a 64-bit set of the keys' first characters, which field() tests before searching. A
  // value that is not an object leaves the set empty, so every lookup answers absent.
  Entry(const json& obj, const std::string& where, Errors& errors) : obj_(obj), where_(where), errors_(errors) {
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) initials_ |= initial(it.key().c_str());
  }

  const std::string& where() const { return where_; }
  bool has(const char* key) const { return field(key) != obj_.end(); }

  // The typed readers share one contract: an absent key returns false silently, a wrong type
  // returns false with a noted error, and in both cases out keeps its value, so a caller's default
  // survives.
  bool str(const char* key, std::string& out) const {
    auto it = field(key);
    if (it == obj_.end()) return false;
    if (!it->is_string()) return wrong(key, "a string");
    out = it->get_ref<const std::string&>();
    return true;
  }
  bool num(const char* key, float& out) const {
    auto it = field(key);
    if (it == obj_.end()) return false;
    if (!it->is_number()) return wrong(key, "a number");
    out = it->get<float>();
    return true;
  }
  void note(std::string error) const { errors_.push_back(std::move(error)); }
  bool integer(const char* key, int& out) const {
    auto it = field(key);
    if (it == obj_.end()) return false;
    if (!it->is_number_integer()) return wrong(key, "an integer");
    long long v = it->get<long long>();
    // Checked while still wide: 3000000000 is noted as an error instead of being cut down to a
    // different 32-bit number.
    if (v < INT32_MIN || v > INT32_MAX) return wrong(key, "a 32-bit integer");
    out = static_cast<int>(v);
    return true;
  }
  bool flag(const char* key, bool& out) const {
    auto it = field(key);
    if (it == obj_.end()) return false;
    if (!it->is_boolean()) return wrong(key, "true or false");
    out = it->get<bool>();
    return true;
  }
  // An array of n numbers.
  bool numbers(const char* key, size_t n, float* out) const {
    auto it = field(key);
    if (it == obj_.end()) return false;
    if (!it->is_array() || it->size() != n) return wrongCount(key, n);
    // The elements are checked before the first is written, so [1, "x"] leaves out untouched
    // rather than half filled.
    for (size_t i = 0; i < n; ++i) {
      if (!(*it)[i].is_number()) return wrongCount(key, n);
    }
    for (size_t i = 0; i < n; ++i) out[i] = (*it)[i].get<float>();
    return true;
  }
  bool vec2(const char* key, Vec2& out) const {
    float v[2];
    if (!numbers(key, 2, v)) return false;
    out = Vec2(v[0], v[1]);
    return true;
  }
  bool size(const char* key, Size& out) const {
    float v[2];
    if (!numbers(key, 2, v)) return false;
    out = Size(v[0], v[1]);
    return true;
  }
  // Clamps before the cast, since converting an out-of-range float to uint8_t is undefined: 300
  // gives 255, -5 gives 0, and 127.9 is cut to 127.
  static uint8_t byte(float v) { return static_cast<uint8_t>(v < 0.f ? 0.f : v > 255.f ? 255.f : v); }
  bool color3(const char* key, Color3B& out) const {
    float v[3];
    if (!numbers(key, 3, v)) return false;
    out = Color3B(byte(v[0]), byte(v[1]), byte(v[2]));
    return true;
  }
  bool color4(const char* key, Color4B& out) const {
    float v[4];
    if (!numbers(key, 4, v)) return false;
    out = Color4B(byte(v[0]), byte(v[1]), byte(v[2]), byte(v[3]));
    return true;
  }
  // Null both for no children and for a value that is not an array, the latter noted. The pointer
  // goes into the JSON object and lasts as long as that does, not as long as the Entry.
  const json* children() const {
    auto it = field("children");
    if (it == obj_.end()) return nullptr;
    if (!it->is_array()) {
      wrong("children", "an array");
      return nullptr;
    }
    return &*it;
  }

 private:
  // Most keys asked for are absent: one whose first letter no key has is
  // answered without a search. One length for the search, not one per key
  // compared.
  json::const_iterator field(const char* key) const {
    if ((initials_ & initial(key)) == 0) return obj_.end();
    return obj_.find(std::string_view(key));
  }
  // Keeps the low six bits of the character: 't' (116) maps to bit 52. Characters 64 apart, such
  // as 't' and '4' (52), share a bit, which costs a needless search but cannot hide a key.
  static uint64_t initial(const char* key) { return uint64_t{1} << (static_cast<unsigned char>(key[0]) & 63u); }
  bool wrong(const char* key, const char* what) const {
    errors_.push_back(formatted("layout error: %s: \"%s\" is not %s", where_.c_str(), key, what));
    return false;
  }
  bool wrongCount(const char* key, size_t n) const {
    errors_.push_back(formatted("layout error: %s: \"%s\" is not an array of %zu numbers", where_.c_str(), key, n));
    return false;
  }
  const json& obj_;
  const std::string& where_;  // outlives the entry: the compiler's path
  Errors& errors_;
  uint64_t initials_ = 0;
};

using Kind = CompiledLayout::Kind;
using Compiled = CompiledLayout::Entry;

Kind kindNamed(const std::string& name) {
  static const std::pair<const char*, Kind> kKinds[] = {
      {"Node", Kind::Node},           {"Sprite", Kind::Sprite},         {"ImageView", Kind::ImageView},
      {"Button", Kind::Button},       {"Text", Kind::Text},             {"TextAtlas", Kind::TextAtlas},
      {"TextField", Kind::TextField}, {"LoadingBar", Kind::LoadingBar}, {"Panel", Kind::Panel},
      {"ScrollView", Kind::ScrollView}, {"ListView", Kind::ListView},   {"Particle", Kind::Particle},
  };
  for (const auto& k : kKinds)
    if (name == k.first) return k.second;
  return Kind::None;
}

// Marks the field given when it was read.
void give(Compiled& c, bool read, uint32_t field) {
  if (read) c.given |= field;
}

void readScroll(const Entry& e, Compiled& c) {
  std::string d;
  // A missing direction means vertical, and so does one that is not a string, which str has
  // already noted. An unknown word leaves c.direction at its initial value.
  if (!e.str("direction", d) || d == "vertical") {
    c.direction = CompiledLayout::Direction::Vertical;
  } else if (d == "horizontal") {
    c.direction = CompiledLayout::Direction::Horizontal;
  } else if (d == "both") {
    c.direction = CompiledLayout::Direction::Both;
  } else if (d == "none") {
    c.direction = CompiledLayout::Direction::None;
  } else {
    e.note(formatted("layout error: %s: unknown direction \"%s\"", e.where().c_str(), d.c_str()));
  }
  if (e.flag("clipping", c.clipping)) c.given |= CompiledLayout::kClipping;
}

// The fields of the entry's kind, read in the order its node takes them.
void readKindFields(const Entry& e, Compiled& c) {
  switch (c.kind) {
    case Kind::None:
    case Kind::Node: break;
    case Kind::Sprite:
      if (e.str("picture", c.picture)) {
        c.given |= CompiledLayout::kPicture;
        give(c, e.numbers("rect", 4, c.rect), CompiledLayout::kRect);
      }
      break;
    case Kind::ImageView: give(c, e.str("picture", c.picture), CompiledLayout::kPicture); break;
    case Kind::Button:
      e.str("picture", c.picture);
      e.str("pressed", c.pressed);
      e.str("disabled", c.disabled);
      give(c, e.str("text", c.text), CompiledLayout::kText);
      give(c, e.num("fontSize", c.fontSize), CompiledLayout::kFontSize);
      break;
    case Kind::Text:
      give(c, e.str("font", c.font), CompiledLayout::kFont);
      give(c, e.num("fontSize", c.fontSize), CompiledLayout::kFontSize);
      give(c, e.str("text", c.text), CompiledLayout::kText);
      break;
    case Kind::TextAtlas:
      // Set before reading, so that "0" stands when startChar is absent or of the wrong type.
      c.startChar = "0";
      e.str("text", c.text);
      e.str("startChar", c.startChar);
      e.numbers("cell", 2, c.cell);
      give(c, e.str("charMap", c.charMap), CompiledLayout::kCharMap);
      break;
    case Kind::TextField:
      give(c, e.str("placeholder", c.placeholder), CompiledLayout::kPlaceholder);
      give(c, e.num("fontSize", c.fontSize), CompiledLayout::kFontSize);
      give(c, e.integer("maxLength", c.maxLength), CompiledLayout::kMaxLength);
      give(c, e.str("text", c.text), CompiledLayout::kText);
      break;
    case Kind::LoadingBar: {
      give(c, e.str("picture", c.picture), CompiledLayout::kPicture);
      give(c, e.num("percent", c.percent), CompiledLayout::kPercent);
      std::string dir;
      // Left has no bit of its own: "left", an absent direction and an unknown word give the same
      // entry, apart from the noted error.
      if (e.str("direction", dir)) {
        if (dir == "right") {
          c.given |= CompiledLayout::kBarRight;
        } else if (dir != "left") {
          e.note(formatted("layout error: %s: unknown direction \"%s\"", e.where().c_str(), dir.c_str()));
        }
      }
      break;
    }
    case Kind::Panel:
      give(c, e.str("picture", c.picture), CompiledLayout::kPicture);
      give(c, e.color4("backgroundColor", c.background), CompiledLayout::kBackground);
      give(c, e.flag("clipping", c.clipping), CompiledLayout::kClipping);
      break;
    case Kind::ScrollView: readScroll(e, c); break;
    case Kind::ListView:
      readScroll(e, c);
      give(c, e.num("margin", c.margin), CompiledLayout::kMargin);
      break;
    case Kind::Particle: e.str("file", c.file); break;
  }
}

// The fields every node takes, in the order it takes them.
void readCommonFields(const json& obj, const Entry& e, Compiled& c) {
  give(c, e.integer("tag", c.tag), CompiledLayout::kTag);
  give(c, e.size("size", c.size), CompiledLayout::kSize);
  // c.kind must be settled before this call, as it decides which fields are read; a field that
  // does not belong to the kind is passed over without an error.
  if (c.kind == Kind::ScrollView || c.kind == Kind::ListView) {
    give(c, e.size("innerSize", c.innerSize), CompiledLayout::kInnerSize);
  }
  give(c, e.vec2("anchor", c.anchor), CompiledLayout::kAnchor);
  give(c, e.vec2("position", c.position), CompiledLayout::kPosition);
  // Two forms share the key: [2, 3] fills both axes and sets kScaleXY, while 1.5 goes into scale.x
  // alone and sets kScale. has() comes first because at() throws on a missing key.
  if (e.has("scale") && obj.at("scale").is_array()) {
    give(c, e.vec2("scale", c.scale), CompiledLayout::kScaleXY);
  } else {
    give(c, e.num("scale", c.scale.x), CompiledLayout::kScale);
  }
  give(c, e.num("rotation", c.rotation), CompiledLayout::kRotation);
  int opacity = 0;
  if (e.integer("opacity", opacity)) {
    c.opacity = Entry::byte(static_cast<float>(opacity));
    c.given |= CompiledLayout::kOpacity;
  }
  give(c, e.color3("color", c.color), CompiledLayout::kColor);
  give(c, e.flag("visible", c.visible), CompiledLayout::kVisible);
  give(c, e.integer("z", c.z), CompiledLayout::kZ);
  if (c.kind != Kind::Node && c.kind != Kind::Sprite && c.kind != Kind::Particle) {
    give(c, e.flag("touchEnabled", c.touchEnabled), CompiledLayout::kTouchEnabled);
    give(c, e.flag("swallow", c.swallow), CompiledLayout::kSwallow);
    give(c, e.flag("enabled", c.enabled), CompiledLayout::kEnabled);
    give(c, e.flag("bright", c.bright), CompiledLayout::kBright);
  }
}

// Layouts being included around the entry built now, outermost first.
using IncludeChain = std::vector<std::string>;

// Layout documents parsed once: a dialog's layout loads at every opening.
// A file on disk is known by its path and read again when its size or time
// changes; another (a virtual file) by its text. Each cache starts afresh
// past kParsedLayouts entries.
constexpr size_t kParsedLayouts = 256;

struct ParsedFile {
  long long size = 0;
  long long modifiedNs = 0;
  std::shared_ptr<const json> doc;
};

// Guards the maps of both parsedText and parsedLayout. It is not recursive, so parsedLayout must
// not hold it when it calls parsedText.
std::mutex& parsedMutex() {
  static std::mutex mutex;
  return mutex;
}

// Equal text yields the same document pointer while it is cached, and the compiled cache finds its
// records by that pointer. Parsing under the lock keeps two threads from parsing the same text
// twice.
std::shared_ptr<const json> parsedText(const std::string& text) {
  static std::unordered_map<std::string, std::shared_ptr<const json>> parsed;
  std::lock_guard<std::mutex> lock(parsedMutex());
  auto known = parsed.find(text);
  if (known != parsed.end()) return known->second;
  // With exceptions off, malformed text gives a discarded value, not a throw or a null pointer. It
  // is cached like a good document and reported when compiled.
  auto doc = std::make_shared<const json>(json::parse(text, nullptr, false));
  if (parsed.size() >= kParsedLayouts) parsed.clear();
  parsed.emplace(text, doc);
  return doc;
}

// The parsed layout file, or null when it cannot be read.
std::shared_ptr<const json> parsedLayout(const std::string& file) {
  static std::unordered_map<std::string, ParsedFile> parsed;
  std::string path;
  long long size = 0;
  long long modifiedNs = 0;
  // Without a disk stamp there is no size or time to compare, so the text is read on each call and
  // serves as the key.
  if (!FileUtils::getInstance()->diskStamp(file, path, size, modifiedNs)) {
    std::string text;
    if (!resources::readText(file, text)) return nullptr;
    return parsedText(text);
  }
  {
    // The lock covers just the lookup, so reading and parsing do not block other threads. Two
    // threads may parse the same file; the later document then stays in the map.
    std::lock_guard<std::mutex> lock(parsedMutex());
    auto known = parsed.find(path);
    if (known != parsed.end() && known->second.size == size && known->second.modifiedNs == modifiedNs) {
      return known->second.doc;
    }
  }
  std::string text;
  if (!resources::readText(path, text)) return nullptr;
  // The stamp was taken before the read. Should the file change in between, the entry holds the
  // older stamp, the next call sees a mismatch and the file is read again.
  ParsedFile entry{size, modifiedNs, std::make_shared<const json>(json::parse(text, nullptr, false))};
  std::lock_guard<std::mutex> lock(parsedMutex());
  if (parsed.size() >= kParsedLayouts) parsed.clear();
  parsed[path] = entry;
  return entry.doc;
}

// The included layouts a compiled layout was made from, each with the
// document it had: the layout is made again once one of them changes.
struct Dependency {
  std::string file;
  // Null when the file could not be read, so that its later appearance counts as a change too.
  std::shared_ptr<const json> doc;
};

struct Compilation {
  CompiledLayout& out;
  std::vector<Dependency>& dependencies;
};

// Declared ahead because compileIncluding and compileEntry call each other. errors is passed by
// value and carries what was noted while resolving includes into the entry finally added.
uint32_t compileEntry(const json& obj, const std::string& where, int depth, IncludeChain& chain, Errors errors,
                      Compilation& job, uint32_t parent);

uint32_t errorsOnly(Errors errors, Compilation& job, uint32_t parent) {
  Compiled none;
  none.kind = Kind::None;
  none.errors = std::move(errors);
  return job.out.add(std::move(none), parent);
}

// An entry with "include" stands on the named layout's root entry: its own
// fields replace the root's, its children follow the root's. False (noted)
// when that layout is missing, malformed or already being included.
bool mergeInclude(const json& obj, const std::string& where, const IncludeChain& chain, json& out, Errors& errors,
                  Compilation& job) {
  auto it = obj.find("include");
  if (!it->is_string()) {
    errors.push_back(formatted("layout error: %s: \"include\" is not a string", where.c_str()));
    return false;
  }
  const std::string name = it->get<std::string>();
  const std::string file = LayoutLoader::fileFor(name);
  // The chain holds files, not names, so "hall" and "hall.csb" are recognised as the same layout.
  if (std::find(chain.begin(), chain.end(), file) != chain.end()) {
    errors.push_back(formatted("layout error: %s: \"%s\" includes itself", where.c_str(), name.c_str()));
    return false;
  }
  std::shared_ptr<const json> parsed = name.empty() ? nullptr : parsedLayout(file);
  // Recorded before the checks below, so a missing or malformed layout is a dependency as well,
  // and mending its file leads to a new compile.
  if (!name.empty()) job.dependencies.push_back(Dependency{file, parsed});
  if (parsed == nullptr) {
    errors.push_back(
        formatted("layout error: %s: no layout \"%s\" to include (%s)", where.c_str(), name.c_str(), file.c_str()));
    return false;
  }
  if (parsed->is_discarded() || !parsed->is_object()) {
    errors.push_back(formatted("layout error: %s: included \"%s\" is not a JSON object", where.c_str(), name.c_str()));
    return false;
  }
  json base = *parsed;
  // The entry's own children are held back from the field loop, where they would replace the
  // root's list: root children [a, b] and own [c] give [a, b, c]. A "children" value that is not
  // an array is copied like other fields and noted later.
  json extra = json::array();
  for (auto field = obj.begin(); field != obj.end(); ++field) {
    // This entry's include is dropped, but one on the included root stays in base and is resolved
    // when compileEntry gets the merged object.
    if (field.key() == "include") continue;
    if (field.key() == "children" && field->is_array()) {
      extra = *field;
      continue;
    }
    base[field.key()] = *field;
  }
  if (!extra.empty()) {
    auto kids = base.find("children");
    if (kids == base.end() || !kids->is_array()) {
      base["children"] = extra;
    } else {
      for (const json& kid : extra) kids->push_back(kid);
    }
  }
  out = std::move(base);
  return true;
}

uint32_t compileIncluding(const json& obj, const std::string& where, int depth, IncludeChain& chain, Errors errors,
                          Compilation& job, uint32_t parent) {
  json merged;
  if (!mergeInclude(obj, where, chain, merged, errors, job)) {
    // Removing the key ends the recursion, as compileEntry would otherwise come straight back
    // here. The entry is still built from its own fields and carries the error.
    json plain = obj;
    plain.erase("include");
    return compileEntry(plain, where, depth, chain, std::move(errors), job, parent);
  }
  // Stays on the chain until the merged entry and its descendants are compiled, so a cycle through
  // a child is caught too. An include does not add to the depth.
  chain.push_back(LayoutLoader::fileFor(obj.at("include").get<std::string>()));
  const uint32_t index = compileEntry(merged, where, depth, chain, std::move(errors), job, parent);
  chain.pop_back();
  return index;
}

// Entries are added parents first, each child after its parent's earlier
// children and all their own.
uint32_t compileEntry(const json& obj, const std::string& where, int depth, IncludeChain& chain, Errors errors,
                      Compilation& job, uint32_t parent) {
  if (!obj.is_object()) {
    errors.push_back(formatted("layout error: %s: an entry is not a JSON object", where.c_str()));
    return errorsOnly(std::move(errors), job, parent);
  }
  if (obj.find("include") != obj.end()) {
    return compileIncluding(obj, where, depth, chain, std::move(errors), job, parent);
  }
  Compiled c;
  c.errors = std::move(errors);
  auto named = obj.find("name");
  if (named != obj.end() && named->is_string()) c.name = named->get_ref<const std::string&>();
  // The path shown in errors: source "hall", root "main" and an unnamed child give
  // "hall/main/(unnamed)".
  const std::string here = where + "/" + (c.name.empty() ? std::string("(unnamed)") : c.name);
  // e refers to here and to c.errors, so it must not note anything once c has been moved into
  // job.out.
  Entry e(obj, here, c.errors);

  std::string kind = "Node";
  e.str("kind", kind);
  c.kind = kindNamed(kind);
  if (c.kind == Kind::None) {
    c.errors.push_back(
        formatted("layout error: %s: unknown kind \"%s\", built as a plain node", here.c_str(), kind.c_str()));
    c.kind = Kind::Node;
  }
  readKindFields(e, c);
  readCommonFields(obj, e, c);

  const json* kids = e.children();
  // The root is at depth 0, so with kMaxDepth at 64 an entry at depth 64 is still added and its
  // children are left out.
  const bool tooDeep = kids && !kids->empty() && depth >= LayoutLoader::kMaxDepth;
  if (tooDeep) {
    c.errors.push_back(formatted("layout error: %s: nested deeper than %d levels; children dropped", here.c_str(),
                                 LayoutLoader::kMaxDepth));
  }
  // kids points into obj, not into c, and stays valid after this move. The parent goes in first
  // because its children need its index.
  const uint32_t index = job.out.add(std::move(c), parent);
  if (kids && !tooDeep) {
    for (const json& kid : *kids) compileEntry(kid, here, depth + 1, chain, Errors(), job, index);
  }
  return index;
}

std::shared_ptr<const CompiledLayout> compileDocument(const json& doc, const std::string& sourceName,
                                                      std::vector<Dependency>& dependencies) {
  auto out = std::make_shared<CompiledLayout>();
  Compilation job{*out, dependencies};
  if (doc.is_discarded() || !doc.is_object()) {
    errorsOnly({formatted("layout error: %s is not a JSON object", sourceName.c_str())}, job,
               CompiledLayout::kNoParent);
    return out;
  }
  // The layout's own file opens the chain, so that including itself, directly or through others,
  // is caught.
  IncludeChain chain{LayoutLoader::fileFor(sourceName)};
  compileEntry(doc, sourceName, 0, chain, Errors(), job, CompiledLayout::kNoParent);
  return out;
}

// Layouts compiled once per document and source name; kept while none of
// the layouts they include has changed.
struct CompiledFile {
  // Keeps the document alive, so that its address, the key in compiledFiles, cannot be reused by
  // another document while this record exists.
  std::shared_ptr<const json> doc;
  // Part of the identity: error paths and the include chain start from it, so equal text under two
  // names is compiled twice.
  std::string sourceName;
  std::vector<Dependency> dependencies;
  std::shared_ptr<const CompiledLayout> layout;
};

std::mutex& compiledMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unordered_map<const json*, std::vector<CompiledFile>>& compiledFiles() {
  static std::unordered_map<const json*, std::vector<CompiledFile>> files;
  return files;
}

// Compares document pointers, not content. parsedLayout hands back the cached pointer while the
// file's stamp or text matches, and a layout missing both times compares null with null. After a
// parse cache is cleared the pointers can differ, and the layout is simply compiled again.
bool unchanged(const std::vector<Dependency>& dependencies) {
  for (const Dependency& d : dependencies)
    if (parsedLayout(d.file) != d.doc) return false;
  return true;
}

// Locks once for the lookup and once for the store, but not in between, because unchanged and
// compileDocument may read files. known is a copy for that reason: another thread may alter the
// vector meanwhile.
std::shared_ptr<const CompiledLayout> compiled(const std::shared_ptr<const json>& doc, const std::string& sourceName) {
  CompiledFile known;
  {
    std::lock_guard<std::mutex> lock(compiledMutex());
    auto found = compiledFiles().find(doc.get());
    if (found != compiledFiles().end()) {
      for (const CompiledFile& f : found->second)
        if (f.sourceName == sourceName) known = f;
    }
  }
  if (known.layout != nullptr && unchanged(known.dependencies)) return known.layout;
  CompiledFile made{doc, sourceName, {}, nullptr};
  made.layout = compileDocument(*doc, sourceName, made.dependencies);
  std::shared_ptr<const CompiledLayout> layout = made.layout;
  std::lock_guard<std::mutex> lock(compiledMutex());
  auto& files = compiledFiles();
  if (files.size() >= kParsedLayouts) files.clear();
  std::vector<CompiledFile>& same = files[doc.get()];
  // Drops the stale record, or one that another thread stored meanwhile, so a document has one
  // record per source name.
  same.erase(std::remove_if(same.begin(), same.end(),
                            [&](const CompiledFile& f) { return f.sourceName == sourceName; }),
             same.end());
  same.push_back(std::move(made));
  return layout;
}

// The child by name as the node finds it (a scroll view looks in its inner
// container), the name copied into a string that keeps its room.
Node* childNamed(const Node* parent, std::string_view name) {
  static thread_local std::string step;
  step.assign(name.data(), name.size());
  return parent->getChildByName(step);
}

// Walks the steps from root; the path walked is spelt out only for the log.
template <typename Steps>
Node* walk(Node* root, const Steps& steps) {
  // Spells out the first upTo steps, and SIZE_MAX stands for the whole path. For "a/b/c" with b
  // missing, walked is 2 and the log shows "a/b".
  auto joined = [&](size_t upTo) {
    std::string out;
    size_t i = 0;
    for (std::string_view name : steps) {
      if (i++ == upTo) break;
      if (!out.empty()) out += '/';
      out += name;
    }
    return out;
  };
  if (!root) {
    log("layout error: lookup of \"%s\" in a null node", joined(SIZE_MAX).c_str());
    return nullptr;
  }
  Node* node = root;
  size_t walked = 0;
  for (std::string_view name : steps) {
    ++walked;
    node = childNamed(node, name);
    if (!node) {
      log("layout error: no widget \"%s\" under \"%s\"", joined(walked).c_str(), root->getName().c_str());
      return nullptr;
    }
  }
  return node;
}

// The steps of a path joined by "/", without copying them.
class SlashSteps {
 public:
  explicit SlashSteps(std::string_view path) : path_(path) {}
  class iterator {
   public:
    iterator(std::string_view path, size_t start) : path_(path), start_(start) {}
    std::string_view operator*() const {
      const size_t end = path_.find('/', start_);
      return path_.substr(start_, end == std::string_view::npos ? std::string_view::npos : end - start_);
    }
    // For "a/b", start_ goes 0, 2, kEnd. A trailing slash or an empty path yields an empty step,
    // looked up like other names; kEnd is therefore not the path's length, which can be a valid
    // start.
    iterator& operator++() {
      const size_t end = path_.find('/', start_);
      start_ = end == std::string_view::npos ? kEnd : end + 1;
      return *this;
    }
    bool operator!=(const iterator& other) const { return start_ != other.start_; }

   private:
    std::string_view path_;
    size_t start_;
  };
  iterator begin() const { return iterator(path_, 0); }
  iterator end() const { return iterator(path_, kEnd); }

 private:
  static constexpr size_t kEnd = SIZE_MAX;
  std::string_view path_;
};

}  // namespace

std::string LayoutLoader::fileFor(const std::string& layoutName) {
  std::string stem = layoutName;
  size_t slash = stem.rfind('/');
  size_t dot = stem.rfind('.');
  // Only a dot after the last slash starts an extension: "v1.2/hall" keeps its folder and becomes
  // "layouts/v1.2/hall.json".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.resize(dot);
  return std::string(kFolder) + stem + kExtension;
}

std::shared_ptr<const CompiledLayout> LayoutLoader::compile(const std::string& layoutName) {
  // Null stands for an empty name or an unreadable file. Malformed JSON gives a layout whose one
  // entry carries the error.
  std::shared_ptr<const json> doc = layoutName.empty() ? nullptr : parsedLayout(fileFor(layoutName));
  return doc == nullptr ? nullptr : compiled(doc, layoutName);
}

Node* LayoutLoader::load(const std::string& layoutName) {
  std::shared_ptr<const CompiledLayout> layout = compile(layoutName);
  if (layout == nullptr) {
    log("layout error: no layout \"%s\" (%s)", layoutName.c_str(), fileFor(layoutName).c_str());
    return nullptr;
  }
  return layout->instantiate();
}

Node* LayoutLoader::loadFromText(const std::string& text, const std::string& sourceName) {
  // parsedText returns a document even for malformed text, and compiled returns a layout for it,
  // so there is no null to check here.
  return compiled(parsedText(text), sourceName)->instantiate();
}

Node* findChild(Node* root, std::initializer_list<std::string> path) { return walk(root, path); }

Node* findChild(Node* root, const std::string& slashPath) { return walk(root, SlashSteps(slashPath)); }

void logWrongKind(const std::string& path, const char* expected) {
  log("layout error: widget \"%s\" is not a %s", path.c_str(), expected);
}

}  // namespace ui
}  // namespace eng
