#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fake {

class GameServer;
class ShopResponder;

// One content line of an offered pack.
struct OfferLine {
  int count = 0;
  int propId = 0;
};

// A "RecommendGoodsNotify": one goods of the catalogue offered by its kind.
struct RecommendedOffer {
  int kind = 0;
  int goodsId = 0;
  int pointId = 0;  // sent back as the purchase's count
  int subPoint = 0;
  float worth = 0.f;
  int64_t beans = 0;  // reference amount of the bean packs
  int bought = 0;
  int fallbackOn = 0;
  int subsidyLimit = 0;
  int subsidyTimes = 0;
  int typeValue = 0;
  int payRule = -2;
  std::vector<OfferLine> lines;
};

// One pack of a "MultiSpecialBeanNotify", in the keys the client decodes.
struct BeanSalePack {
  int goodsId = 0;
  int saleId = 0;
  int oldPrice = 0;
  float nowPrice = 0.f;
  float beans = 0.f;
  int limit = 1;
  int payRule = 0;
  int bonusPropId = 0;
  int bonusCount = 0;
};

// A "MultiSpecialBeanNotify": special-price bean packs for a point.
struct BeanSaleOffer {
  int point = 0;
  int saleKind = 0;
  int bought = 0;
  int fallbackOn = 0;
  int subsidyLimit = 0;
  int subsidyTimes = 0;
  std::vector<BeanSalePack> packs;
};

// The game server's offers: it answers the offer request "m76" by its point
// (key -661) with the offer kept for that point, a recommended goods or bean
// packs (a point it keeps nothing for gets no answer), and, with a store
// side whose diamond purchases fail for lack of diamonds, follows each such
// "s107" with the diamond-pack offer. Fields changed after install() apply
// to the next request. Lives at least as long as the server.
class OfferResponder {
 public:
  // Offers on goods of the ShopResponder's catalogue: the first-charge gift
  // at the hall's sale buttons (2125 kind 1700, 2129 kind 1707), the peak
  // pack at the hall's bean "+" (130), the return-coin pack at the table's
  // (114), the prop packs at the card-counter (107, kind 1702) and
  // see-the-bottom-cards (124, kind 1703) points, the festival page (2154),
  // the bean packs of the hall's sale button (2157) and of the store's panel
  // (2158), and the diamond pack (kind 2116) for a short purchase.
  OfferResponder();

  // Answers on server; with shop, a refused purchase for lack of diamonds
  // (its purchaseResult 2) is followed by the diamond-pack offer. Install
  // after the store side, so that "s107" goes first.
  void install(GameServer& server, const ShopResponder* shop = nullptr);
  // The fields of a scenario's "offers" section: {"points": {"2125": offer},
  // "sales": {"2157": sale}, "shortOfDiamonds": offer}; each entry replaces
  // the default of its point. An offer: {"kind", "goodsId", "pointId",
  // "subPoint", "worth", "beans", "bought", "fallbackOn", "subsidyLimit",
  // "subsidyTimes", "typeValue", "payRule", "lines": [[count, propId], ...]};
  // a sale: {"saleKind", "bought", "fallbackOn", "subsidyLimit",
  // "subsidyTimes", "packs": [{"goodsId", "saleId", "oldPrice", "nowPrice",
  // "beans", "limit", "payRule", "bonusPropId", "bonusCount"}]}. False and a
  // message on a bad one.
  bool configure(const nlohmann::json& section, std::string* error = nullptr);

  // The notice as a scenario step ({"command": ..., "record": ...}), for
  // scenario files and table cues.
  static nlohmann::json step(const RecommendedOffer& offer);
  static nlohmann::json step(const BeanSaleOffer& sale);

  std::map<int, RecommendedOffer> offers;  // by the point asked
  std::map<int, BeanSaleOffer> sales;      // by the point asked
  RecommendedOffer shortOfDiamonds;        // kind 0: nothing follows
};

}  // namespace fake
