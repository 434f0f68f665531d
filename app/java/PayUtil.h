#pragma once
#include <string>

struct PayInfo;
struct ShopGoodsInfo;

// Hands a payment order of the server to the Java part's payment service.
// Stateless; main thread only.
class PayUtil {
 public:
  static PayUtil* getInstance();

  // Looks the order's goods up in the shop catalogue and starts the payment
  // of its pay type once; an unknown goods (or one without a valid price)
  // gets a toast and no payment. Only an order this client asked for and
  // that is not paid yet starts a payment (PayOrderGuard).
  void startPay(PayInfo& info);

  // PlatformPay.payPlatform(order, goods name, parameter, price in fen, platform).
  void payPlatform(const std::string& order, int priceFen, const std::string& goodsName,
                   const std::string& parameter, int platform);

 private:
  PayUtil() = default;
};
