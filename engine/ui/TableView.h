#pragma once
#include <sys/types.h>

#include <map>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TouchHook.h"

namespace eng {

class TableView;

// One row (or column) of a table view; the table reuses cells that leave the view.
class TableViewCell : public Node {
 public:
  TableViewCell() = default;
  static constexpr ssize_t kNoIndex = -1;
  static TableViewCell* create();
  ssize_t getIdx() const { return idx_; }
  void setIdx(ssize_t idx) { idx_ = idx; }
  void reset() { idx_ = kNoIndex; }

 private:
  ssize_t idx_ = kNoIndex;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx);
  virtual Size cellSizeForTable(TableView* /*table*/) { return Size::ZERO; }
  // A new cell or one from dequeueCell, autoreleased.
  virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
  virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  // After every change of the content offset (set, dragged or animated).
  virtual void scrollViewDidScroll(TableView* /*table*/) {}
  virtual void scrollViewDidZoom(TableView* /*table*/) {}
  // A tap (not a drag) that began and ended on the cell.
  virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
  virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
  virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

// A scrolling list of cells from a data source. Only the cells that overlap
// the view exist; cells that leave it wait for reuse in dequeueCell.
//
// The container holding the cells sits at the content offset. Vertical tables
// filled top down put cell 0 at the top; the offset then runs from
// (view height - content height) (the top) up to 0 (the bottom), and a content
// lower than the view stays at the top. Horizontal tables put cell 0 on the
// left; the offset runs from (view width - content width) up to 0 (the left).
// The node's own content size is the view size (its touch area);
// getContentSize() here answers the content's size.
class TableView : public Node, public ScrollArea {
 public:
  TableView() = default;
  enum class Direction { HORIZONTAL, VERTICAL };
  enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };
  static constexpr float kAnimatedScrollDuration = 0.15f;

  static TableView* create(TableViewDataSource* source, const Size& viewSize);
  bool initWithViewSize(TableViewDataSource* source, const Size& viewSize);
  ~TableView() override;

  void onEnter() override;
  void onExit() override;

  void setDataSource(TableViewDataSource* source) { source_ = source; }
  TableViewDataSource* getDataSource() const { return source_; }
  void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
  TableViewDelegate* getDelegate() const { return delegate_; }
  void setDirection(Direction direction);
  Direction getDirection() const { return direction_; }
  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
  void setViewSize(const Size& size);
  const Size& getViewSize() const { return Node::getContentSize(); }
  const Size& getContentSize() const { return contentSize_; }
  Node* getContainer() const { return container_; }
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }

  // Asks the data source again for the count, the sizes and the shown cells.
  // The offset goes back to the start (top or left) when the content or view
  // size changed since the last reload, else it stays (clamped).
  void reloadData();
  // A cell that left the view, autoreleased; null when none waits.
  TableViewCell* dequeueCell();
  // The cell shown for idx; null when that row is not displayed.
  TableViewCell* cellAtIndex(ssize_t idx) const;
  // Asks the data source again for that cell, when it is displayed.
  void updateCellAtIndex(ssize_t idx);
  // Indices displayed now, ascending.
  std::vector<ssize_t> getDisplayedIndices() const;
  ssize_t getNumberOfCells() const { return static_cast<ssize_t>(positions_.size()) - 1; }

  void setContentOffset(const Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const Vec2& offset, float duration);
  Vec2 getContentOffset() const;
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  bool isAnimatingOffset() const { return animating_; }

  void setZoomScale(float scale);
  float getZoomScale() const { return container_->getScale(); }

  bool isDragging() const { return dragging_; }
  bool isDraggingContent() const override { return dragging_; }
  bool isWorldPointInView(const Vec2& worldPoint) const override;

 private:
  float axisLength() const;
  Vec2 cellOrigin(ssize_t idx) const;
  Vec2 restOffset() const;
  Vec2 clampOffset(const Vec2& offset) const;
  // Index whose cell holds a point of the container's space; -1 when none.
  ssize_t indexAt(const Vec2& containerPoint) const;
  void layoutContainer();
  void updateCells();
  void moveOut(ssize_t idx);
  void placeCell(ssize_t idx);
  void applyOffset(const Vec2& offset);
  void stopAnimation();
  void clearCells();

  bool onTouchBegan(Touch* touch, Event* event);
  void onTouchMoved(Touch* touch, Event* event);
  void onTouchEnded(Touch* touch, Event* event);
  void onTouchCancelled(Touch* touch, Event* event);
  void dropTouchedCell();

  TableViewDataSource* source_ = nullptr;
  TableViewDelegate* delegate_ = nullptr;
  Node* container_ = nullptr;
  Direction direction_ = Direction::VERTICAL;
  VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
  Size contentSize_;
  std::vector<float> positions_{0.f};  // start of each cell along the axis, and the end
  std::map<ssize_t, TableViewCell*> used_;  // children of the container
  std::vector<TableViewCell*> freed_;       // retained
  bool reloaded_ = false;
  Size lastViewSize_;
  Size lastContentSize_;
  int updating_ = 0;

  bool animating_ = false;
  Vec2 animFrom_;
  Vec2 animTo_;
  float animDuration_ = 0.f;
  float animElapsed_ = 0.f;

  TouchHook hook_;
  bool touchEnabled_ = true;
  bool tracking_ = false;
  bool dragging_ = false;
  Vec2 touchStart_;
  TableViewCell* touchedCell_ = nullptr;  // retained while set
};

}  // namespace eng
