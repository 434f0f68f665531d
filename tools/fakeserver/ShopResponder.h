#pragma once
#include <string>
#include <vector>

class IDataX;

namespace fake {

class GameServer;
class HallResponder;

// One goods of the fake catalogue, as the goods and theme answers list it.
struct ShopGoods {
  int goodsId = 0;
  int propId = 0;
  int type = 0;  // 0 beans, 20 props, 50 themes, 60 diamond packs
  int amount = 0;
  float moneyPrice = 0.f;
  float diamondPrice = 0.f;
  int count = 1;
  int status = 1;
  std::string name;
};

// The game server's store side: the catalogue in the hall's goods answer
// "s744", the themes ("c90" -> "s90"), purchases for diamonds ("c107" ->
// "s107") and payment orders ("c83" -> "s83" echoing the asked pay type and
// goods, with a new order text each). Fields changed after install() apply
// to the next request. Lives at least as long as the server.
class ShopResponder {
 public:
  // Two diamond packs, two bean packs, a card counter in two durations and
  // a see-the-bottom-cards pack; themes 5000, 5001 (two durations) and 5005.
  ShopResponder();

  // Answers on server; the hall's goods answer carries the catalogue.
  void install(GameServer& server, HallResponder& hall);

  // A goods or theme answer listing the goods.
  static IDataX* goodsAnswer(const std::vector<ShopGoods>& goods);

  std::vector<ShopGoods> goods;   // in "s744"
  std::vector<ShopGoods> themes;  // in "s90"
  // "s107" result: 1 bought, 2 not enough diamonds, other values a failure.
  int purchaseResult = 1;
  // "s83" result: 0 an order follows.
  int orderResult = 0;
  // Orders made so far; the order text is "order-<n>".
  int orders = 0;
};

}  // namespace fake
