/*
 * Copies typed values out of keyed records into plain structs, one decode per struct. Scalars are
 * read by key straight into the field, so an absent key leaves what the field held before; float
 * reads differ and fall to 0. Lists go through forEachElement, whose lambda fills a local item and
 * appends it to the struct's vector. Apart from MsgGameRewardResp, the vectors are not emptied
 * first, so decoding twice into one object gathers both lists.
 */
#include "net/proto/HallRecords.h"

#include "engine/core/Log.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"

using namespace record_keys;
using record_reader::forEachElement;
using record_reader::readText;

bool OMsgOrderInfo::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kResult, result);
  // result starts at -1, so on a fresh object an answer without kResult also counts as a failure
  // and info stays at its defaults.
  if (result != 0) return false;
  record->GetInt(kPayType, info.payType);
  record->GetInt(kGoodsId, info.goodsId);
  record->GetInt64(kOrderNumber, info.value540);
  readText(*record, kOrderId, info.orderId);
  readText(*record, kPayParam, info.payParam);
  readText(*record, kTitle, info.text594);
  readText(*record, kDescription, info.text593);
  readText(*record, kOrderText, info.text660);
  return true;
}

bool OMsgPayInfo::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kResult, result);
  if (result != 0) return false;
  // Only these three fields are sent per order here; goodsId, value540 and the texts of each
  // PayInfo keep their defaults.
  forEachElement(*record, kList, [&](const IDataX& e) {
    PayInfo order;
    e.GetInt(kType, order.payType);
    readText(e, kOrderId, order.orderId);
    readText(e, kPayParam, order.payParam);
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
  // Set before the null check, so a reused notice never carries over an old rule: without
  // kPayRule, or without a record, payRule ends as -2.
  payRule = kDefaultPayRule;
  if (!record) return false;
  // The result key carries the kind of offer here, not a status, so no value of it makes decode
  // fail.
  record->GetInt(kResult, offerKind);
  record->GetInt(kAuxValue, value194);
  record->GetInt64(kBeans, beans);
  record->GetInt(kSubsidyLimit, subsidyLimit);
  record->GetInt(kSubsidyTimes, subsidyTimes);
  record->GetInt(kSubsidyBeans, subsidyBeans);
  record->GetInt(kPropId, goodsId);
  record->GetInt(kPoint, pointId);
  record->GetInt(kStatus, status);
  record->GetFloat(kMarks, value698);
  record->GetInt(kSubPoint, subPoint);
  record->GetInt(kType, value599);
  record->GetInt(kPayRule, payRule);
  // Only an explicit -1 skips the gifts. An absent kPropId leaves a fresh object's goodsId at 0,
  // and the gifts are still read.
  if (goodsId == kNoGoods) return true;
  forEachElement(*record, kGifts, [&](const IDataX& e) {
    RecommendPresentGoods gift;
    e.GetInt(kIndex, gift.count);
    // kType is the fallback key for the prop. It is read only when kPropId is absent or of another
    // type; with neither, propId stays 0.
    if (!e.GetInt(kPropId, gift.propId)) e.GetInt(kType, gift.propId);
    gifts.push_back(gift);
  });
  return true;
}

bool OMsgTeJiaJinDouNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kResult, sceneNumber);
  record->GetInt(kSubPoint, saleKind);
  record->GetInt(kAuxValue, value194);
  record->GetInt(kStatus, status);
  record->GetInt(kSubsidyLimit, subsidyLimit);
  record->GetInt(kSubsidyTimes, subsidyTimes);
  // Counts packs for the log line only; it restarts at 0 on each decode even though packs may
  // already hold older entries.
  int index = 0;
  forEachElement(*record, kList, [&](const IDataX& e) {
    tagTeJiaJinDouData pack;
    e.GetInt(kPropId, pack.nItemID);
    e.GetInt(kSaleId, pack.nSaleID);
    e.GetInt(kAmount, pack.fOldPrice);
    e.GetInt(kIndex, pack.nlimitNum);
    e.GetFloat(kMoneyPrice, pack.fNowPrice);
    e.GetFloat(kPrice, pack.nJinDouNum);
    // Needs both floats above to be read first. 60000 beans at a price of 6 give 60000 * 10 / 6 =
    // 100000; a price of 0 or an absent one gives 0 instead of a division by zero.
    pack.fRatio = pack.fNowPrice != 0 ? pack.nJinDouNum * 10 / pack.fNowPrice : 0;
    // The kind sits in a list nested inside the pack, under the same key as the outer list.
    // Without a kType there, nKind keeps its default of 1.
    forEachElement(
        e, kList, [&](const IDataX& first) { first.GetInt(kType, pack.nKind); }, 1);
    e.GetInt(kPayRule, pack.nPayTypeRule);
    e.GetInt(kAwardPropId, pack.nBonusPropId);
    e.GetInt(kBonusAmount, pack.nBonusNum);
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
  // Cleared before the null check, so a failed decode leaves an empty list rather than the rewards
  // of the previous notice.
  items.clear();
  if (!record) return false;
  forEachElement(*record, kList, [&](const IDataX& e) {
    GameRewardItem item;
    e.GetInt(kAwardPropId, item.propId);
    e.GetInt(kCount, item.count);
    items.push_back(item);
  });
  return true;
}

bool SpecialBeanNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kAuxValue, value194);
  return true;
}

bool OMsgSpecialBeanInfo::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kPropId, propId);
  return true;
}

bool OMsgSubsidyInfoResp::decode(IDataX* record) {
  if (!record) return false;
  // Unlike the order and task answers, a nonzero result does not stop the read or make decode
  // false; the caller has to look at result itself.
  record->GetInt(kResult, result);
  record->GetInt64(kUserId, userId);
  record->GetInt(kSubsidyLimit, limit);
  record->GetInt(kSubsidyTimes, times);
  record->GetInt(kSubsidyBeans, beans);
  record->GetInt(kPayCount, payCount);
  record->GetInt(kSubsidyFlag, flag);
  return true;
}

bool OMsgTaskList::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kResult, result);
  if (result != 0) return false;
  forEachElement(*record, kTasks, [&](const IDataX& e) {
    TaskListItem task;
    e.GetInt(kTaskId, task.taskId);
    e.GetInt(kTarget, task.target);
    e.GetInt(kProgress, task.progress);
    e.GetShort(kStatus, task.status);
    e.GetShort(kTaskAction, task.action);
    readText(e, kTitle, task.title);
    readText(e, kDescription, task.descText);
    readText(e, kAwardText, task.awardText);
    // Subtracted in 64 bits because two extreme 32-bit values could overflow. Target 10 with
    // progress 3 gives 7; progress past the target gives a negative number, for example 5 - 8 =
    // -3.
    task.remaining = static_cast<int32_t>(static_cast<int64_t>(task.target) - task.progress);
    tasks.push_back(std::move(task));
  });
  return true;
}

bool OMsgLevelConfigResp::decode(IDataX* record) {
  if (!record) return false;
  // No result is read for this answer, so an empty or absent list still returns true with nothing
  // added to titles.
  forEachElement(*record, kList, [&](const IDataX& e) {
    TitleData title;
    e.GetInt(kCount, title.value519);
    readText(e, kTitle, title.title);
    e.GetInt(kAmount, title.value392);
    eng::log("OMsgLevelConfigResp, title = %s", title.title.c_str());
    titles.push_back(std::move(title));
  });
  return true;
}
