/*
 * Runs the bidding as a queue of chairs: start fills it, and each answer removes the front one
 * until an outcome is reached.
 */
#include "tools/fakeserver/BidOrder.h"

namespace fake {

void BidOrder::start(int firstChair, int players) {
  speakers_.clear();
  for (int k = 0; k < players; ++k) speakers_.push_back((firstChair + k) % players);
  caller_ = lastBidder_ = -1;
  robs_ = 0;
  callerHadLastWord_ = false;
}

BidOrder::Outcome BidOrder::answer(bool yes) {
  if (speakers_.empty()) return callPhase() ? Outcome::NoCall : Outcome::Landlord;
  const int chair = speakers_.front();
  speakers_.pop_front();
  if (yes) {
    if (callPhase()) {
      caller_ = chair;
    } else {
      ++robs_;
    }
    lastBidder_ = chair;
  }
  // With chairs 1, 2, 0, if 1 calls, 2 robs and 0 passes, chair 1 is queued once more; its pass
  // leaves 2 as landlord.
  if (speakers_.empty() && !callPhase() && lastBidder_ != caller_ && !callerHadLastWord_) {
    speakers_.push_back(caller_);
    callerHadLastWord_ = true;
  }
  if (!speakers_.empty()) return Outcome::Next;
  return callPhase() ? Outcome::NoCall : Outcome::Landlord;
}

}  // namespace fake
