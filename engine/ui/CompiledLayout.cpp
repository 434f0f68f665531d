/*
 * Stores a layout as a flat list of decoded entries and turns it into a node tree. add() fills the
 * list with parents ahead of their children; Build walks it once in index order and calls make(),
 * which logs the entry's errors, has makeKind() create the node and then sets the common fields.
 * instantiate() runs a whole Build in one go, while a caller holding a Build can spread step()
 * calls over frames and finish with take().
 */
#include "engine/ui/CompiledLayout.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace eng {
namespace ui {

namespace {

ScrollView::Direction scrollDirection(CompiledLayout::Direction d) {
  switch (d) {
    case CompiledLayout::Direction::Horizontal: return ScrollView::Direction::HORIZONTAL;
    case CompiledLayout::Direction::Both: return ScrollView::Direction::BOTH;
    case CompiledLayout::Direction::None: return ScrollView::Direction::NONE;
    case CompiledLayout::Direction::Vertical: break;
  }
  return ScrollView::Direction::VERTICAL;
}

void applyScroll(ScrollView* view, const CompiledLayout::Entry& e) {
  view->setDirection(scrollDirection(e.direction));
  if (e.given & CompiledLayout::kClipping) view->setClippingEnabled(e.clipping);
}

}  // namespace

// The parent must be an index returned earlier, which is what puts parents first. A Build sizes
// its node table when constructed, so add no entries while one is in use.
uint32_t CompiledLayout::add(Entry entry, uint32_t parent) {
  entry.parent = parent;
  entries_.push_back(std::move(entry));
  const auto index = static_cast<uint32_t>(entries_.size() - 1);
  if (parent != kNoParent) entries_[parent].children.push_back(index);
  return index;
}

Node* CompiledLayout::instantiate() const {
  // Not owned: the build holds the layout only while it runs here.
  Build build(std::shared_ptr<const CompiledLayout>(std::shared_ptr<const CompiledLayout>(), this));
  return build.take();
}

// The node of one kind with its own fields (not the common ones).
static Node* makeKind(const CompiledLayout::Entry& e) {
  switch (e.kind) {
    case CompiledLayout::Kind::None: return nullptr;
    case CompiledLayout::Kind::Node: return Node::create();
    case CompiledLayout::Kind::Sprite: {
      Sprite* s = Sprite::create();
      if (e.given & CompiledLayout::kPicture) {
        if (e.given & CompiledLayout::kRect) {
          s->initWithFile(e.picture, Rect(e.rect[0], e.rect[1], e.rect[2], e.rect[3]));
        } else {
          s->initWithFile(e.picture);
        }
      }
      return s;
    }
    case CompiledLayout::Kind::ImageView: {
      ImageView* v = ImageView::create();
      if (e.given & CompiledLayout::kPicture) v->loadTexture(e.picture);
      return v;
    }
    case CompiledLayout::Kind::Button: {
      Button* b = Button::create();
      // Names that were not given are empty strings, which Button takes as no picture, so no field
      // bit is tested here.
      b->loadTextures(e.picture, e.pressed, e.disabled);
      if (e.given & CompiledLayout::kText) b->setTitleText(e.text);
      if (e.given & CompiledLayout::kFontSize) b->setTitleFontSize(e.fontSize);
      return b;
    }
    case CompiledLayout::Kind::Text: {
      Text* t = Text::create();
      if (e.given & CompiledLayout::kFont) t->setFontName(e.font);
      if (e.given & CompiledLayout::kFontSize) t->setFontSize(e.fontSize);
      if (e.given & CompiledLayout::kText) t->setString(e.text);
      return t;
    }
    case CompiledLayout::Kind::TextAtlas: {
      TextAtlas* t = TextAtlas::create();
      if (e.given & CompiledLayout::kCharMap) {
        t->setProperty(e.text, e.charMap, e.cell[0], e.cell[1], e.startChar);
      } else {
        t->setString(e.text);
      }
      return t;
    }
    case CompiledLayout::Kind::TextField: {
      TextField* t = TextField::create();
      if (e.given & CompiledLayout::kPlaceholder) t->setPlaceHolder(e.placeholder);
      if (e.given & CompiledLayout::kFontSize) t->setFontSize(e.fontSize);
      // The limit is set and switched on before the text, so it is already in place when
      // setString() runs.
      if (e.given & CompiledLayout::kMaxLength) {
        t->setMaxLength(e.maxLength);
        t->setMaxLengthEnabled(true);
      }
      if (e.given & CompiledLayout::kText) t->setString(e.text);
      return t;
    }
    case CompiledLayout::Kind::LoadingBar: {
      LoadingBar* bar = LoadingBar::create();
      if (e.given & CompiledLayout::kPicture) bar->loadTexture(e.picture);
      if (e.given & CompiledLayout::kPercent) bar->setPercent(e.percent);
      if (e.given & CompiledLayout::kBarRight) bar->setDirection(LoadingBar::Direction::RIGHT);
      return bar;
    }
    case CompiledLayout::Kind::Panel: {
      Layout* p = Layout::create();
      if (e.given & CompiledLayout::kPicture) p->setBackGroundImage(e.picture);
      if (e.given & CompiledLayout::kBackground) {
        p->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        p->setBackGroundColor(Color3B(e.background.r, e.background.g, e.background.b));
        // The colour above is built from r, g and b alone, so the background's alpha is passed on
        // as the opacity.
        p->setBackGroundColorOpacity(e.background.a);
      }
      if (e.given & CompiledLayout::kClipping) p->setClippingEnabled(e.clipping);
      return p;
    }
    case CompiledLayout::Kind::ScrollView: {
      ScrollView* v = ScrollView::create();
      applyScroll(v, e);
      return v;
    }
    case CompiledLayout::Kind::ListView: {
      ListView* v = ListView::create();
      applyScroll(v, e);
      if (e.given & CompiledLayout::kMargin) v->setItemsMargin(e.margin);
      return v;
    }
    case CompiledLayout::Kind::Particle: return ParticleSystem::create(e.file);
  }
  return nullptr;
}

// The common fields come after makeKind(), so a given size replaces one taken from a picture. A
// bit that is not set leaves what the class's init() chose, such as a panel's bottom-left anchor.
Node* CompiledLayout::make(const Entry& e) {
  // Logged before the kind is looked at, so an entry of kind None still reports. The "%s" keeps a
  // percent sign in an error from being read as a format.
  for (const std::string& error : e.errors) log("%s", error.c_str());
  Node* node = makeKind(e);
  if (!node) return nullptr;

  node->setName(e.name);
  const uint32_t given = e.given;
  if (given & kTag) node->setTag(e.tag);
  if (given & kSize) node->setContentSize(e.size);
  if (given & kInnerSize) {
    if (auto scroll = dynamic_cast<ScrollView*>(node)) scroll->setInnerContainerSize(e.innerSize);
  }
  if (given & kAnchor) node->setAnchorPoint(e.anchor);
  if (given & kPosition) node->setPosition(e.position);
  // With scale (2, 0.5), kScaleXY passes both numbers and kScale alone passes just the 2. kScaleXY
  // wins when both bits are set.
  if (given & kScaleXY) {
    node->setScale(e.scale.x, e.scale.y);
  } else if (given & kScale) {
    node->setScale(e.scale.x);
  }
  if (given & kRotation) node->setRotation(e.rotation);
  if (given & kOpacity) node->setOpacity(e.opacity);
  if (given & kColor) node->setColor(e.color);
  if (given & kVisible) node->setVisible(e.visible);
  if (given & kZ) node->setLocalZOrder(e.z);
  // One mask test spares the cast for entries with none of the four widget bits; on a node that is
  // no Widget they are ignored.
  if (given & kWidgetFields) {
    if (auto w = dynamic_cast<Widget*>(node)) {
      if (given & kTouchEnabled) w->setTouchEnabled(e.touchEnabled);
      if (given & kSwallow) w->setSwallowTouches(e.swallow);
      if (given & kEnabled) w->setEnabled(e.enabled);
      if (given & kBright) w->setBright(e.bright);
    }
  }
  return node;
}

// ---- Build ----

CompiledLayout::Build::Build(std::shared_ptr<const CompiledLayout> layout)
    : layout_(std::move(layout)), built_(layout_->entries_.size(), nullptr) {}

CompiledLayout::Build::~Build() {
  if (root_ != nullptr) root_->release();
}

bool CompiledLayout::Build::step(size_t budget) {
  const std::vector<Entry>& entries = layout_->entries_;
  // Skipped entries use up budget too. With five entries, step(2) handles 0 and 1, the next call 2
  // and 3, and the third handles 4 and returns true.
  for (; budget > 0 && next_ < entries.size(); --budget, ++next_) {
    const Entry& e = entries[next_];
    Node* parent = nullptr;
    if (e.parent != kNoParent) {
      parent = built_[e.parent];
      if (parent == nullptr) continue;  // under an entry that made no node
    } else if (next_ != 0) {
      // Only entry 0 can be the root; a later entry without a parent has nowhere to go.
      continue;
    }
    Node* node = make(e);
    if (node == nullptr) continue;
    built_[next_] = node;
    if (parent == nullptr) {
      root_ = node;
      // This reference keeps the root alive between steps, across the pool's drains, until take()
      // or the destructor gives it up.
      root_->retain();
      continue;
    }
    // A list takes widgets as items; any other node under it becomes a plain child.
    ListView* list = entries[e.parent].kind == Kind::ListView ? static_cast<ListView*>(parent) : nullptr;
    auto item = list ? dynamic_cast<Widget*>(node) : nullptr;
    if (item) {
      list->pushBackCustomItem(item);
    } else {
      parent->addChild(node, node->getLocalZOrder());
    }
  }
  return done();
}

Node* CompiledLayout::Build::take() {
  if (taken_) return nullptr;
  step(SIZE_MAX);
  taken_ = true;
  Node* root = root_;
  // Cleared so the destructor does not release the reference that autorelease() hands to the pool.
  // The caller needs a reference of its own before the pool is drained.
  root_ = nullptr;
  if (root != nullptr) root->autorelease();
  return root;
}

}  // namespace ui
}  // namespace eng
