/*
 * A function-local static creates the catalogue once for all callers.
 */
#include "app/ShopData.h"

ShopData* ShopData::getInstance() {
  static ShopData* instance = new ShopData();
  return instance;
}
