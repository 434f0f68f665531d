#include "shop/FestivalActivityNode.h"

#include "engine/Create.h"
#include "engine/ui/LayoutLoader.h"

namespace {
constexpr const char* kLayout = "festivalActivityNode.csb";
}

FestivalActivityNode* FestivalActivityNode::create() { return eng::createWithInit<FestivalActivityNode>(); }

void FestivalActivityNode::initViews(OMsgRecommendItemNotify* offer) {
  if (offer == nullptr) return;
  m_goodsId = offer->goodsId;
  m_pointId = offer->pointId;
  m_gifts = offer->gifts;
  if (m_layout != nullptr) m_layout->removeFromParent();
  m_layout = eng::ui::LayoutLoader::load(kLayout);
  if (m_layout != nullptr) addChild(m_layout);
}
