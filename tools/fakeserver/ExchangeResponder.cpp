/*
 * Answers the exchange list, exchange and profile requests of a GameServer from plain public
 * fields. install() registers handlers that keep a pointer to this object, so it must live as long
 * as the server may call them. The handlers read the fields at each request, and an exchange or a
 * profile change also updates them.
 */
#include "tools/fakeserver/ExchangeResponder.h"

#include <memory>

#include "net/proto/QzDataX.h"
#include "tools/fakeserver/GameServer.h"

namespace fake {

namespace {

constexpr unsigned short key(int k) { return static_cast<unsigned short>(k); }
constexpr int kBeansCost = 0;

IDataX* result(int code) {
  auto* r = new QzDataX();
  r->PutInt(key(-198), code);
  return r;
}

IDataX* offerRecord(const ExchangeOffer& offer) {
  auto* r = new QzDataX();
  r->PutInt(key(-2001), offer.exchangeId);
  r->PutInt(key(-194), offer.propId);
  r->PutInt(key(-695), offer.propCount);
  r->PutInt(key(-1896), offer.costPropId);
  r->PutInt(key(-519), offer.cost);
  return r;
}

}  // namespace

ExchangeResponder::ExchangeResponder() {
  offers = {
      {11, 0, 5000, 1014, 50},     {12, 0, 50000, 1014, 500},  {21, 1004, 7, 1014, 300},
      {22, 4001, 10, 0, 2000},     {31, 5201, 30, 1014, 100},  {32, 5201, 10000, 1014, 900},
      {33, 5202, 7, 1014, 80},     {41, 5001, 30, 0, 10000},
  };
}

void ExchangeResponder::install(GameServer& server) {
  server.reply("c86", "s86", [this](const Request&) {
    auto* answer = new QzDataX();
    std::vector<IDataX*> elements;
    for (const ExchangeOffer& offer : offers) elements.push_back(offerRecord(offer));
    // The last argument hands the element records over to the answer, so nothing here deletes
    // them.
    answer->PutDataXArray(key(-199), elements.data(), static_cast<int>(elements.size()), true);
    return answer;
  });
  server.on("c87", [this](GameServer& s, Session& session, const Request& request) {
    int32_t id = 0;
    request.record->GetInt(key(-2001), id);
    std::unique_ptr<IDataX> answer(result(exchangeResult));
    s.push(session, "s87", answer.get());
    if (exchangeResult != 0) return;
    for (const ExchangeOffer& offer : offers) {
      // Only an offer priced in beans moves the balance: of the default offers, 22 takes 20000
      // down to 18000, while 11 is paid with prop 1014 and sends no notice.
      if (offer.exchangeId != id || offer.costPropId != kBeansCost) continue;
      beans -= offer.cost;
      std::unique_ptr<IDataX> notice(new QzDataX());
      notice->PutInt64(key(-373), beans);
      s.push(session, "GameInfoNotify", notice.get());
    }
  });
  server.reply("c80", "s80", [this](const Request&) {
    // Listed results are used up first: with {5, 0} listed and profileResult 3, the answers are 5,
    // 0, 3, 3.
    if (profileResults.empty()) return result(profileResult);
    const int next = profileResults.front();
    profileResults.erase(profileResults.begin());
    return result(next);
  });
}

}  // namespace fake
