#pragma once
#include "tools/fakeserver/Table.h"

namespace fake {

// The four-player two-deck table: 25 cards each and 8 bottom cards, calling
// then robbing (BidOrder), plays judged by the four-player rules, game over
// and the table snapshot, all as four-player action records. Each rob
// doubles the bidding multiple, every bomb doubles the bomb part.
class FourTable : public Table {
 public:
  // Seconds of a turn as the client's clock shows them.
  static constexpr int kClockSeconds = 20;

  FourTable(const TableConfig& config, TableOutlet outlet);

  bool sendSnapshot(int64_t now) override;
  void setTrustee(int chair, int state) override;

  // The snapshot record's bytes for the client, at now.
  std::string snapshot(int64_t now) const;
  // -1 while nothing stands.
  int standingChair() const { return standing_; }
  const Cards& standingPlay() const { return standingPlay_; }
  const Cards& bottom() const { return deal_.bottom; }
  // 1 calling, 2 robbing, 3 playing, 0 otherwise.
  int stage() const;

 protected:
  void deal(int64_t now) override;
  bool clientAction(const std::string& data, int mode, int64_t now) override;
  void act(int64_t now) override;

 private:
  void bid(int chair, bool yes, int64_t now);
  bool play(int chair, const Cards& cards, int64_t now);
  void roundOver(int winner);
  Cards policyPlay(int chair) const;
  int64_t idOf(int chair) const { return chair < 0 ? 0 : player(chair).userId; }

  Deal deal_;
  Cards standingPlay_;
};

}  // namespace fake
