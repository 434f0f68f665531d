#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/CardCodes.h"

namespace fake {

using Cards = std::vector<CardSeq>;

// One seat's block of a round-over or snapshot message.
struct SeatCards {
  int chair = 0;
  Cards cards;
};

// What a reconnect snapshot (57) carries; see OMsgSCReplayMsg.
struct ThreeSnapshot {
  int turnChair = 0;
  int gameState = 0;  // 1 bidding, 2 playing
  int callMultiple = 1;
  int bombMultiple = 1;
  int lordChair = 0;
  int trustee[3] = {};
  CardSeq bottom[3] = {};
  struct Seat {
    int cardsLeft = 0;
    Cards lastPlay;
    std::vector<int> substitutes;
  };
  Seat seats[3];  // by chair
  int ownChair = 0;
  Cards ownHand;
  int lordPlayCount = 0;
  int standingChair = 0;
  int bottomMultiple = 1;
  int totalMultiple = 1;
  int biddingStage = 3;  // 3 calling, else robbing
  int laiziLevel = 0;
  int usedSeconds = 0;
  int ownShown = 0;
};

// The server's side of the three-player table messages: each builds the
// bytes the client's OMsgSC* decoders read.
class ThreeTableMessages {
 public:
  static std::string deal(const Cards& hand, int firstChair);
  static std::string order(int chair, int level, bool biddingOpen, int nextChair, int multiple);
  static std::string showBeneath(int lordChair, const Cards& bottom, int bottomMultiple, int multiple);
  // Substitutes are written only at laizi tables.
  static std::string giveCard(int nextChair, int chair, bool freeLead, const Cards& cards, int multiple,
                              bool laizi, const std::vector<int>& substitutes);
  // Seats in chair order.
  static std::string finishRound(const std::vector<SeatCards>& seats, bool spring, int multiple);
  static std::string snapshot(const ThreeSnapshot& s);
  static std::string trustee(int chair, int state);
  static std::string canShowCards(bool offered);
  static std::string showMyCardResult(int showMultiple, int multiple);
  static std::string laiziLevel(int level);
  // 15 counts, one per CardLevel 1..15.
  static std::string cardCounts(const std::vector<int>& counts);
  static std::string lookBeneath(bool found, const CardSeq bottom[3]);
};

}  // namespace fake
