#include "app/java/PayUtil.h"

#include <cmath>
#include <limits>

#include "app/java/JavaCalls.h"
#include "app/java/PayOrderGuard.h"
#include "app/state/ShopData.h"
#include "app/state/UserData.h"
#include "app/ui/Toast.h"
#include "engine/core/Log.h"
#include "net/proto/HallRecords.h"

namespace {

const char kGoodsErrorToast[] = "商品信息错误，请重新下单。";
constexpr float kToastSeconds = 1.5f;
constexpr double kFenPerYuan = 100.0;
const char kParamSeparator[] = "&";

// Pay types of an order and the platform number the Java part knows them by.
struct PayChannel {
  int payType;
  int platform;
};
constexpr PayChannel kPayChannels[] = {{1, 0}, {7, 1}, {81, 2}};
constexpr int kWechatPayType = 7;

// Yuan to fen, rounded to the nearest fen; false for a price that is no
// amount of money (negative, not finite, or beyond an int of fen).
bool toFen(float yuan, int& fen) {
  const double f = std::round(static_cast<double>(yuan) * kFenPerYuan);
  if (!std::isfinite(f) || f < 0 || f > std::numeric_limits<int>::max()) return false;
  fen = static_cast<int>(f);
  return true;
}

// Every separator stays, empty fields included: the Java part reads the
// fields by position.
std::string join(std::initializer_list<std::string> parts) {
  std::string out;
  bool first = true;
  for (const std::string& p : parts) {
    if (!first) out += kParamSeparator;
    first = false;
    out += p;
  }
  return out;
}

// The channel's parameter text by the player's pay mode.
std::string payParameter(const PayInfo& info) {
  const UserData* user = UserData::getInstance();
  switch (user->payMode) {
    case 2:
    case 6:
    case 22:
    case 23:
      return join({info.payParam, info.text660});
    case 3:
      return join({user->accountToken, info.text660, std::to_string(info.value540)});
    case 5:
      return join({info.text660, std::to_string(info.goodsId)});
    case 11:
      return join({info.payParam, info.text660, std::to_string(info.value540)});
    default:
      return std::string();
  }
}

}  // namespace

PayUtil* PayUtil::getInstance() {
  static PayUtil* instance = new PayUtil();
  return instance;
}

void PayUtil::startPay(PayInfo& info) {
  if (!PayOrderGuard::getInstance()->acceptAnswer(info.goodsId)) {
    eng::log("pay: no order of goods %d is outstanding; nothing paid", info.goodsId);
    return;
  }
  const ShopGoodsInfo* goods = ShopData::getInstance()->findGoodsEntry(info.goodsId);
  int fen = 0;
  if (goods == nullptr || !toFen(goods->moneyPrice, fen)) {
    if (goods != nullptr) eng::log("pay: goods %d has no valid price", info.goodsId);
    showToast(kGoodsErrorToast, kToastSeconds);
    return;
  }
  const std::string parameter = payParameter(info);
  for (const PayChannel& channel : kPayChannels) {
    if (channel.payType != info.payType) continue;
    // The parameter carries the channel's secrets: its size only.
    if (info.payType == kWechatPayType) {
      eng::log("####WECHAT PAYParam (%zu bytes)", parameter.size());
    }
    payPlatform(info.orderId, fen, goods->name, parameter, channel.platform);
    return;
  }
}

void PayUtil::payPlatform(const std::string& order, int priceFen, const std::string& goodsName,
                          const std::string& parameter, int platform) {
  call_java_interface_with_str_str_str_integer_integer(kJavaPlatformPay, "payPlatform", order,
                                                       goodsName, parameter, priceFen, platform);
}
