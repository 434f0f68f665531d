/*
 * Chooses between an ad and a server offer by the ad views left, asking the server only when
 * neither pool yields an ad.
 */
#include "screens/HallOffers.h"

#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "net/SocketSend.h"

void openBeanOffer(int point) {
  const int a = UserData::getInstance()->adAllowances;
  if (adPoolViews(a, 0, AdPool::kCoin) > 0) {
    DialogLoader::addAdNode(kAdCoin, true);
  } else if (adPoolViews(a, 0, AdPool::kTask) != 0) {
    DialogLoader::addAdNode(kAdCoin_1, true);
  } else {
    SocketSend::instance().getGoodsRecommend(point, 0);
  }
}
