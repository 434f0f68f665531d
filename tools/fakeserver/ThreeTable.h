#pragma once
#include "tools/fakeserver/Table.h"
#include "tools/fakeserver/ThreeRules.h"

namespace fake {

// The three-player table, classic or laizi: deal, calling and robbing, the
// bottom cards, the wild level, plays judged by the project's rules, the
// round's end and the reconnect snapshot, all as three-player table messages.
//
// Bidding goes by BidOrder (a server seat speaking last with no call yet
// always calls). A call leaves the bidding multiple at 1, each rob doubles
// it; the bid level is 0 before a call, 3 after it, 3 plus the robs after
// robs, and a pass repeats it.
class ThreeTable : public Table {
 public:
  ThreeTable(const TableConfig& config, TableOutlet outlet);

  // Show-cards multiple and the see-bottom-cards prop's uses per round.
  static constexpr int kShowMultiple = 2;
  static constexpr int kSeeBottomUses = 3;

  bool sendSnapshot(int64_t now) override;
  // The client asks to peek at the bottom cards: "LookBeneathResp" and, when
  // a use was left, the bottom cards (found while the bidding runs).
  void lookBeneath();
  bool shown() const { return shown_; }
  void setTrustee(int chair, int state) override;

  // The snapshot of the running round for the client's chair, at now.
  ThreeSnapshot snapshot(int64_t now) const;
  int laiziLevel() const { return wild_; }
  int bidLevel() const { return bids_.callPhase() ? 0 : 3 + bids_.robs(); }
  // -1 while nothing stands (the landlord's first lead).
  int standingChair() const { return standing_; }
  const ThreePlay& standingPlay() const { return standingPlay_; }
  const Cards& bottom() const { return deal_.bottom; }

 protected:
  void deal(int64_t now) override;
  bool clientAction(const std::string& data, int mode, int64_t now) override;
  void act(int64_t now) override;

 private:
  bool laizi() const { return config_.kind == TableKind::Laizi; }
  // An answer of the seat whose turn it is: call or rob (yes) or pass.
  void bid(int chair, bool yes, int64_t now);
  void endBidding(int64_t now);
  // False (nothing changed) when the play breaks the rules.
  bool play(int chair, const ThreePlay& p, int64_t now);
  void roundOver(int winner);
  ThreePlay policyPlay(int chair) const;

  Deal deal_;
  int wild_ = 0;
  ThreePlay standingPlay_;
  DdzCard standingRead_;
  bool shown_ = false;
  int seeBottomLeft_ = kSeeBottomUses;
};

}  // namespace fake
