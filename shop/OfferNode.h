#pragma once
#include <string>

#include "app/ui/DialogRoot.h"
#include "shop/OfferBuying.h"
#include "shop/RecommendOffer.h"

namespace eng::ui {
class ImageView;
class TextAtlas;
}  // namespace eng::ui

// Base of the recommended-goods offers: the notice's copy, the layout, the
// money and diamond buy buttons, closing on "kEventCloseBuyNode" and, for
// the members that have it, the unbought-close fallback.
class OfferNode : public DialogRoot {
 public:
  void setOffer(const OMsgRecommendItemNotify& notice) { m_offer = RecommendOffer::from(notice); }
  const RecommendOffer& offer() const { return m_offer; }
  bool bought() const { return m_offer.bought != 0; }

  void onEnter() override;
  void onExit() override;
  void onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  // The count text of a pack line, with unit as the permanent picture.
  static void setLineText(eng::ui::TextAtlas* atlas, int propId, int count, eng::ui::ImageView* unit);

 protected:
  // Sets the dialog up and loads the layout; false when it cannot load.
  bool loadLayout(int id, bool queued, const char* file);
  // Binds the close and buy buttons and lays the buy buttons out by style.
  void bindButtons(int style, float singleX);
  // The buy buttons' price labels of the offer's goods (0 prices when the
  // catalogue lacks it).
  void setButtonPrices();

  eng::Node* m_layout = nullptr;
  RecommendOffer m_offer;
  int m_orderPoint = 0;
  bool m_fallsBack = false;
  bool m_marksBought = false;
};
