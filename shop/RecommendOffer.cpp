/*
 * Copies a notice field by field into a standalone offer; some sources have other names, such as
 * status for fallbackOn, value194 for bought and value698 for worth.
 */
#include "shop/RecommendOffer.h"

RecommendOffer RecommendOffer::from(const OMsgRecommendItemNotify& notice) {
  RecommendOffer offer;
  offer.offerKind = notice.offerKind;
  offer.bought = notice.value194;
  offer.beans = notice.beans;
  offer.subsidyLimit = notice.subsidyLimit;
  offer.subsidyTimes = notice.subsidyTimes;
  offer.goodsId = notice.goodsId;
  offer.pointId = notice.pointId;
  offer.fallbackOn = notice.status;
  offer.worth = notice.value698;
  offer.subPointId = notice.subPoint;
  offer.typeValue = notice.value599;
  offer.payRule = notice.payRule;
  offer.goods = notice.gifts;
  return offer;
}
