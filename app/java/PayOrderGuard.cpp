/*
 * Holds the unanswered payment requests in a queue, oldest at the front. Noting, answering and
 * counting first drop what has expired, so a late answer finds nothing to settle.
 */
#include "app/java/PayOrderGuard.h"

#include <algorithm>

#include "engine/core/Clock.h"

PayOrderGuard* PayOrderGuard::getInstance() {
  static PayOrderGuard* instance = new PayOrderGuard();
  return instance;
}

void PayOrderGuard::dropExpired() {
  const int64_t now = eng::clock::monotonicMs();
  // Requests are kept in the order they went out.
  while (!requests_.empty() && now - requests_.front().sentMs >= kRequestLifeMs) requests_.pop_front();
}

void PayOrderGuard::noteRequest(int goodsId) {
  dropExpired();
  if (requests_.size() >= kMaxOutstanding) requests_.pop_front();
  requests_.push_back({goodsId, eng::clock::monotonicMs()});
}

bool PayOrderGuard::settle(int goodsId) {
  // Searching from the front finds the oldest of several requests for the same goods; the others
  // stay and can each take one answer.
  auto it = std::find_if(requests_.begin(), requests_.end(),
                         [goodsId](const Outstanding& r) { return r.goodsId == goodsId; });
  if (it == requests_.end()) return false;
  requests_.erase(it);
  return true;
}

bool PayOrderGuard::acceptAnswer(int goodsId) {
  dropExpired();
  return settle(goodsId);
}

void PayOrderGuard::settleRefused(int goodsId) {
  dropExpired();
  if (goodsId != kUnknownGoods) {
    settle(goodsId);
  } else if (!requests_.empty()) {
    requests_.pop_front();
  }
}

size_t PayOrderGuard::outstanding() {
  dropExpired();
  return requests_.size();
}
