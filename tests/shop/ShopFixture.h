#pragma once
#include <string>

#include "tests/hall/HallFixture.h"
#include "tools/fakeserver/ShopResponder.h"

class ShopLayer;

namespace shop_test {

// The launched client at the hall, the fake server's hall and store sides
// answering, the store's dialogs real and the other folders' recorded.
class ShopFixture : public hall_test::HallFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The hall reached with the catalogue read.
  void reachHallWithGoods();
  // The store on screen, or null.
  ShopLayer* store() const;
  // Taps a node of the store's layout by its path; false when it is missing or hidden.
  bool tapStore(const std::string& path);

  fake::ShopResponder shop;
};

}  // namespace shop_test
