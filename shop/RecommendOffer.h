#pragma once
#include <cstdint>
#include <vector>

#include "net/proto/HallRecords.h"

// A value copy of a recommended-goods notice, kept by the offer dialog that
// shows it (the notice itself lives only for the call that opens it).
struct RecommendOffer {
  static RecommendOffer from(const OMsgRecommendItemNotify& notice);

  int32_t offerKind = 0;
  int32_t bought = 0;
  int64_t beans = 0;
  int32_t subsidyLimit = 0;
  int32_t subsidyTimes = 0;
  int32_t goodsId = 0;
  int32_t pointId = 0;
  int32_t fallbackOn = 0;
  float worth = 0.f;
  int32_t subPointId = 0;
  int32_t typeValue = 0;
  int32_t payRule = OMsgRecommendItemNotify::kDefaultPayRule;
  std::vector<RecommendPresentGoods> goods;
};
