/*
 * Serves a small built-in catalogue and answers purchases and orders with preset results. The
 * constructor fills goods and themes; install gives the hall and the server callbacks that read
 * this object's fields at request time. The answers are new heap records returned as raw pointers,
 * and nothing here deletes them.
 */
#include "tools/fakeserver/ShopResponder.h"

#include <memory>

#include "net/proto/QzDataX.h"
#include "tools/fakeserver/GameServer.h"
#include "tools/fakeserver/HallResponder.h"

namespace fake {

namespace {

constexpr unsigned short key(int k) { return static_cast<unsigned short>(k); }

IDataX* goodsRecord(const ShopGoods& g) {
  auto* r = new QzDataX();
  r->PutInt(key(-408), g.goodsId);
  r->PutInt(key(-449), g.propId);
  r->PutInt(key(-445), g.amount);
  r->PutInt(key(-1983), g.status);
  r->PutFloat(key(-444), g.moneyPrice);
  r->PutFloat(key(-443), g.diamondPrice);
  r->PutUTF8String(-403, g.name.data(), static_cast<int>(g.name.size()));
  r->PutShort(key(-439), static_cast<int16_t>(g.count));
  // The type travels as a single byte, so a value above 255 would lose its upper bits.
  const unsigned char type = static_cast<unsigned char>(g.type);
  r->PutBytes(key(-447), &type, 1);
  return r;
}

int readInt(const Request& request, int k) {
  int32_t value = 0;
  request.record->GetInt(key(k), value);
  return value;
}

}  // namespace

ShopResponder::ShopResponder() {
  // Entries are positional in the field order of ShopGoods: goods 202 is prop 1011, type 20,
  // amount 30, at 10 in money or 100 diamonds. Reordering the struct's fields would shift these
  // values.
  goods = {
      {601, 1016, 60, 60, 6.f, 0.f, 1, 1, "60钻石"},
      {602, 1016, 60, 330, 30.f, 0.f, 1, 1, "330钻石"},
      {1, 0, 0, 50000, 5.f, 50.f, 1, 1, "5万金豆"},
      {2, 0, 0, 200000, 18.f, 180.f, 1, 1, "20万金豆"},
      {201, 1011, 20, 7, 3.f, 30.f, 1, 1, "记牌器7天"},
      {202, 1011, 20, 30, 10.f, 100.f, 1, 1, "记牌器30天"},
      {203, 1013, 20, 10, 2.f, 20.f, 10, 1, "看底牌10个"},
  };
  // A theme in two durations is two goods sharing prop 5001, told apart by goodsId and amount.
  themes = {
      {500, 5000, 50, 10000, 0.f, 0.f, 1, 1, "经典主题"},
      {501, 5001, 50, 7, 3.f, 30.f, 1, 1, "春日主题7天"},
      {502, 5001, 50, 10000, 30.f, 300.f, 1, 1, "春日主题永久"},
      {505, 5005, 50, 10000, 0.f, 500.f, 1, 1, "至尊主题"},
  };
}

IDataX* ShopResponder::goodsAnswer(const std::vector<ShopGoods>& list) {
  auto* r = new QzDataX();
  r->PutInt(key(-198), 0);
  std::vector<IDataX*> elements;
  for (const ShopGoods& g : list) elements.push_back(goodsRecord(g));
  r->PutDataXArray(key(-199), elements.data(), static_cast<int>(elements.size()), true);
  return r;
}

void ShopResponder::install(GameServer& server, HallResponder& hall) {
  hall.goodsAnswer = [this] { return goodsAnswer(goods); };
  server.reply("c90", "s90", [this](const Request&) { return goodsAnswer(themes); });
  server.reply("c107", "s107", [this](const Request&) {
    auto* r = new QzDataX();
    r->PutInt(key(-198), purchaseResult);
    return r;
  });
  server.reply("c83", "s83", [this](const Request& request) {
    auto* r = new QzDataX();
    r->PutInt(key(-198), orderResult);
    if (orderResult != 0) return static_cast<IDataX*>(r);
    // Counted only past the result check, so a refused order uses up no number; starting from 0,
    // the first text is "order-1".
    const std::string order = "order-" + std::to_string(++orders);
    r->PutInt(key(-432), readInt(request, -432));
    r->PutInt(key(-408), readInt(request, -408));
    r->PutUTF8String(-690, order.data(), static_cast<int>(order.size()));
    return static_cast<IDataX*>(r);
  });
}

}  // namespace fake
