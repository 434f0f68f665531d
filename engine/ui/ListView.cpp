/*
 * Keeps an ordered list of widgets and stacks them inside a scroll view's inner container. The
 * list holds its own reference to each item besides adding it as a child, so insertion retains and
 * removal releases. Changes to the items or the margin end in doLayout, which sizes the container
 * and then places the items.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace eng {
namespace ui {

ListView* ListView::create() { return createWithInit<ListView>(); }

bool ListView::init() { return ScrollView::init(); }

ListView::~ListView() {
  for (Widget* item : items_) item->release();
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, items_.size()); }

void ListView::insertCustomItem(Widget* item, size_t index) {
  if (!item || getIndex(item) >= 0) return;
  index = std::min(index, items_.size());
  item->retain();
  items_.insert(items_.begin() + static_cast<long>(index), item);
  ScrollView::addChild(item);
  doLayout();
}

void ListView::removeItem(size_t index) {
  if (index >= items_.size()) return;
  Widget* item = items_[index];
  items_.erase(items_.begin() + static_cast<long>(index));
  // An item may have been moved to another parent meanwhile; it is then left there, and the list
  // just gives up its reference.
  if (item->getParent() == getInnerContainer()) getInnerContainer()->removeChild(item, true);
  item->release();
  doLayout();
}

void ListView::removeLastItem() {
  if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
  std::vector<Widget*> items;
  // Emptied first, so the list holds no item while children are being removed, and the layout runs
  // once at the end.
  items.swap(items_);
  for (Widget* item : items) {
    if (item->getParent() == getInnerContainer()) getInnerContainer()->removeChild(item, true);
    item->release();
  }
  doLayout();
}

Widget* ListView::getItem(size_t index) const {
  return index < items_.size() ? items_[index] : nullptr;
}

long ListView::getIndex(const Widget* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  doLayout();
}

void ListView::doLayout() {
  bool horizontal = getDirection() == Direction::HORIZONTAL;
  float total = 0.f;
  for (size_t i = 0; i < items_.size(); ++i) {
    Rect box = items_[i]->getBoundingBox();
    total += (horizontal ? box.size.width : box.size.height) + (i ? margin_ : 0.f);
  }
  const Size& view = getContentSize();
  setInnerContainerSize(horizontal ? Size(total, view.height) : Size(view.width, total));
  const Size& inner = getInnerContainerSize();
  // A vertical list fills downwards from the top edge: three items 50 high with margin 10 total
  // 170 and, in a container of that height, get bottoms at 120, 60 and 0.
  float cursor = horizontal ? 0.f : inner.height;
  for (Widget* item : items_) {
    // Place the item's box: left-aligned in a vertical list, bottom-aligned in a horizontal one.
    Rect box = item->getBoundingBox();
    // The distance from box corner to position, kept so that the box, not the position, lands at
    // the cursor.
    Vec2 offset = item->getPosition() - box.origin;
    if (horizontal) {
      item->setPosition(Vec2(cursor, 0.f) + offset);
      cursor += box.size.width + margin_;
    } else {
      item->setPosition(Vec2(0.f, cursor - box.size.height) + offset);
      cursor -= box.size.height + margin_;
    }
  }
}

}  // namespace ui
}  // namespace eng
