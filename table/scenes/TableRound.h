#pragma once
#include <vector>

#include "rules/CardCodes.h"

// The round as the server has told it, by server chair: the play standing
// in the trick with its type and the ranks its wild cards stand for, the
// wild level from the notice that names it, whose turn it is and whether
// that chair leads, the landlord, the cards each chair holds, the total
// multiple. The table's message handlers update it as they decode; the
// judge, the hint, trustee and the automatic plays read it, never the views.
class TableRound {
 public:
  static constexpr int kNoChair = -1;

  // A play of one chair; no cards is a pass.
  struct Play {
    int chair = kNoChair;
    std::vector<CardSeq> cards;
    // Ranks the wild cards stand for, in the order of the cards.
    std::vector<signed char> levels;
    // The rules' type of the play (the table kind's own numbering).
    int type = 0;
    bool isPass() const { return cards.empty(); }
  };

  explicit TableRound(int chairs);

  // A new round: nothing standing, no turn, no landlord, no wild level, the
  // multiple 1 and every count at dealt (or 0).
  void reset(int dealt = 0);

  int chairs() const { return static_cast<int>(cardsLeft_.size()); }
  bool isChair(int chair) const { return chair >= 0 && chair < chairs(); }

  int ownChair() const { return ownChair_; }
  void setOwnChair(int chair) { ownChair_ = isChair(chair) ? chair : kNoChair; }

  // The chair to act, kNoChair between turns; leads() when nothing stands
  // for it to beat.
  int turnChair() const { return turnChair_; }
  bool leads() const { return leads_; }
  bool ownTurn() const { return turnChair_ != kNoChair && turnChair_ == ownChair_; }
  // A chair off the table ends the turns (kNoChair).
  void setTurn(int chair, bool leads);

  int lordChair() const { return lordChair_; }
  void setLord(int chair) { lordChair_ = isChair(chair) ? chair : kNoChair; }

  signed char wildLevel() const { return wildLevel_; }
  void setWildLevel(signed char level) { wildLevel_ = level; }

  int multiple() const { return multiple_; }
  void setMultiple(int multiple) { multiple_ = multiple; }

  // 0 for a chair off the table.
  int cardsLeft(int chair) const;
  void setCardsLeft(int chair, int count);

  // The last play of the trick (chair kNoChair before the first); not one
  // to beat while leads().
  const Play& standing() const { return standing_; }
  // The play that stands, as a snapshot gives it: the counts stay.
  void setStanding(Play play);
  // A chair's play or pass as the server announced it: a play stands and
  // comes off the chair's count.
  void play(Play play);
  void clearStanding() { standing_ = Play(); }

 private:
  int ownChair_ = kNoChair;
  int turnChair_ = kNoChair;
  bool leads_ = false;
  int lordChair_ = kNoChair;
  signed char wildLevel_ = 0;
  int multiple_ = 1;
  std::vector<int> cardsLeft_;
  Play standing_;
};
