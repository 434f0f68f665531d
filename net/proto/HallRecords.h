#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "net/proto/IDataX.h"
#include "net/proto/TaskListItem.h"

// Records of the hall's, shop's and tasks' answers and notices, read by
// decode(IDataX*). A missing key keeps the field's default; decode returns
// false only for a failure result (and for a null record).

// A payment order.
struct PayInfo {
  int32_t payType = 0;  // 1, 7 or 81
  int32_t goodsId = 0;
  int64_t value540 = 0;
  std::string orderId;
  std::string payParam;
  std::string text594;
  std::string text593;
  std::string text660;
};

// "s83": one payment order; false unless the result is 0.
struct OMsgOrderInfo {
  bool decode(IDataX* record);
  int32_t result = -1;
  PayInfo info;
};

// A list of payment orders; false unless the result is 0.
struct OMsgPayInfo {
  bool decode(IDataX* record);
  int32_t result = -1;
  std::vector<PayInfo> orders;
};

struct RecommendPresentGoods {
  int32_t count = 0;
  int32_t propId = 0;
};

// "RecommendGoodsNotify": an offer.
class OMsgRecommendItemNotify : public eng::Ref {
 public:
  static constexpr int32_t kNoGoods = -1;
  static constexpr int32_t kDefaultPayRule = -2;

  // A new autoreleased record.
  static OMsgRecommendItemNotify* create();
  bool decode(IDataX* record);

  int32_t offerKind = 0;
  int32_t value194 = 0;
  int64_t beans = 0;
  int32_t subsidyLimit = 0;
  int32_t subsidyTimes = 0;
  int32_t subsidyBeans = 0;
  int32_t goodsId = 0;
  int32_t pointId = 0;
  int32_t status = 0;
  float value698 = 0;
  int32_t subPoint = 0;  // 709: the hall may show an ad instead
  int32_t value599 = 0;
  int32_t payRule = kDefaultPayRule;
  std::vector<RecommendPresentGoods> gifts;
};

// One special-price bean pack.
struct tagTeJiaJinDouData {
  int32_t nItemID = 0;
  int32_t nSaleID = 0;
  int32_t fOldPrice = 0;
  float fRatio = 0;  // beans x 10 / now price; 0 for a free pack
  int32_t nlimitNum = 0;
  float fNowPrice = 0;
  float nJinDouNum = 0;
  int32_t nKind = 1;
  int32_t nPayTypeRule = 0;
  int32_t nBonusPropId = 0;
  int32_t nBonusNum = 0;
};

// "MultiSpecialBeanNotify": special-price bean packs.
struct OMsgTeJiaJinDouNotify {
  bool decode(IDataX* record);
  int32_t sceneNumber = 0;
  int32_t saleKind = 0;
  int32_t value194 = 0;
  int32_t status = 0;
  int32_t subsidyLimit = 0;
  int32_t subsidyTimes = 0;
  std::vector<tagTeJiaJinDouData> packs;  // appended to on every decode
};

struct GameRewardItem {
  int32_t propId = 0;  // 0 beans
  int32_t count = 0;
};

// "RewardNotify".
struct MsgGameRewardResp {
  bool decode(IDataX* record);
  std::vector<GameRewardItem> items;
};

struct SpecialBeanNotify {
  bool decode(IDataX* record);
  int32_t value194 = 0;
};

struct OMsgSpecialBeanInfo {
  bool decode(IDataX* record);
  int32_t propId = 0;
};

struct OMsgSubsidyInfoResp {
  bool decode(IDataX* record);
  int32_t result = 0;
  int64_t userId = 0;
  int32_t limit = 0;
  int32_t times = 0;
  int32_t beans = 0;
  int32_t payCount = 0;
  int32_t flag = 0;
};

// A task list; false unless the result is 0.
struct OMsgTaskList {
  bool decode(IDataX* record);
  int32_t result = -1;
  std::vector<TaskListItem> tasks;
};

struct TitleData {
  int32_t value519 = 0;
  std::string title;
  int32_t value392 = 0;
};

struct OMsgLevelConfigResp {
  bool decode(IDataX* record);
  std::vector<TitleData> titles;
};
