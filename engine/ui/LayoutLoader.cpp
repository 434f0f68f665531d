#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Resources.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace eng {
namespace ui {

namespace {

using json = nlohmann::json;

// Reads the fields of one entry, logging the ones of the wrong type.
class Entry {
 public:
  Entry(const json& obj, const std::string& where) : obj_(obj), where_(where) {
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) initials_ |= initial(it.key().c_str());
  }

  const std::string& where() const { return where_; }
  bool has(const char* key) const { return field(key) != obj_.end(); }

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
  bool integer(const char* key, int& out) const {
    auto it = field(key);
    if (it == obj_.end()) return false;
    if (!it->is_number_integer()) return wrong(key, "an integer");
    long long v = it->get<long long>();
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
  static uint64_t initial(const char* key) { return uint64_t{1} << (static_cast<unsigned char>(key[0]) & 63u); }
  bool wrong(const char* key, const char* what) const {
    log("layout error: %s: \"%s\" is not %s", where_.c_str(), key, what);
    return false;
  }
  bool wrongCount(const char* key, size_t n) const {
    log("layout error: %s: \"%s\" is not an array of %zu numbers", where_.c_str(), key, n);
    return false;
  }
  const json& obj_;
  const std::string& where_;  // outlives the entry: the builder's path
  uint64_t initials_ = 0;
};

void applyWidget(Widget* w, const Entry& e) {
  bool b;
  if (e.flag("touchEnabled", b)) w->setTouchEnabled(b);
  if (e.flag("swallow", b)) w->setSwallowTouches(b);
  if (e.flag("enabled", b)) w->setEnabled(b);
  if (e.flag("bright", b)) w->setBright(b);
}

ScrollView::Direction scrollDirection(const Entry& e) {
  std::string d;
  if (!e.str("direction", d) || d == "vertical") return ScrollView::Direction::VERTICAL;
  if (d == "horizontal") return ScrollView::Direction::HORIZONTAL;
  if (d == "both") return ScrollView::Direction::BOTH;
  if (d == "none") return ScrollView::Direction::NONE;
  log("layout error: %s: unknown direction \"%s\"", e.where().c_str(), d.c_str());
  return ScrollView::Direction::VERTICAL;
}

void applyScroll(ScrollView* view, const Entry& e) {
  view->setDirection(scrollDirection(e));
  bool clip = false;
  if (e.flag("clipping", clip)) view->setClippingEnabled(clip);
}

// Builds the node of one kind with its own fields (not the common ones).
using Builder = std::function<Node*(const Entry&)>;

const std::map<std::string, Builder>& builders() {
  static const std::map<std::string, Builder> table = {
      {"Node", [](const Entry&) -> Node* { return Node::create(); }},
      {"Sprite",
       [](const Entry& e) -> Node* {
         Sprite* s = Sprite::create();
         std::string pic;
         float r[4];
         if (e.str("picture", pic)) {
           if (e.numbers("rect", 4, r)) {
             s->initWithFile(pic, Rect(r[0], r[1], r[2], r[3]));
           } else {
             s->initWithFile(pic);
           }
         }
         return s;
       }},
      {"ImageView",
       [](const Entry& e) -> Node* {
         ImageView* v = ImageView::create();
         std::string pic;
         if (e.str("picture", pic)) v->loadTexture(pic);
         return v;
       }},
      {"Button",
       [](const Entry& e) -> Node* {
         Button* b = Button::create();
         std::string normal, pressed, disabled, text;
         e.str("picture", normal);
         e.str("pressed", pressed);
         e.str("disabled", disabled);
         b->loadTextures(normal, pressed, disabled);
         if (e.str("text", text)) b->setTitleText(text);
         float fs;
         if (e.num("fontSize", fs)) b->setTitleFontSize(fs);
         return b;
       }},
      {"Text",
       [](const Entry& e) -> Node* {
         Text* t = Text::create();
         std::string text, font;
         float fs;
         if (e.str("font", font)) t->setFontName(font);
         if (e.num("fontSize", fs)) t->setFontSize(fs);
         if (e.str("text", text)) t->setString(text);
         return t;
       }},
      {"TextAtlas",
       [](const Entry& e) -> Node* {
         TextAtlas* t = TextAtlas::create();
         std::string text, map, start = "0";
         float cell[2] = {0.f, 0.f};
         e.str("text", text);
         e.str("startChar", start);
         e.numbers("cell", 2, cell);
         if (e.str("charMap", map)) {
           t->setProperty(text, map, cell[0], cell[1], start);
         } else {
           t->setString(text);
         }
         return t;
       }},
      {"TextField",
       [](const Entry& e) -> Node* {
         TextField* t = TextField::create();
         std::string text, placeholder;
         int maxLength;
         float fs;
         if (e.str("placeholder", placeholder)) t->setPlaceHolder(placeholder);
         if (e.num("fontSize", fs)) t->setFontSize(fs);
         if (e.integer("maxLength", maxLength)) {
           t->setMaxLength(maxLength);
           t->setMaxLengthEnabled(true);
         }
         if (e.str("text", text)) t->setString(text);
         return t;
       }},
      {"LoadingBar",
       [](const Entry& e) -> Node* {
         LoadingBar* bar = LoadingBar::create();
         std::string pic, dir;
         float percent;
         if (e.str("picture", pic)) bar->loadTexture(pic);
         if (e.num("percent", percent)) bar->setPercent(percent);
         if (e.str("direction", dir)) {
           if (dir == "right") {
             bar->setDirection(LoadingBar::Direction::RIGHT);
           } else if (dir != "left") {
             log("layout error: %s: unknown direction \"%s\"", e.where().c_str(), dir.c_str());
           }
         }
         return bar;
       }},
      {"Panel",
       [](const Entry& e) -> Node* {
         Layout* p = Layout::create();
         std::string pic;
         Color4B bg;
         bool clip;
         if (e.str("picture", pic)) p->setBackGroundImage(pic);
         if (e.color4("backgroundColor", bg)) {
           p->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
           p->setBackGroundColor(Color3B(bg.r, bg.g, bg.b));
           p->setBackGroundColorOpacity(bg.a);
         }
         if (e.flag("clipping", clip)) p->setClippingEnabled(clip);
         return p;
       }},
      {"ScrollView",
       [](const Entry& e) -> Node* {
         ScrollView* v = ScrollView::create();
         applyScroll(v, e);
         return v;
       }},
      {"ListView",
       [](const Entry& e) -> Node* {
         ListView* v = ListView::create();
         applyScroll(v, e);
         float margin;
         if (e.num("margin", margin)) v->setItemsMargin(margin);
         return v;
       }},
      {"Particle",
       [](const Entry& e) -> Node* {
         std::string file;
         e.str("file", file);
         return ParticleSystem::create(file);
       }},
  };
  return table;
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

std::mutex& parsedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const json> parsedText(const std::string& text) {
  static std::unordered_map<std::string, std::shared_ptr<const json>> parsed;
  std::lock_guard<std::mutex> lock(parsedMutex());
  auto known = parsed.find(text);
  if (known != parsed.end()) return known->second;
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
  if (!FileUtils::getInstance()->diskStamp(file, path, size, modifiedNs)) {
    std::string text;
    if (!resources::readText(file, text)) return nullptr;
    return parsedText(text);
  }
  {
    std::lock_guard<std::mutex> lock(parsedMutex());
    auto known = parsed.find(path);
    if (known != parsed.end() && known->second.size == size && known->second.modifiedNs == modifiedNs) {
      return known->second.doc;
    }
  }
  std::string text;
  if (!resources::readText(path, text)) return nullptr;
  ParsedFile entry{size, modifiedNs, std::make_shared<const json>(json::parse(text, nullptr, false))};
  std::lock_guard<std::mutex> lock(parsedMutex());
  if (parsed.size() >= kParsedLayouts) parsed.clear();
  parsed[path] = entry;
  return entry.doc;
}

Node* build(const json& obj, const std::string& where, int depth, IncludeChain& chain);

Node* buildDocument(const json& doc, const std::string& sourceName) {
  if (doc.is_discarded() || !doc.is_object()) {
    log("layout error: %s is not a JSON object", sourceName.c_str());
    return nullptr;
  }
  IncludeChain chain{LayoutLoader::fileFor(sourceName)};
  return build(doc, sourceName, 0, chain);
}

// An entry with "include" stands on the named layout's root entry: its own
// fields replace the root's, its children follow the root's. False (logged)
// when that layout is missing, malformed or already being included.
bool mergeInclude(const json& obj, const std::string& where, const IncludeChain& chain, json& out) {
  auto it = obj.find("include");
  if (!it->is_string()) {
    log("layout error: %s: \"include\" is not a string", where.c_str());
    return false;
  }
  const std::string name = it->get<std::string>();
  const std::string file = LayoutLoader::fileFor(name);
  if (std::find(chain.begin(), chain.end(), file) != chain.end()) {
    log("layout error: %s: \"%s\" includes itself", where.c_str(), name.c_str());
    return false;
  }
  std::shared_ptr<const json> parsed = name.empty() ? nullptr : parsedLayout(file);
  if (parsed == nullptr) {
    log("layout error: %s: no layout \"%s\" to include (%s)", where.c_str(), name.c_str(), file.c_str());
    return false;
  }
  if (parsed->is_discarded() || !parsed->is_object()) {
    log("layout error: %s: included \"%s\" is not a JSON object", where.c_str(), name.c_str());
    return false;
  }
  json base = *parsed;
  json extra = json::array();
  for (auto field = obj.begin(); field != obj.end(); ++field) {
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

Node* buildIncluding(const json& obj, const std::string& where, int depth, IncludeChain& chain) {
  json merged;
  if (!mergeInclude(obj, where, chain, merged)) {
    json plain = obj;
    plain.erase("include");
    return build(plain, where, depth, chain);
  }
  chain.push_back(LayoutLoader::fileFor(obj.at("include").get<std::string>()));
  Node* node = build(merged, where, depth, chain);
  chain.pop_back();
  return node;
}

Node* build(const json& obj, const std::string& where, int depth, IncludeChain& chain) {
  if (!obj.is_object()) {
    log("layout error: %s: an entry is not a JSON object", where.c_str());
    return nullptr;
  }
  if (obj.find("include") != obj.end()) return buildIncluding(obj, where, depth, chain);
  std::string name;
  auto named = obj.find("name");
  if (named != obj.end() && named->is_string()) name = named->get_ref<const std::string&>();
  std::string here = where + "/" + (name.empty() ? std::string("(unnamed)") : name);
  Entry e(obj, here);

  std::string kind = "Node";
  e.str("kind", kind);
  auto builder = builders().find(kind);
  if (builder == builders().end()) {
    log("layout error: %s: unknown kind \"%s\", built as a plain node", here.c_str(), kind.c_str());
    builder = builders().find("Node");
  }
  Node* node = builder->second(e);
  if (!node) return nullptr;

  node->setName(name);
  int i;
  float f;
  bool b;
  Vec2 v;
  Size s;
  Color3B c;
  if (e.integer("tag", i)) node->setTag(i);
  if (e.size("size", s)) node->setContentSize(s);
  if (auto scroll = dynamic_cast<ScrollView*>(node)) {
    if (e.size("innerSize", s)) scroll->setInnerContainerSize(s);
  }
  if (e.vec2("anchor", v)) node->setAnchorPoint(v);
  if (e.vec2("position", v)) node->setPosition(v);
  if (e.has("scale") && obj.at("scale").is_array()) {
    if (e.vec2("scale", v)) node->setScale(v.x, v.y);
  } else if (e.num("scale", f)) {
    node->setScale(f);
  }
  if (e.num("rotation", f)) node->setRotation(f);
  if (e.integer("opacity", i)) node->setOpacity(Entry::byte(static_cast<float>(i)));
  if (e.color3("color", c)) node->setColor(c);
  if (e.flag("visible", b)) node->setVisible(b);
  if (e.integer("z", i)) node->setLocalZOrder(i);
  if (auto widget = dynamic_cast<Widget*>(node)) applyWidget(widget, e);

  const json* kids = e.children();
  if (kids && !kids->empty()) {
    if (depth >= LayoutLoader::kMaxDepth) {
      log("layout error: %s: nested deeper than %d levels; children dropped", here.c_str(),
          LayoutLoader::kMaxDepth);
      return node;
    }
    auto list = dynamic_cast<ListView*>(node);
    for (const json& kid : *kids) {
      Node* child = build(kid, here, depth + 1, chain);
      if (!child) continue;
      auto item = dynamic_cast<Widget*>(child);
      if (list && item) {
        list->pushBackCustomItem(item);
      } else {
        node->addChild(child, child->getLocalZOrder());
      }
    }
  }
  return node;
}


Node* walk(Node* root, const std::vector<std::string>& steps) {
  std::string walked;
  for (const std::string& name : steps) walked += (walked.empty() ? "" : "/") + name;
  if (!root) {
    log("layout error: lookup of \"%s\" in a null node", walked.c_str());
    return nullptr;
  }
  Node* node = root;
  std::string done;
  for (const std::string& name : steps) {
    done += (done.empty() ? "" : "/") + name;
    node = node->getChildByName(name);
    if (!node) {
      log("layout error: no widget \"%s\" under \"%s\"", done.c_str(), root->getName().c_str());
      return nullptr;
    }
  }
  return node;
}

}  // namespace

std::string LayoutLoader::fileFor(const std::string& layoutName) {
  std::string stem = layoutName;
  size_t slash = stem.rfind('/');
  size_t dot = stem.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.resize(dot);
  return std::string(kFolder) + stem + kExtension;
}

Node* LayoutLoader::load(const std::string& layoutName) {
  std::string file = fileFor(layoutName);
  std::shared_ptr<const json> doc = layoutName.empty() ? nullptr : parsedLayout(file);
  if (doc == nullptr) {
    log("layout error: no layout \"%s\" (%s)", layoutName.c_str(), file.c_str());
    return nullptr;
  }
  return buildDocument(*doc, layoutName);
}

Node* LayoutLoader::loadFromText(const std::string& text, const std::string& sourceName) {
  return buildDocument(*parsedText(text), sourceName);
}

Node* findChild(Node* root, std::initializer_list<std::string> path) {
  return walk(root, std::vector<std::string>(path));
}

Node* findChild(Node* root, const std::string& slashPath) {
  std::vector<std::string> steps;
  size_t start = 0;
  for (;;) {
    size_t end = slashPath.find('/', start);
    steps.push_back(slashPath.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return walk(root, steps);
}

void logWrongKind(const std::string& path, const char* expected) {
  log("layout error: widget \"%s\" is not a %s", path.c_str(), expected);
}

}  // namespace ui
}  // namespace eng
