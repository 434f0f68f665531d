/*
 * Tracks unanswered requests as a list that may hold duplicates: goods 7 requested twice accepts
 * two answers for 7 and refuses a third.
 */
#include "app/PayOrderGuard.h"

#include <algorithm>

PayOrderGuard* PayOrderGuard::getInstance() {
  static PayOrderGuard* instance = new PayOrderGuard();
  return instance;
}

void PayOrderGuard::noteRequest(int goodsId) { goods_.push_back(goodsId); }

bool PayOrderGuard::acceptAnswer(int goodsId) {
  auto it = std::find(goods_.begin(), goods_.end(), goodsId);
  if (it == goods_.end()) return false;
  goods_.erase(it);
  return true;
}
