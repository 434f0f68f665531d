#pragma once
#include <vector>

#include "engine/Node.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"
#include "exchange/ExchangeItem.h"

// A vertical grid of the exchange store: rows of a fixed number of slots,
// each row built anew from the grid's data when the table asks for it.
class ExchangeGrid : public eng::Node, public eng::TableViewDataSource, public eng::TableViewDelegate {
 public:
  struct Geometry {
    int slots;          // cells a row
    eng::Size rowSize;  // the row pitch is its height
    float firstX;       // x of slot 0
    float stepX;        // between slots
    float slotY;
    eng::Size viewSize;
    eng::Vec2 viewPosition;
  };

  void initViews();
  void reload();
  eng::TableView* getTableView() const { return m_table; }

  ssize_t numberOfCellsInTableView(eng::TableView* table) override;
  eng::Size tableCellSizeForIndex(eng::TableView* table, ssize_t idx) override;
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t idx) override;
  void scrollViewDidScroll(eng::TableView*) override {}
  void scrollViewDidZoom(eng::TableView*) override {}
  void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

 protected:
  explicit ExchangeGrid(const Geometry& geometry) : m_geometry(geometry) {}
  // How many things the grid shows, and the cell of thing i.
  virtual size_t shownCount() const = 0;
  virtual eng::Node* makeCell(size_t i) = 0;

 private:
  Geometry m_geometry;
  eng::TableView* m_table = nullptr;
};

// The beans and props tabs: one ExchangeCell per offer, four a row.
class ExchangeList : public ExchangeGrid {
 public:
  static constexpr int kReloadBeans = 1;
  static constexpr int kReloadProps = 2;

  ExchangeList();
  static ExchangeList* create();
  // Empties the two lists; the table still shows shownItems.
  void clearData();
  // 1 shows the bean items, 2 the prop items, anything else keeps what is shown.
  void reload(int type);

  std::vector<ExchangeItemData> beanItems;
  std::vector<ExchangeItemData> propItems;
  std::vector<ExchangeItemData> shownItems;

 protected:
  size_t shownCount() const override { return shownItems.size(); }
  eng::Node* makeCell(size_t i) override;
};

// A grid of item groups: runs of one prop id, the cell showing the first.
class ExchangeGroupGrid : public ExchangeGrid {
 public:
  void setData(const std::vector<ExchangeItemData>& list);
  // Recomputes groupSizes from items.
  void getItemCount();
  void clearData();

  std::vector<ExchangeItemData> items;
  std::vector<int> groupSizes;

 protected:
  using ExchangeGrid::ExchangeGrid;
  size_t shownCount() const override { return groupSizes.size(); }
  std::vector<ExchangeItemData> group(size_t g) const;
};

// A dress-up group's cell; a touch selects the group for the store's panel.
class ExchangePropCell : public eng::TableViewCell {
 public:
  static ExchangePropCell* create();
  void setTaskData(const std::vector<ExchangeItemData>& items);
  void showSelect(bool shown);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  std::vector<ExchangeItemData> group;

 private:
  eng::Node* m_layout = nullptr;
};

// The card skin, head frame, clock and bubble sub-tabs, four groups a row.
class ExchangePropList : public ExchangeGroupGrid {
 public:
  ExchangePropList();
  static ExchangePropList* create();
  void reload() { ExchangeGrid::reload(); }
  void showFirstSelect();
  void hideAllSelect();

 protected:
  eng::Node* makeCell(size_t i) override;
};

// A theme group's cell; a touch opens the skin preview on the group.
class ExchangeThemeCell : public eng::Node {
 public:
  static ExchangeThemeCell* create();
  void initViews(const std::vector<ExchangeItemData>& items);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  std::vector<ExchangeItemData> group;

 private:
  eng::Node* m_layout = nullptr;
};

// The themes sub-tab, three groups a row.
class ExchangeThemeList : public ExchangeGroupGrid {
 public:
  ExchangeThemeList();
  static ExchangeThemeList* create();
  void reload() { ExchangeGrid::reload(); }

 protected:
  eng::Node* makeCell(size_t i) override;
};

// Posted by a dress-up cell after it has set g_exchangePropListData.
constexpr const char* kEventSelectExchangeItem = "selectExchangeItem";
