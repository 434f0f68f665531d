#pragma once
#include <vector>

#include "app/state/UserPropData.h"
#include "engine/ui/Widget.h"
#include "screens/ShopGrid.h"

namespace eng::ui {
class TextAtlas;
}

// One owned item of the bag's grid: icon, name, count or permanent mark,
// and a selection frame. A tap posts "selectBagItem" with the prop id.
class BagCell : public eng::TableViewCell {
 public:
  static BagCell* create();
  void setTaskData(const PropItem& item);
  void setTextAlts(eng::ui::TextAtlas* label, int propId, int value);
  void showSelect(bool shown);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  const PropItem& item() const { return m_item; }

 private:
  PropItem m_item;
  eng::Node* m_layout = nullptr;
  eng::Node* m_yongjiu = nullptr;
};

// The bag's grid of owned items, four a row.
class BagList : public ShopGrid {
 public:
  BagList();
  static BagList* create();
  void setSizeForDynamic(const eng::Size& size);
  // Copies the items; reload shows them.
  void setData(const std::vector<PropItem>& list);
  void clearData() { items.clear(); }
  // id 0: marks the first item and writes its id back; else marks every
  // displayed item of that id.
  void showFirstSelect(int& id);
  void hideAllSelect();

  std::vector<PropItem> items;

 protected:
  int itemCount() const override { return static_cast<int>(items.size()); }
  eng::Node* createItemCell(int item) override;
};

// Posted by a bag cell; the object carries the prop id in the pointer's value.
constexpr const char* kEventSelectBagItem = "selectBagItem";
