#pragma once
#include "engine/Node.h"
#include "engine/ui/Widget.h"
#include "exchange/ExchangeItem.h"

namespace eng::ui {
class TextAtlas;
}

// One offer of the beans and props tabs: icon, name, amount and either an
// exchange button with the cost or a glowing advertisement button.
class ExchangeCell : public eng::Node {
 public:
  static ExchangeCell* create();
  void initViews(const ExchangeItemData& item);
  // The amount label on its bag glyph sheet ("/" before the digits).
  void setTextAlts(eng::ui::TextAtlas* label, int propId, int count);
  void onTouchExchangeBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  const ExchangeItemData& item() const { return m_item; }

 private:
  ExchangeItemData m_item;
  eng::Node* m_layout = nullptr;
  eng::Node* m_yongjiu = nullptr;
};
