#pragma once

// Local events of the store and the purchase offers, posted by the hall, the
// tables and the shop's own dialogs.

// A diamond purchase succeeded: every open offer dialog closes.
constexpr const char* kEventCloseBuyNode = "kEventCloseBuyNode";
// A prop or skin cell put its goods group into g_shopPropListData.
constexpr const char* kEventSelectShopItem = "selectShopItem";
// The not-enough-diamonds prompt sends the store to its diamond tab.
constexpr const char* kEventShowZuanshiTab = "kEventShowZuanshiTab";
// A store-goods advertisement was settled: the goods lists redraw.
constexpr const char* kEventFreshAdGoods = "kEventFreshAdGoods";
// A special-offer notice for the store's own panel (the notice as object).
constexpr const char* kEventUpdateShopCoinSale = "updateShopCoinSale";

// Toasts of purchase answers.
constexpr const char* kToastDiamondPurchaseFailed = "钻石购买异常,请稍后再试";
constexpr const char* kToastOrderFailed = "未知错误，请稍后重试";
