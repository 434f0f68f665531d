#pragma once
#include <cstdint>
#include <vector>

namespace fake {

class GameServer;

// One offer of the fake exchange list.
struct ExchangeOffer {
  int exchangeId = 0;
  int propId = 0;
  int propCount = 0;
  int costPropId = 0;
  int cost = 0;
};

// The game server's exchange and profile side: the exchange list "c86"
// ("s86"), the exchange "c87" ("s87", and on success with beans paid the new
// balance in "GameInfoNotify") and the profile change "c80" ("s80"). Fields
// changed after install() apply to the next request.
class ExchangeResponder {
 public:
  // Two bean offers, two prop offers, card skins and a theme.
  ExchangeResponder();

  void install(GameServer& server);

  std::vector<ExchangeOffer> offers;
  // "s87" result; 0 a success.
  int exchangeResult = 0;
  // The player's beans on the server, lowered by each bean exchange.
  int64_t beans = 20000;
  // "s80" result; 0 the change was taken. The results listed in
  // profileResults answer the next requests first, one each.
  int profileResult = 0;
  std::vector<int> profileResults;
};

}  // namespace fake
