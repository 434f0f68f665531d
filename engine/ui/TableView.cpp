/*
 * Scrolls a list by moving one container node and keeping cells only for the rows that overlap the
 * view. reloadData asks the source for count and sizes and builds positions_, the running sums
 * that the geometry methods read; until it has run there are no rows to show. Offset and zoom
 * changes then go through updateCells, which moves hidden cells from used_ to freed_ and asks the
 * source for the missing ones. Touches select a cell or, past a threshold, drag the container.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/Touch.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
const char* const kOffsetAnimationKey = "TableView.offsetAnimation";
}  // namespace

TableViewCell* TableViewCell::create() { return createWithInit<TableViewCell>(); }

Size TableViewDataSource::tableCellSizeForIndex(TableView* table, ssize_t) {
  return cellSizeForTable(table);
}

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize) {
  TableView* table = new TableView();
  if (!table->initWithViewSize(source, viewSize)) {
    delete table;
    return nullptr;
  }
  table->autorelease();
  return table;
}

bool TableView::initWithViewSize(TableViewDataSource* source, const Size& viewSize) {
  if (!Node::init()) return false;
  source_ = source;
  container_ = Node::create();
  if (!container_) return false;
  addChild(container_);
  Node::setContentSize(viewSize);
  layoutContainer();
  return true;
}

TableView::~TableView() {
  // Only the touched cell and the queue hold references of their own. Cells in used_ live as
  // children of the container, so releasing them here would be one release too many.
  if (touchedCell_) touchedCell_->release();
  for (TableViewCell* cell : freed_) cell->release();
}

void TableView::onEnter() {
  Node::onEnter();
  if (touchEnabled_) {
    hook_.attach(
        this, true, [this](Touch* t, Event* e) { return onTouchBegan(t, e); },
        [this](Touch* t, Event* e) { onTouchMoved(t, e); },
        [this](Touch* t, Event* e) { onTouchEnded(t, e); },
        [this](Touch* t, Event* e) { onTouchCancelled(t, e); });
  }
}

void TableView::onExit() {
  hook_.detach();
  tracking_ = dragging_ = false;
  // Sends the delegate its unhighlight, so a touch cut off by leaving the scene does not leave a
  // cell lit.
  dropTouchedCell();
  Node::onExit();
}

void TableView::setTouchEnabled(bool enabled) {
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  if (!enabled) {
    hook_.detach();
    tracking_ = dragging_ = false;
    dropTouchedCell();
  } else if (isRunning()) {
    onExit();
    onEnter();
  }
}

void TableView::setDirection(Direction direction) {
  if (direction == direction_) return;
  direction_ = direction;
  // An offset along the old axis has no meaning on the new one, so the next reloadData starts from
  // restOffset instead of clamping.
  reloaded_ = false;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (order == fillOrder_) return;
  fillOrder_ = order;
  reloaded_ = false;
  if (!used_.empty()) reloadData();
}

void TableView::setViewSize(const Size& size) {
  Node::setContentSize(size);
  layoutContainer();
  updateCells();
}

// Geometry ------------------------------------------------------------------

float TableView::axisLength() const { return positions_.back(); }

void TableView::layoutContainer() {
  const Size& view = getViewSize();
  contentSize_ = direction_ == Direction::HORIZONTAL ? Size(axisLength(), view.height)
                                                     : Size(view.width, axisLength());
  container_->setContentSize(contentSize_);
  for (auto& kv : used_) kv.second->setPosition(cellOrigin(kv.first));
}

// Turns a start along the axis into the cell's position, with y growing upwards. For top-down
// heights 30 and 50, positions_ is 0, 30, 80 and the content is 80 high: cell 0 sits at 80 - 30 =
// 50 and cell 1 at 80 - 80 = 0.
Vec2 TableView::cellOrigin(ssize_t idx) const {
  float start = positions_[static_cast<size_t>(idx)];
  if (direction_ == Direction::HORIZONTAL) return Vec2(start, 0.f);
  if (fillOrder_ == VerticalFillOrder::TOP_DOWN) {
    return Vec2(0.f, contentSize_.height - positions_[static_cast<size_t>(idx) + 1]);
  }
  return Vec2(0.f, start);
}

// Lowest offset, counting the zoom. For a view 100 high, content of 300 gives -200. Content of 60
// gives 40 when filled top down, which pins it to the top, and min(0, 40) = 0 when filled bottom
// up.
Vec2 TableView::minContainerOffset() const {
  const Size& view = getViewSize();
  float scale = container_->getScale();
  if (direction_ == Direction::HORIZONTAL) {
    return Vec2(std::min(0.f, view.width - contentSize_.width * scale), 0.f);
  }
  float low = view.height - contentSize_.height * scale;
  if (fillOrder_ == VerticalFillOrder::BOTTOM_UP) low = std::min(0.f, low);
  return Vec2(0.f, low);
}

Vec2 TableView::maxContainerOffset() const {
  if (direction_ == Direction::VERTICAL && fillOrder_ == VerticalFillOrder::TOP_DOWN) {
    return Vec2(0.f, std::max(0.f, minContainerOffset().y));
  }
  return Vec2::ZERO;
}

Vec2 TableView::restOffset() const {
  if (direction_ == Direction::VERTICAL && fillOrder_ == VerticalFillOrder::TOP_DOWN) {
    return minContainerOffset();
  }
  return Vec2::ZERO;
}

Vec2 TableView::clampOffset(const Vec2& offset) const {
  Vec2 lo = minContainerOffset();
  Vec2 hi = maxContainerOffset();
  return Vec2(std::max(lo.x, std::min(hi.x, offset.x)), std::max(lo.y, std::min(hi.y, offset.y)));
}

Vec2 TableView::getContentOffset() const { return container_->getPosition(); }

// Spans are half open: with positions_ 0, 30, 80 a point at 30 belongs to cell 1 and one at 80 to
// none. A cell of zero length can never match.
ssize_t TableView::indexAt(const Vec2& p) const {
  float u;
  if (direction_ == Direction::HORIZONTAL) {
    u = p.x;
  } else if (fillOrder_ == VerticalFillOrder::TOP_DOWN) {
    u = contentSize_.height - p.y;
  } else {
    u = p.y;
  }
  ssize_t n = getNumberOfCells();
  for (ssize_t i = 0; i < n; ++i) {
    if (u >= positions_[static_cast<size_t>(i)] && u < positions_[static_cast<size_t>(i) + 1]) {
      return i;
    }
  }
  return -1;
}

std::vector<ssize_t> TableView::getDisplayedIndices() const {
  // The view's span along the axis, in the container's (unscaled) space.
  const Size& view = getViewSize();
  Vec2 offset = getContentOffset();
  float scale = container_->getScale();
  // A scale of zero would divide by zero below. With no rows reported, updateCells moves the shown
  // cells out.
  if (scale <= 0.f) return {};
  float lo, hi;
  if (direction_ == Direction::HORIZONTAL) {
    lo = -offset.x / scale;
    hi = (view.width - offset.x) / scale;
  } else {
    float y0 = -offset.y / scale;
    float y1 = (view.height - offset.y) / scale;
    // Top-down rows count from the top, so the span is mirrored and its ends swap. With content
    // 300, view 100, scale 1 and offset -200, y0 = 200 and y1 = 300 give lo = 0 and hi = 100: the
    // first rows.
    if (fillOrder_ == VerticalFillOrder::TOP_DOWN) {
      lo = contentSize_.height - y1;
      hi = contentSize_.height - y0;
    } else {
      lo = y0;
      hi = y1;
    }
  }
  std::vector<ssize_t> shown;
  ssize_t n = getNumberOfCells();
  for (ssize_t i = 0; i < n; ++i) {
    if (positions_[static_cast<size_t>(i)] < hi && positions_[static_cast<size_t>(i) + 1] > lo) {
      shown.push_back(i);
    }
  }
  return shown;
}

// Cells ----------------------------------------------------------------------

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
  auto it = used_.find(idx);
  return it == used_.end() ? nullptr : it->second;
}

TableViewCell* TableView::dequeueCell() {
  if (freed_.empty()) return nullptr;
  TableViewCell* cell = freed_.front();
  freed_.erase(freed_.begin());
  cell->autorelease();  // hands the queue's reference to the caller's frame
  return cell;
}

// Puts a shown cell into the queue. The touched cell is dropped before reset so the delegate still
// sees its index, and retain comes before removeChild because the container's reference may be the
// last one. The queue then owns the retained reference.
void TableView::moveOut(ssize_t idx) {
  auto it = used_.find(idx);
  if (it == used_.end()) return;
  TableViewCell* cell = it->second;
  used_.erase(it);
  if (cell == touchedCell_) dropTouchedCell();
  cell->retain();
  cell->reset();
  if (cell->getParent() == container_) container_->removeChild(cell, true);
  freed_.push_back(cell);
}

void TableView::placeCell(ssize_t idx) {
  if (!source_) return;
  TableViewCell* cell = source_->tableCellAtIndex(this, idx);
  if (!cell) {
    log("TableView: the data source gave no cell for index %zd", idx);
    return;
  }
  // A cell the source hands out twice leaves its old row.
  for (auto it = used_.begin(); it != used_.end(); ++it) {
    if (it->second == cell) {
      used_.erase(it);
      break;
    }
  }
  // A cell taken from the queue without dequeueCell leaves it too.
  auto queued = std::find(freed_.begin(), freed_.end(), cell);
  if (queued != freed_.end()) {
    freed_.erase(queued);
    // autorelease rather than release, so the cell outlives the queue's reference until the
    // container takes it.
    cell->autorelease();
  }
  cell->setIdx(idx);
  cell->setAnchorPoint(Vec2::ZERO);
  cell->setPosition(cellOrigin(idx));
  if (cell->getParent() != container_) {
    if (cell->getParent()) cell->removeFromParentAndCleanup(false);
    container_->addChild(cell);
  }
  used_[idx] = cell;
}

// Cells are moved out before new ones are placed so the source can reuse them at once: scrolling
// from rows 0-3 to 1-4 frees cell 0 before row 4 is asked for. updating_ keeps a callback that
// changes the offset from starting a nested pass. binary_search relies on the ascending order of
// getDisplayedIndices.
void TableView::updateCells() {
  if (updating_ > 0) return;
  ++updating_;
  std::vector<ssize_t> shown = getDisplayedIndices();
  std::vector<ssize_t> gone;
  for (auto& kv : used_) {
    if (!std::binary_search(shown.begin(), shown.end(), kv.first)) gone.push_back(kv.first);
  }
  for (ssize_t idx : gone) moveOut(idx);
  for (ssize_t idx : shown) {
    if (!used_.count(idx)) placeCell(idx);
  }
  --updating_;
}

void TableView::updateCellAtIndex(ssize_t idx) {
  if (!used_.count(idx)) return;
  moveOut(idx);
  placeCell(idx);
}

void TableView::clearCells() {
  std::vector<ssize_t> all;
  for (auto& kv : used_) all.push_back(kv.first);
  for (ssize_t idx : all) moveOut(idx);
}

void TableView::reloadData() {
  stopAnimation();
  clearCells();
  ssize_t n = source_ ? source_->numberOfCellsInTableView(this) : 0;
  if (n < 0) {
    log("TableView: the data source gave a negative count (%zd)", n);
    n = 0;
  }
  // One entry more than there are cells, so cell i spans entries i and i + 1. Lengths 30 and 50
  // give 0, 30, 80; a negative length counts as 0, so starts never go backwards.
  positions_.assign(static_cast<size_t>(n) + 1, 0.f);
  for (ssize_t i = 0; i < n; ++i) {
    Size s = source_->tableCellSizeForIndex(this, i);
    float len = direction_ == Direction::HORIZONTAL ? s.width : s.height;
    positions_[static_cast<size_t>(i) + 1] = positions_[static_cast<size_t>(i)] + std::max(0.f, len);
  }
  layoutContainer();
  Vec2 before = getContentOffset();
  Vec2 offset = reloaded_ && lastViewSize_ == getViewSize() && lastContentSize_ == contentSize_
                    ? clampOffset(before)
                    : restOffset();
  reloaded_ = true;
  lastViewSize_ = getViewSize();
  lastContentSize_ = contentSize_;
  container_->setPosition(offset);
  updateCells();
  if (offset != before && delegate_) delegate_->scrollViewDidScroll(this);
}

// Offsets ------------------------------------------------------------------

void TableView::applyOffset(const Vec2& offset) {
  container_->setPosition(offset);
  updateCells();
  if (delegate_) delegate_->scrollViewDidScroll(this);
}

void TableView::setContentOffset(const Vec2& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kAnimatedScrollDuration);
    return;
  }
  stopAnimation();
  applyOffset(offset);
}

// A duration of zero or less is applied at once, which also keeps the division by animDuration_
// below away from zero.
void TableView::setContentOffsetInDuration(const Vec2& offset, float duration) {
  stopAnimation();
  if (duration <= 0.f) {
    applyOffset(offset);
    return;
  }
  animating_ = true;
  animFrom_ = getContentOffset();
  animTo_ = offset;
  animDuration_ = duration;
  animElapsed_ = 0.f;
  schedule(
      [this](float dt) {
        animElapsed_ += dt;
        float t = std::min(1.f, animElapsed_ / animDuration_);
        Vec2 target = animTo_;
        // Going from 0 to -90 in 0.15 s, 0.05 s gives t = 1/3 and -30. At t = 1 the target is used
        // as it is, free of rounding.
        Vec2 now = t >= 1.f ? target : animFrom_ + (target - animFrom_) * t;
        // Stopped before the last offset is applied, so the delegate sees no animation running and
        // one it starts from its callback is not cancelled.
        if (t >= 1.f) stopAnimation();
        applyOffset(now);
      },
      kOffsetAnimationKey);
}

void TableView::stopAnimation() {
  if (!animating_) return;
  animating_ = false;
  unschedule(kOffsetAnimationKey);
}

void TableView::setZoomScale(float scale) {
  container_->setScale(scale);
  updateCells();
  if (delegate_) delegate_->scrollViewDidZoom(this);
}

// Touch ----------------------------------------------------------------------

bool TableView::isWorldPointInView(const Vec2& worldPoint) const { return hitTest(worldPoint); }

// The member is cleared before the delegate runs, so a nested call finds nothing to drop. The
// reference is released only afterwards, to keep the cell alive during the callback.
void TableView::dropTouchedCell() {
  if (!touchedCell_) return;
  TableViewCell* cell = touchedCell_;
  touchedCell_ = nullptr;
  if (delegate_) delegate_->tableCellUnhighlight(this, cell);
  cell->release();
}

bool TableView::onTouchBegan(Touch* touch, Event*) {
  if (tracking_ || !touchEnabled_ || !isVisibleInTree()) return false;
  Vec2 p = touch->getLocation();
  if (!isWorldPointInView(p)) return false;
  // An enclosing scroll area may have scrolled this point out of its own view, so the touch must
  // lie inside each of them.
  for (const Node* n = getParent(); n; n = n->getParent()) {
    auto area = dynamic_cast<const ScrollArea*>(n);
    if (area && !area->isWorldPointInView(p)) return false;
  }
  tracking_ = true;
  dragging_ = false;
  touchStart_ = p;
  dropTouchedCell();
  ssize_t idx = indexAt(container_->convertToNodeSpace(p));
  if (TableViewCell* cell = idx >= 0 ? cellAtIndex(idx) : nullptr) {
    cell->retain();
    touchedCell_ = cell;
    if (delegate_) delegate_->tableCellHighlight(this, cell);
  }
  return true;
}

void TableView::onTouchMoved(Touch* touch, Event*) {
  if (!tracking_) return;
  if (!dragging_ && touch->getLocation().distance(touchStart_) > kDragThreshold) {
    dragging_ = true;
    dropTouchedCell();
  }
  if (!dragging_) return;
  Vec2 d = touch->getDelta();
  if (direction_ == Direction::HORIZONTAL) {
    d.y = 0.f;
  } else {
    d.x = 0.f;
  }
  Vec2 before = getContentOffset();
  Vec2 after = clampOffset(before + d);
  if (after != before) {
    stopAnimation();
    applyOffset(after);
  }
}

void TableView::onTouchEnded(Touch* touch, Event*) {
  if (!tracking_) return;
  tracking_ = false;
  // Widgets in the cells saw this end before us, with dragging_ still telling them.
  bool dragged = dragging_;
  dragging_ = false;
  TableViewCell* cell = touchedCell_;
  touchedCell_ = nullptr;
  if (!cell) return;
  // A tap needs the same row under the finger and the same cell still shown there; the last check
  // rejects a cell that was replaced during the touch.
  bool tap = !dragged && isWorldPointInView(touch->getLocation()) &&
             indexAt(container_->convertToNodeSpace(touch->getLocation())) == cell->getIdx() &&
             cellAtIndex(cell->getIdx()) == cell;
  if (delegate_) delegate_->tableCellUnhighlight(this, cell);
  if (tap && delegate_) delegate_->tableCellTouched(this, cell);
  cell->release();
}

void TableView::onTouchCancelled(Touch*, Event*) {
  tracking_ = false;
  dragging_ = false;
  dropTouchedCell();
}

}  // namespace eng
