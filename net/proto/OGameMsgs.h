#pragma once
#include <cstdint>

#include "net/proto/OGameMsgBase.h"

// The three-player table messages. Multiples and other 4-byte numbers are
// big-endian; a type wider than a byte is little-endian (first byte counts).
// Card bytes are CardSeq values; chairs are server chairs 0..2.

enum OGameMsgType : uint8_t {
  kMsgSCNotifyTrust = 38,
  kMsgSCCanShowCards = 39,
  kMsgSCCurrHaveCards = 40,
  kMsgSCShowMyCardResult = 41,
  kMsgSCShowCardsAfterSureLord = 48,
  kMsgSCDealCard = 51,
  kMsgSCOrder = 52,
  kMsgSCShowBeneath = 53,
  kMsgSCGiveCard = 54,
  kMsgSCFinishRound = 55,
  kMsgSCReplay = 57,
  kMsgSCCardCalcData = 64,
  kMsgSCRascal = 66,
  kMsgLookBeneath = 67,
  kMsgCSCallScore = 82,
  kMsgCSGiveCard = 83,
  kMsgCSTrust = 87,
  kMsgCSShowMyCards = 88,
};

// Room of the card lists: a hand, and a last play or substitute list.
constexpr int kMsgMaxHandCards = 54;
constexpr int kMsgMaxPlayCards = 40;
constexpr int kMsgSeats = 3;

// One seat's cards: chair, count, cards.
struct OMsgSeatCards {
  int8_t chair = 0;
  uint8_t count = 0;
  uint8_t cards[kMsgMaxHandCards] = {};
};

// 38: a seat's trustee state (0 off, 1 on, 2 on for an unstable network).
class OMsgSCNotifyTrust : public OGameMsgBase {
 public:
  bool decode(OGameMsgBuffer& in) override;
  uint8_t type = kMsgSCNotifyTrust;
  int8_t chair = 0;
  int8_t state = 0;
};

// 39: whether the player may show the hand now.
class OMsgSCCanShowCards : public OGameMsgBase {
 public:
  bool decode(OGameMsgBuffer& in) override;
  uint8_t type = kMsgSCCanShowCards;
  int8_t flag = 0;
};

// 40: the open hand of a seat that showed its cards.
class OMsgSCCurrHaveCards : public OGameMsgBase {
 public:
  bool decode(OGameMsgBuffer& in) override;
  uint8_t type = kMsgSCCurrHaveCards;
  int8_t chair = 0;
  uint8_t count = 0;
  uint8_t cards[kMsgMaxHandCards] = {};
};

// 41: the result of the own show-cards request.
class OMsgSCShowMyCardResult : public OGameMsgBase {
 public:
  bool decode(OGameMsgBuffer& in) override;
  uint8_t type = kMsgSCShowMyCardResult;
  int8_t showMultiple = 0;
  int32_t multiple = 0;
};

// 48: a seat showed its cards after the landlord was fixed.
class OMsgSCShowCardsResultAfterSureLord : public OGameMsgBase {
 public:
  bool decode(OGameMsgBuffer& in) override;
  uint8_t type = kMsgSCShowCardsAfterSureLord;
  int8_t chair = 0;
  int8_t showMultiple = 0;
  int32_t multiple = 0;
};

// 51: the deal (the own hand).
class OMsgSCDealCard : public OGameMsgBase {
 public:
  bool decode(OGameMsgBuffer& in) override;
  int32_t type = kMsgSCDealCard;
  uint8_t count = 0;
  int8_t firstChair = 0;
  uint8_t cards[kMsgMaxHandCards] = {};
};

// 52: a call/rob answer and the next bidder.
class OMsgSCOrder : public OGameMsgBase {
 public:
  bool decode(OGameMsgBuffer& in) override;
  int32_t type = kMsgSCOrder;
  int8_t chair = 0;
  int8_t answer = 0;  // 3 call, 4 rob, 0 neither
  int8_t biddingOpen = 0;
  int8_t nextChair = 0;
  int32_t multiple = 0;
};

