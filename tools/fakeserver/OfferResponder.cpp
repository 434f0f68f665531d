/*
 * Answers offer requests with notices built as JSON scenario steps. The constructor fills two maps
 * keyed by the asked point, offers and sales, plus the diamond-pack offer; configure() can replace
 * entries from a scenario. When m76 arrives, the handler from install() reads the point, finds the
 * kept entry, turns it into a notice with step() and hands it to send(), which has
 * GameServer::parseStep make the push and then runs it. The c107 handler takes the same path for
 * shortOfDiamonds.
 */
#include "tools/fakeserver/OfferResponder.h"

#include <utility>

#include "net/proto/IDataX.h"
#include "tools/fakeserver/GameServer.h"
#include "tools/fakeserver/ShopResponder.h"

namespace fake {

namespace {

using nlohmann::json;

// The offer points the client asks for and the kinds of the offers.
constexpr int kPointSaleBtn_1 = 2125;
constexpr int kPointSaleBtn_2 = 2129;
constexpr int kPointHallBeans = 130;
constexpr int kPointTableBeans = 114;
constexpr int kPointCardCounter = 107;
constexpr int kPointSeeBottomCards = 124;
constexpr int kPointFestival = 2154;
constexpr int kPointCoinSaleBtn = 2157;
constexpr int kPointCoinSaleShop = 2158;
constexpr int kKindFirstPay = 1700;
constexpr int kKindFirstPay_1 = 1707;
constexpr int kKindCardCounterPack = 1702;
constexpr int kKindSeeBottomCardsPack = 1703;
constexpr int kKindPeak = 1705;
constexpr int kKindReturnCoin = 1706;
constexpr int kKindDiamondPack = 2116;
constexpr int kPurchaseShortOfDiamonds = 2;

// Goods of the ShopResponder's catalogue.
constexpr int kGoodsBeans50k = 1;
constexpr int kGoodsBeans200k = 2;
constexpr int kGoodsCardCounter7 = 201;
constexpr int kGoodsSeeBottom10 = 203;
constexpr int kGoodsDiamonds60 = 601;

// Wraps a value with its type name in the form recordFromJson reads: item("int", 7) gives {"int":
// 7}.
json item(const char* type, json value) { return json{{type, std::move(value)}}; }

// An offer of the goods at the point, paid by the ordinary rule.
RecommendedOffer offerOf(int kind, int point, int goodsId) {
  RecommendedOffer o;
  o.kind = kind;
  o.goodsId = goodsId;
  o.pointId = 1;
  o.subPoint = point;
  o.payRule = 1;
  return o;
}

// Closed unbought, the offer falls back (subsidy limit 2, one used).
RecommendedOffer withFallback(RecommendedOffer o) {
  o.fallbackOn = 1;
  o.subsidyLimit = 2;
  o.subsidyTimes = 1;
  return o;
}

RecommendedOffer firstPay(int kind, int point) {
  RecommendedOffer o = withFallback(offerOf(kind, point, kGoodsBeans50k));
  o.worth = 30.f;
  o.lines = {{50000, 0}, {7, 1011}, {3, 1013}, {2, 1004}};
  return o;
}

RecommendedOffer beanPack(int kind, int point, int64_t beans) {
  RecommendedOffer o = withFallback(offerOf(kind, point, kGoodsBeans200k));
  o.beans = beans;
  return o;
}

RecommendedOffer propPack(int kind, int point, int goodsId, OfferLine prop) {
  RecommendedOffer o = offerOf(kind, point, goodsId);
  o.worth = 5.f;
  o.lines = {prop, {20000, 0}};
  return o;
}

BeanSaleOffer beanSale(int point, int saleKind) {
  BeanSaleOffer s;
  s.point = point;
  s.saleKind = saleKind;
  s.fallbackOn = 1;
  s.subsidyLimit = 2;
  s.subsidyTimes = 1;
  // The values follow the field order of BeanSalePack, so a field inserted there shifts them. The
  // second pack is goods 2 under sale 12, price 30 down to 18, 200000 beans, limit 1, pay rule 1
  // and a bonus of 2 of prop 1013.
  s.packs = {{kGoodsBeans50k, 11, 10, 5.f, 50000.f, 1, 1, 0, 0}, {kGoodsBeans200k, 12, 30, 18.f, 200000.f, 1, 1, 1013, 2}};
  return s;
}

// Fields left out take the defaults of a fresh RecommendedOffer, not those of the built-in offer
// being replaced, and subPoint is not filled from the point: {"kind": 1700} under "2125" is sent
// with subPoint 0. A value of the wrong type throws, which configure() catches.
RecommendedOffer offerFrom(const json& j) {
  RecommendedOffer o;
  o.kind = j.value("kind", o.kind);
  o.goodsId = j.value("goodsId", o.goodsId);
  o.pointId = j.value("pointId", o.pointId);
  o.subPoint = j.value("subPoint", o.subPoint);
  o.worth = j.value("worth", o.worth);
  o.beans = j.value("beans", o.beans);
  o.bought = j.value("bought", o.bought);
  o.fallbackOn = j.value("fallbackOn", o.fallbackOn);
  o.subsidyLimit = j.value("subsidyLimit", o.subsidyLimit);
  o.subsidyTimes = j.value("subsidyTimes", o.subsidyTimes);
  o.typeValue = j.value("typeValue", o.typeValue);
  o.payRule = j.value("payRule", o.payRule);
  const json lines = j.value("lines", json::array());
  // at() throws on a line with fewer than two elements; further elements are ignored.
  for (const json& line : lines) o.lines.push_back({line.at(0).get<int>(), line.at(1).get<int>()});
  return o;
}

// The point comes from the section's key, so a "point" field inside the sale has no effect.
BeanSaleOffer saleFrom(int point, const json& j) {
  BeanSaleOffer s;
  s.point = point;
  s.saleKind = j.value("saleKind", s.saleKind);
  s.bought = j.value("bought", s.bought);
  s.fallbackOn = j.value("fallbackOn", s.fallbackOn);
  s.subsidyLimit = j.value("subsidyLimit", s.subsidyLimit);
  s.subsidyTimes = j.value("subsidyTimes", s.subsidyTimes);
  const json packs = j.value("packs", json::array());
  for (const json& p : packs) {
    BeanSalePack pack;
    pack.goodsId = p.value("goodsId", pack.goodsId);
    pack.saleId = p.value("saleId", pack.saleId);
    pack.oldPrice = p.value("oldPrice", pack.oldPrice);
    pack.nowPrice = p.value("nowPrice", pack.nowPrice);
    pack.beans = p.value("beans", pack.beans);
    pack.limit = p.value("limit", pack.limit);
    pack.payRule = p.value("payRule", pack.payRule);
    pack.bonusPropId = p.value("bonusPropId", pack.bonusPropId);
    pack.bonusCount = p.value("bonusCount", pack.bonusCount);
    s.packs.push_back(pack);
  }
  return s;
}

int askedPoint(const Request& request) {
  int32_t point = 0;
  request.record->GetInt(static_cast<unsigned short>(-661), point);
  return point;
}

// A notice that parseStep rejects is dropped silently, since no error string is passed.
void send(GameServer& server, Session& session, const json& notice) {
  GameServer::Greeter push;
  if (GameServer::parseStep(notice, push)) push(server, session);
}

}  // namespace

OfferResponder::OfferResponder() {
  offers[kPointSaleBtn_1] = firstPay(kKindFirstPay, kPointSaleBtn_1);
  offers[kPointSaleBtn_2] = firstPay(kKindFirstPay_1, kPointSaleBtn_2);
  offers[kPointHallBeans] = beanPack(kKindPeak, kPointHallBeans, 100000);
  offers[kPointTableBeans] = beanPack(kKindReturnCoin, kPointTableBeans, 120000);
  offers[kPointCardCounter] = propPack(kKindCardCounterPack, kPointCardCounter, kGoodsCardCounter7, {7, 1011});
  offers[kPointSeeBottomCards] = propPack(kKindSeeBottomCardsPack, kPointSeeBottomCards, kGoodsSeeBottom10, {10, 1013});
  RecommendedOffer festival = firstPay(kPointFestival, kPointFestival);
  // Clears only the flag; subsidyLimit 2 and subsidyTimes 1 from withFallback() are still sent.
  festival.fallbackOn = 0;
  festival.lines = {{50000, 0}, {3, 1013}, {7, 1011}};
  offers[kPointFestival] = festival;
  sales[kPointCoinSaleBtn] = beanSale(kPointCoinSaleBtn, 157);
  sales[kPointCoinSaleShop] = beanSale(kPointCoinSaleShop, 101);
  shortOfDiamonds.kind = kKindDiamondPack;
  shortOfDiamonds.goodsId = kGoodsDiamonds60;
  shortOfDiamonds.pointId = 1;
  // The kind, 2116, doubles as the sub-point here, and payRule stays at the struct's -2 because
  // offerOf() is not used.
  shortOfDiamonds.subPoint = kKindDiamondPack;
  shortOfDiamonds.typeValue = 1016;
}

json OfferResponder::step(const RecommendedOffer& o) {
  json lines = json::array();
  for (const OfferLine& line : o.lines) {
    // A line {7, 1011} becomes {"-589": {"int": 7}, "-590": {"int": 1011}}. Key -590 holds a prop
    // id here but the goods id in the record around it.
    lines.push_back({{"-589", item("int", line.count)}, {"-590", item("int", line.propId)}});
  }
  json record = {{"-198", item("int", o.kind)},         {"-194", item("int", o.bought)},
                 {"-373", item("int64", o.beans)},       {"-383", item("int", o.subsidyLimit)},
                 {"-384", item("int", o.subsidyTimes)},  {"-385", item("int", 0)},
                 {"-590", item("int", o.goodsId)},       {"-661", item("int", o.pointId)},
                 {"-595", item("int", o.fallbackOn)},    {"-698", item("float", o.worth)},
                 {"-659", item("int", o.subPoint)},      {"-599", item("int", o.typeValue)},
                 {"-202", item("int", o.payRule)},       {"-405", item("dataxarray", lines)}};
  return {{"command", "RecommendGoodsNotify"}, {"record", record}};
}

json OfferResponder::step(const BeanSaleOffer& s) {
  json packs = json::array();
  for (const BeanSalePack& p : s.packs) {
    packs.push_back({{"-590", item("int", p.goodsId)},      {"-790", item("int", p.saleId)},
                     {"-392", item("int", p.oldPrice)},     {"-589", item("int", p.limit)},
                     {"-444", item("float", p.nowPrice)},   {"-677", item("float", p.beans)},
                     {"-202", item("int", p.payRule)},      {"-1896", item("int", p.bonusPropId)},
                     {"-445", item("int", p.bonusCount)}});
  }
  // -198 and -659 carry the point and the sale kind here, where the recommended offer puts its
  // kind and sub-point.
  json record = {{"-198", item("int", s.point)},        {"-659", item("int", s.saleKind)},
                 {"-194", item("int", s.bought)},       {"-595", item("int", s.fallbackOn)},
                 {"-383", item("int", s.subsidyLimit)}, {"-384", item("int", s.subsidyTimes)},
                 {"-199", item("dataxarray", packs)}};
  return {{"command", "MultiSpecialBeanNotify"}, {"record", record}};
}

void OfferResponder::install(GameServer& server, const ShopResponder* shop) {
  server.on("m76", [this](GameServer& s, Session& session, const Request& request) {
    const int point = askedPoint(request);
    // An offer hides a sale kept for the same point, so code that fills the maps directly should
    // leave a point in only one of them.
    if (auto offer = offers.find(point); offer != offers.end()) {
      send(s, session, step(offer->second));
    } else if (auto sale = sales.find(point); sale != sales.end()) {
      send(s, session, step(sale->second));
    }
  });
  if (shop == nullptr) return;
  // Both the shop's result and the offer are read when the purchase arrives, so shop has to stay
  // alive as long as the server handles requests.
  server.on("c107", [this, shop](GameServer& s, Session& session, const Request&) {
    if (shop->purchaseResult == kPurchaseShortOfDiamonds && shortOfDiamonds.kind != 0) {
      send(s, session, step(shortOfDiamonds));
    }
  });
}

// Entries take effect one by one, so on failure those already read stay changed. The catch also
// covers std::stoi, which throws on a key that does not start with a number or is out of range.
bool OfferResponder::configure(const json& section, std::string* error) {
  if (!section.is_object()) {
    if (error) *error = "\"offers\" must be an object";
    return false;
  }
  try {
    // The named copy is needed: items() refers to the object it is called on, and a temporary from
    // value() could be gone before the loop body runs.
    const json points = section.value("points", json::object());
    for (auto& [point, offer] : points.items()) {
      offers[std::stoi(point)] = offerFrom(offer);
      sales.erase(std::stoi(point));
    }
    const json sold = section.value("sales", json::object());
    for (auto& [point, sale] : sold.items()) {
      sales[std::stoi(point)] = saleFrom(std::stoi(point), sale);
      // Without this a built-in offer, such as the one at 2125, would still be found first and the
      // new sale would not be sent. A point listed in both sections ends up as a sale, since sales
      // are read last.
      offers.erase(std::stoi(point));
    }
    if (section.contains("shortOfDiamonds")) shortOfDiamonds = offerFrom(section["shortOfDiamonds"]);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

}  // namespace fake
