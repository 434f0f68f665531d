#pragma once
#include <cstdint>

#include "engine/Node.h"
#include "engine/ui/Widget.h"
#include "net/proto/HallRecords.h"
#include "shop/RecommendOffer.h"

// The festival gift-pack page of the activity centre: a plain node showing
// the goods of the last festival offer, bought with money or diamonds. The
// offer record lives only while its notification is delivered, so the page
// keeps its own copy.
class FestivalActivityNode : public eng::Node {
 public:
  static constexpr int kLines = 3;

  static FestivalActivityNode* create();
  // Builds the content for an offer from the layout anew; a later call
  // replaces it. A null offer changes nothing.
  void initViews(OMsgRecommendItemNotify* offer);
  void onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  const RecommendOffer& offer() const { return m_offer; }
  int32_t goodsId() const { return m_offer.goodsId; }
  // The page's layout, null before the first offer.
  eng::Node* layout() const { return m_layout; }

 private:
  eng::Node* m_layout = nullptr;
  RecommendOffer m_offer;
};
