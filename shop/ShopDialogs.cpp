#include "shop/ShopDialogs.h"

void installShopDialogs() {}
