#pragma once
#include <deque>

namespace fake {

// Who speaks next while the landlord is called and robbed. From the first
// bidder each player calls or passes until one calls; the players after the
// caller may then rob, and when anyone robbed the caller has a last word.
// The last to call or rob is the landlord; when nobody calls the cards are
// dealt again.
class BidOrder {
 public:
  enum class Outcome { Next, Landlord, NoCall };

  void start(int firstChair, int players);
  // The current speaker's answer: a call (or rob, after a call) or a pass.
  Outcome answer(bool yes);

  int speaker() const { return speakers_.empty() ? -1 : speakers_.front(); }
  bool callPhase() const { return caller_ < 0; }
  // The only speaker left while nobody called.
  bool lastToCall() const { return callPhase() && speakers_.size() == 1; }
  int robs() const { return robs_; }
  int landlord() const { return lastBidder_; }

 private:
  std::deque<int> speakers_;
  int caller_ = -1;
  int lastBidder_ = -1;
  int robs_ = 0;
  bool callerHadLastWord_ = false;
};

}  // namespace fake
