#pragma once
#include <vector>

#include "exchange/ExchangeItem.h"
#include "screens/ThemeStrip.h"

// One theme group of the skin preview's strip; a touch makes the group the
// one on show.
class ExchangeThemePreviewCell : public ThemeThumbnail {
 public:
  static ExchangeThemePreviewCell* create();
  void initViews(const std::vector<ExchangeItemData>& items);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  std::vector<ExchangeItemData> group;
};

// The skin preview's horizontal strip of the store's theme groups.
class ExchangeThemePreviewList : public ThemeStrip {
 public:
  static ExchangeThemePreviewList* create();
  // items becomes a copy, then regrouped.
  void setData(const std::vector<ExchangeItemData>& list);
  // Recomputes groupSizes from items; the number of groups.
  int getItemCount();
  void clearData();
  void reload() { ShopGrid::reload(); }
  // A copy of a group's entries; empty for a group that is not there.
  std::vector<ExchangeItemData> getItemDataByIndex(int group) const;

  std::vector<ExchangeItemData> items;
  std::vector<int> groupSizes;

 protected:
  const std::vector<int>& stripGroupSizes() const override { return groupSizes; }
  eng::Node* createItemCell(int item) override;
};