// 53: the landlord is fixed; the bottom cards.
class OMsgSCShowBeneath : public OGameMsgBase {
 public:
  static constexpr int kSlots = 6;
  bool decode(OGameMsgBuffer& in) override;
  int32_t type = kMsgSCShowBeneath;
  int8_t lordChair = 0;
  int8_t joinCount = 0;
  uint8_t cards[kSlots] = {};  // the first three are shown
  int8_t bottomMultiple = 0;
  int32_t multiple = 0;
};

// 54: a seat played (count > 0) or passed.
class OMsgSCGiveCard : public OGameMsgBase {
 public:
  bool decode(OGameMsgBuffer& in) override;
  // Laizi tables append the ranks the wild cards stand for.
  void setIsLize(bool lize) { isLize_ = lize; }
  int16_t type = kMsgSCGiveCard;
  int8_t nextChair = 0;
  int8_t playChair = 0;
  int8_t freeLead = 0;
  uint8_t count = 0;
  uint8_t cards[kMsgMaxHandCards] = {};
  int32_t multiple = 0;
  uint8_t substituteCount = 0;
  uint8_t substitutes[kMsgMaxPlayCards] = {};

 private:
  bool isLize_ = false;
};

// 55: the hand is over; every seat's remaining cards.
class OMsgSCFinishRound : public OGameMsgBase {
 public:
  bool decode(OGameMsgBuffer& in) override;
  int32_t type = kMsgSCFinishRound;
  OMsgSeatCards seats[kMsgSeats];
  int8_t spring = 0;
  int32_t multiple = 0;
};

// 57: a snapshot of the running hand after a reconnect. Set ownChair
// before decoding: only that seat's block carries the hand.
class OMsgSCReplayMsg : public OGameMsgBase {
 public:
  struct Seat {
    int8_t chair = 0;
    uint8_t cardsLeft = 0;
    uint8_t lastCount = 0;
    uint8_t lastCards[kMsgMaxPlayCards] = {};
  };
  struct Substitutes {
    int8_t chair = 0;
    uint8_t count = 0;
    uint8_t ranks[kMsgMaxPlayCards] = {};
  };

  bool decode(OGameMsgBuffer& in) override;
  int8_t ownChair = 0;  // input
  uint8_t type = kMsgSCReplay;
  int8_t turnChair = 0;
  int8_t gameState = 0;  // 1 bidding, 2 playing
  int8_t callMultiple = 0;
  int8_t bombMultiple = 0;
  int8_t lordChair = 0;
  int8_t trustee[kMsgSeats] = {};
  uint8_t bottomCards[3] = {};
  Seat seats[kMsgSeats];
  uint8_t handCount = 0;
  uint8_t hand[kMsgMaxHandCards] = {};
  int8_t lordPlayCount = 0;
  int8_t standingChair = 0;
  int8_t bottomMultiple = 0;
  int32_t totalMultiple = 0;
  int8_t biddingStage = 0;  // 3 calling, else robbing
  int8_t laiziRank = 0;
  Substitutes substitutes[kMsgSeats];
  int8_t usedSeconds = 0;
  int8_t ownShown = 0;
};

// 64: counts of the cards not yet seen, one per CardLevel 1..15.
class OMsgSCCardCalcData : public OGameMsgBase {
 public:
  static constexpr int kLevels = 15;
  bool decode(OGameMsgBuffer& in) override;
  uint8_t type = kMsgSCCardCalcData;
  int8_t counts[kLevels] = {};
};

// 66: the wild rank of the hand.
class OMsgSCRascal : public OGameMsgBase {
 public:
  bool decode(OGameMsgBuffer& in) override;
  uint8_t type = kMsgSCRascal;
  int8_t rank = 0;
};

// 67: the bottom cards for the see-bottom-cards prop; false when success is
// 0 (the bottom cards are already open).
class OMsgLookBeneath : public OGameMsgBase {
 public:
  bool decode(OGameMsgBuffer& in) override;
  uint8_t type = kMsgLookBeneath;
  int8_t success = 0;
  uint8_t cards[3] = {};
};

// 88: show my cards (client to server).
class OMsgCSShowMyCards : public OGameMsgBase {
 public:
  bool encode(OGameMsgBuffer& out) override;
  uint8_t type = kMsgCSShowMyCards;
};
