#pragma once

// Offer points: the point a goods-offer request names
// (SocketSend::getGoodsRecommend) and the kind of the "RecommendGoodsNotify"
// offer that answers it, for the points more than one screen uses.
constexpr int kPointCardCounter = 107;
constexpr int kPointSeeBottomCards = 124;
constexpr int kPointFirstPay = 1700;
constexpr int kPointCardCounterPack = 1702;
constexpr int kPointSeeBottomCardsPack = 1703;
constexpr int kPointPeak = 1705;
constexpr int kPointReturnCoin = 1706;
constexpr int kPointFirstPay_1 = 1707;
constexpr int kPointDiamondPack = 2116;
constexpr int kPointFestival = 2154;
// The store's special-offer bean panel; its notices reach the panel through
// "updateShopCoinSale".
constexpr int kPointCoinSaleShop = 2158;
