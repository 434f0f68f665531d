#pragma once
#include <vector>

#include "engine/ui/ScrollView.h"

namespace eng {
namespace ui {

// A scroll view whose items are laid out one after another along its
// direction (top down, or left to right), with a margin between them.
class ListView : public ScrollView {
 public:
  ListView() = default;
  static ListView* create();
  bool init() override;
  ~ListView() override;

  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, size_t index);
  void removeItem(size_t index);
  void removeLastItem();
  void removeAllItems();
  // Null for an index past the end.
  Widget* getItem(size_t index) const;
  const std::vector<Widget*>& getItems() const { return items_; }
  // -1 when the widget is not an item.
  long getIndex(const Widget* item) const;
  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }
  // Places the items and sizes the inner container.
  void doLayout();

 private:
  std::vector<Widget*> items_;  // retained; children of the inner container
  float margin_ = 0.f;
};

}  // namespace ui
}  // namespace eng
