#pragma once
#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "net/proto/HallRecords.h"

// The festival gift-pack page of the activity centre: a plain node showing
// the goods of the last festival offer. The offer record lives only while its
// notification is delivered, so the page keeps its own copy.
class FestivalActivityNode : public eng::Node {
 public:
  static FestivalActivityNode* create();
  // Builds the content for an offer; a later call replaces it. A null offer
  // changes nothing.
  void initViews(OMsgRecommendItemNotify* offer);

  int32_t goodsId() const { return m_goodsId; }
  const std::vector<RecommendPresentGoods>& gifts() const { return m_gifts; }

 private:
  eng::Node* m_layout = nullptr;
  int32_t m_goodsId = 0;
  int32_t m_pointId = 0;
  std::vector<RecommendPresentGoods> m_gifts;
};
