#pragma once
#include <vector>

#include "engine/ui/Widget.h"
#include "exchange/ExchangeItem.h"
#include "screens/ShopGrid.h"
#include "screens/ShopWidgets.h"

// The prop and count of each entry, as options and thumbnails show them.
std::vector<PropAmount> propAmountsOf(const std::vector<ExchangeItemData>& items);

// The beans and props tabs: one ExchangeCell per offer, four a row.
class ExchangeList : public ShopGrid {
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
  int itemCount() const override { return static_cast<int>(shownItems.size()); }
  eng::Node* createItemCell(int item) override;
};

// A grid of item groups: runs of one prop id, the cell showing the first.
class ExchangeGroupGrid : public ShopGrid {
 public:
  void setData(const std::vector<ExchangeItemData>& list);
  // Recomputes groupSizes from items.
  void getItemCount();
  void clearData();

  std::vector<ExchangeItemData> items;
  std::vector<int> groupSizes;

 protected:
  using ShopGrid::ShopGrid;
  int itemCount() const override { return static_cast<int>(groupSizes.size()); }
  std::vector<ExchangeItemData> group(int g) const;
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
  void reload() { ShopGrid::reload(); }
  void showFirstSelect();
  void hideAllSelect();

 protected:
  eng::Node* createItemCell(int item) override;
};

// A theme group's cell; a touch opens the skin preview on the group.
class ExchangeThemeCell : public eng::Node {
 public:
  static ExchangeThemeCell* create();
  void initViews(const std::vector<ExchangeItemData>& items);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  std::vector<ExchangeItemData> group;
};

// The themes sub-tab, three groups a row.
class ExchangeThemeList : public ExchangeGroupGrid {
 public:
  ExchangeThemeList();
  static ExchangeThemeList* create();
  void reload() { ShopGrid::reload(); }

 protected:
  eng::Node* createItemCell(int item) override;
};

// Posted by a dress-up cell after it has set g_exchangePropListData.
constexpr const char* kEventSelectExchangeItem = "selectExchangeItem";
