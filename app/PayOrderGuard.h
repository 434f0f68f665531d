#pragma once
#include <cstddef>
#include <deque>

// The payment orders this client asked the server for ("c83") and has not
// yet been answered. A payment order answer ("s83") starts a payment only
// while a request for its goods is outstanding, and only once: a repeated or
// unasked-for answer pays nothing. Main thread only.
class PayOrderGuard {
 public:
  static PayOrderGuard* getInstance();

  // A "c83" for the goods went out.
  void noteRequest(int goodsId);
  // True, once, for an answer whose goods has a request outstanding (the
  // oldest such request is settled); false otherwise.
  bool acceptAnswer(int goodsId);
  size_t outstanding() const { return goods_.size(); }
  void reset() { goods_.clear(); }

 private:
  PayOrderGuard() = default;
  std::deque<int> goods_;
};
