#pragma once

// The store's pages, the page DialogLoader::addShopLayer opens; a tab
// button's tag is its page.
enum ShopTab : short {
  kShopTabCoinSale = 0,
  kShopTabDiamond = 1,
  kShopTabCoin = 2,
  kShopTabProp = 3,
  kShopTabSkin = 4,
  kShopSubTabPoke = 5,
  kShopSubTabHead = 6,
  kShopSubTabClock = 7,
  kShopSubTabBubble = 8,
};
