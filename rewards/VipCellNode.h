#pragma once
#include <vector>

#include "app/state/UserPropData.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
class ImageView;
class TextAtlas;
}  // namespace eng::ui

// One VIP award card: the three items of a level-up or daily award, the
// card's level, and its button (collect, collected, or locked: to the store).
class VipCellNode : public eng::TableViewCell {
 public:
  static VipCellNode* create();

  // cardIndex: 2 * (level - 1) + kind (odd: daily award); position: the
  // card's place in the strip, 0 first.
  void setData(int cardIndex, int position, const std::vector<PropItem>& items);
  // The amount of one item in its unit's atlas, or the permanent mark.
  static void setTextAlts(eng::ui::TextAtlas* label, int propId, int amount, eng::ui::ImageView* mark);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchWatchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  int cardIndex() const { return m_cardIndex; }
  int position() const { return m_position; }
  const std::vector<PropItem>& items() const { return m_items; }
  eng::Node* layout() const { return m_layout; }

 private:
  bool locked() const;

  eng::Node* m_layout = nullptr;
  std::vector<PropItem> m_items;
  int m_cardIndex = 0;
  int m_position = 0;
};
