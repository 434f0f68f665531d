/*
 * Takes the launched client to the hall with the fake store side answering, and lets tests find
 * and tap the open store. SetUp hooks the store's answers onto the hall fixture's server, so a
 * test sets shop.goods after it and before reachHallWithGoods, which returns once goods have
 * arrived. tapStore looks the store up afresh through store() at each tap.
 */
#include "tests/shop/ShopFixture.h"

#include "app/state/ShopData.h"
#include "app/ui/DialogLoader.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "hall/HallDialogs.h"
#include "shop/ShopDialogs.h"
#include "shop/ShopLayer.h"
#include "table/scenes/TableDialogs.h"
#include "tools/driver/Driver.h"

namespace shop_test {

void ShopFixture::SetUp() {
  HallFixture::SetUp();
  shop.install(server, responder);
  // Kept here as a function, not run at once. The recording follows the installs, so the prompt
  // ends up noted in dialogs.calls.
  realDialogs = [this] {
    installHallDialogs();
    installTableDialogs();
    installShopDialogs();
    // The store's tests see which prompt it opens.
    dialogs.record(DialogLoader::addLessZuanshiNodeNode_1);
  };
}

void ShopFixture::TearDown() {
  HallFixture::TearDown();
}

void ShopFixture::reachHallWithGoods() {
  reachHall();
  // One filled list is enough, since a test may serve goods of a single kind. Themes are not
  // waited for.
  ASSERT_TRUE(runUntil(
      [] {
        const ShopData* data = ShopData::getInstance();
        return !data->beanGoods.empty() || !data->propGoods.empty() || !data->diamondGoods.empty();
      },
      2.f));
}

ShopLayer* ShopFixture::store() const {
  return drv::findByClass<ShopLayer>(eng::Director::getInstance()->getRunningScene());
}

bool ShopFixture::tapStore(const std::string& path) {
  ShopLayer* layer = store();
  if (layer == nullptr || !drv::tapPath(layer->getLayoutRoot(), path)) return false;
  run(0.1f);
  return true;
}

}  // namespace shop_test
