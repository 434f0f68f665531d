#include "net/proto/HallRecords.h"

#include "engine/core/Log.h"
#include "net/proto/RecordReader.h"

using record_reader::forEachElement;
using record_reader::readText;

bool OMsgOrderInfo::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-198, result);
  if (result != 0) return false;
  record->GetInt(-432, info.payType);
  record->GetInt(-408, info.goodsId);
  record->GetInt64(-540, info.value540);
  readText(*record, -690, info.orderId);
  readText(*record, -433, info.payParam);
  readText(*record, -594, info.text594);
  readText(*record, -593, info.text593);
  readText(*record, -660, info.text660);
  return true;
}

bool OMsgPayInfo::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-198, result);
  if (result != 0) return false;
  forEachElement(*record, -199, [&](const IDataX& e) {
    PayInfo order;
    e.GetInt(-599, order.payType);
    readText(e, -690, order.orderId);
    readText(e, -433, order.payParam);
    orders.push_back(std::move(order));
  });
  return true;
}

OMsgRecommendItemNotify* OMsgRecommendItemNotify::create() {
  auto* notify = new OMsgRecommendItemNotify();
  notify->autorelease();
  return notify;
}

bool OMsgRecommendItemNotify::decode(IDataX* record) {
  payRule = kDefaultPayRule;
  if (!record) return false;
  record->GetInt(-198, offerKind);
  record->GetInt(-194, value194);
  record->GetInt64(-373, beans);
  record->GetInt(-383, subsidyLimit);
  record->GetInt(-384, subsidyTimes);
  record->GetInt(-385, subsidyBeans);
  record->GetInt(-590, goodsId);
  record->GetInt(-661, pointId);
  record->GetInt(-595, status);
  record->GetFloat(-698, value698);
  record->GetInt(-659, subPoint);
  record->GetInt(-599, value599);
  record->GetInt(-202, payRule);
  if (goodsId == kNoGoods) return true;
  forEachElement(*record, -405, [&](const IDataX& e) {
    RecommendPresentGoods gift;
    e.GetInt(-589, gift.count);
    if (!e.GetInt(-590, gift.propId)) e.GetInt(-599, gift.propId);
    gifts.push_back(gift);
  });
  return true;
}

bool OMsgTeJiaJinDouNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-198, sceneNumber);
  record->GetInt(-659, saleKind);
  record->GetInt(-194, value194);
  record->GetInt(-595, status);
  record->GetInt(-383, subsidyLimit);
  record->GetInt(-384, subsidyTimes);
  int index = 0;
  forEachElement(*record, -199, [&](const IDataX& e) {
    tagTeJiaJinDouData pack;
    e.GetInt(-590, pack.nItemID);
    e.GetInt(-790, pack.nSaleID);
    e.GetInt(-392, pack.fOldPrice);
    e.GetInt(-589, pack.nlimitNum);
    e.GetFloat(-444, pack.fNowPrice);
    e.GetFloat(-677, pack.nJinDouNum);
    pack.fRatio = pack.fNowPrice != 0 ? pack.nJinDouNum * 10 / pack.fNowPrice : 0;
    forEachElement(
        e, -199, [&](const IDataX& first) { first.GetInt(-599, pack.nKind); }, 1);
    e.GetInt(-202, pack.nPayTypeRule);
    e.GetInt(-1896, pack.nBonusPropId);
    e.GetInt(-445, pack.nBonusNum);
    eng::log(
        "####SpecialBeanNotify--- i = %d, nPayTypeRule:%d,  nItemID: %d, nSaleID:%d, "
        "nlimitNum:%d, fOldPrice:%d, fNowPrice:%.2f, nJinDouNum:%.0f",
        index++, pack.nPayTypeRule, pack.nItemID, pack.nSaleID, pack.nlimitNum, pack.fOldPrice,
        static_cast<double>(pack.fNowPrice), static_cast<double>(pack.nJinDouNum));
    packs.push_back(pack);
  });
  return true;
}

bool MsgGameRewardResp::decode(IDataX* record) {
  items.clear();
  if (!record) return false;
  forEachElement(*record, -199, [&](const IDataX& e) {
    GameRewardItem item;
    e.GetInt(-1896, item.propId);
    e.GetInt(-519, item.count);
    items.push_back(item);
  });
  return true;
}

bool SpecialBeanNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-194, value194);
  return true;
}

bool OMsgSpecialBeanInfo::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-590, propId);
  return true;
}

bool OMsgSubsidyInfoResp::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-198, result);
  record->GetInt64(-399, userId);
  record->GetInt(-383, limit);
  record->GetInt(-384, times);
  record->GetInt(-385, beans);
  record->GetInt(-410, payCount);
  record->GetInt(-371, flag);
  return true;
}

bool OMsgTaskList::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-198, result);
  if (result != 0) return false;
  forEachElement(*record, -591, [&](const IDataX& e) {
    TaskListItem task;
    e.GetInt(-598, task.taskId);
    e.GetInt(-597, task.target);
    e.GetInt(-596, task.progress);
    e.GetShort(-595, task.status);
    e.GetShort(-587, task.action);
    readText(e, -594, task.title);
    readText(e, -593, task.descText);
    readText(e, -592, task.awardText);
    task.remaining = static_cast<int32_t>(static_cast<int64_t>(task.target) - task.progress);
    tasks.push_back(std::move(task));
  });
  return true;
}

bool OMsgLevelConfigResp::decode(IDataX* record) {
  if (!record) return false;
  forEachElement(*record, -199, [&](const IDataX& e) {
    TitleData title;
    e.GetInt(-519, title.value519);
    readText(e, -594, title.title);
    e.GetInt(-392, title.value392);
    eng::log("OMsgLevelConfigResp, title = %s", title.title.c_str());
    titles.push_back(std::move(title));
  });
  return true;
}
