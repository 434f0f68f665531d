#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

// The payment orders this client asked the server for ("c83") and has not
// yet been answered. A payment order answer ("s83") starts a payment only
// while a request for its goods is outstanding, and only once: a repeated or
// unasked-for answer pays nothing. Every answer for a goods, refused ones
// too, settles its oldest request; a request left unanswered expires after
// kRequestLifeMs on the monotonic clock, and at most kMaxOutstanding wait
// (the oldest gives way). Main thread only.
class PayOrderGuard {
 public:
  static constexpr int64_t kRequestLifeMs = 60000;
  static constexpr size_t kMaxOutstanding = 16;
  // The goods of a refused answer that names none.
  static constexpr int kUnknownGoods = -1;

  static PayOrderGuard* getInstance();

  // A "c83" for the goods went out.
  void noteRequest(int goodsId);
  // True, once, for an answer whose goods has a request outstanding (the
  // oldest such request is settled); false otherwise.
  bool acceptAnswer(int goodsId);
  // A refused answer: settles the goods' oldest request, or, for
  // kUnknownGoods, the oldest request of any goods (answers come in order).
  void settleRefused(int goodsId);
  // Requests still waiting (expired ones are not counted).
  size_t outstanding();
  // Forgets every request (the account switch).
  void reset() { requests_.clear(); }

 private:
  struct Outstanding {
    int goodsId;
    int64_t sentMs;
  };

  PayOrderGuard() = default;
  void dropExpired();
  // Settles the oldest request of the goods; false when none waits.
  bool settle(int goodsId);

  std::deque<Outstanding> requests_;
};
