/*
 * Picks an ad prompt or a server request from the user's ad allowances.
 */
#include "hall/HallOffers.h"

#include "app/DialogLoader.h"
#include "app/UserData.h"
#include "net/SocketSend.h"

void openBeanOffer(int point) {
  const int a = UserData::getInstance()->adAllowances;
  // 1000 opens kAdCoin, 20 (tens digit 2) opens kAdCoin_1, 3 asks the server.
  if (a >= kAdCoinPoolWhole) {
    DialogLoader::addAdNode(kAdCoin, true);
  } else if (a > 0 && adAllowanceDigit(a, kAdDigitTasks) != 0) {
    DialogLoader::addAdNode(kAdCoin_1, true);
  } else {
    SocketSend::instance().getGoodsRecommend(point, 0);
  }
}
