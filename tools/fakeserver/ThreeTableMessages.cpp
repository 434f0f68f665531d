/*
 * Builds the bytes of the table messages with a small chained writer. Fields go out in the order
 * of the calls and carry no names, so moving or dropping one call shifts what the decoder reads
 * after it. Nothing is kept between messages: the arguments alone decide the bytes. Lists written
 * with a count are cut to the reader's room, while blocks of fixed size are filled up with 0.
 */
#include "tools/fakeserver/ThreeTableMessages.h"

#include <algorithm>

#include "net/proto/OGameMsgs.h"

namespace fake {
namespace {

// Bytes in the order the client reads them.
class Writer {
 public:
  Writer& byte(int v) {
    // Only the low eight bits go out: -1 becomes 255, and 256 would become 0.
    out_.push_back(static_cast<char>(v & 0xFF));
    return *this;
  }
  // A type field of the given width, little-endian.
  Writer& type(int t, int width) {
    // The value takes the first byte and zeros follow, which suits types up to 255: 83 at width 2
    // gives 83 0.
    byte(t);
    for (int i = 1; i < width; ++i) byte(0);
    return *this;
  }
  Writer& zeros(int n) {
    for (int i = 0; i < n; ++i) byte(0);
    return *this;
  }
  Writer& intBE(int32_t v) {
    // Shifted as unsigned, so a negative value is split by its bit pattern. 300 gives 0 0 1 44.
    for (int shift = 24; shift >= 0; shift -= 8) byte(static_cast<int>((static_cast<uint32_t>(v) >> shift) & 0xFF));
    return *this;
  }
  // A count byte and the list, cut to the room the reader has.
  template <typename T>
  Writer& list(const std::vector<T>& values, size_t room) {
    // The count byte and the loop share the cut size, so they agree for a list that was too long
    // as well.
    size_t n = std::min(values.size(), room);
    byte(static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) byte(values[i]);
    return *this;
  }
  std::string str() const { return out_; }

 private:
  std::string out_;
};

// A multiple that must fit one signed byte of the snapshot.
int clampByte(int v) { return std::max(0, std::min(v, 127)); }

}  // namespace

std::string ThreeTableMessages::deal(const Cards& hand, int firstChair) {
  Writer w;
  w.type(kMsgSCDealCard, 4);
  // list() does not fit here, because the first chair stands between the count and the cards.
  size_t n = std::min(hand.size(), static_cast<size_t>(kMsgMaxHandCards));
  w.byte(static_cast<int>(n)).byte(firstChair);
  for (size_t i = 0; i < n; ++i) w.byte(hand[i]);
  return w.str();
}

std::string ThreeTableMessages::order(int chair, int level, bool biddingOpen, int nextChair, int multiple) {
  return Writer().type(kMsgSCOrder, 4).byte(chair).byte(level).byte(biddingOpen ? 1 : 0).byte(nextChair)
      .intBE(multiple).str();
}

std::string ThreeTableMessages::showBeneath(int lordChair, const Cards& bottom, int bottomMultiple, int multiple) {
  Writer w;
  w.type(kMsgSCShowBeneath, 4).byte(lordChair).byte(static_cast<int>(bottom.size())).zeros(1);
  // The slots are written in full, with 0 for a missing card, so the multiples after them keep
  // their place.
  for (int i = 0; i < OMsgSCShowBeneath::kSlots; ++i) w.byte(i < static_cast<int>(bottom.size()) ? bottom[i] : 0);
  return w.byte(bottomMultiple).intBE(multiple).zeros(1).str();
}

std::string ThreeTableMessages::giveCard(int nextChair, int chair, bool freeLead, const Cards& cards, int multiple,
                                         bool laizi, const std::vector<int>& substitutes) {
  Writer w;
  w.type(kMsgSCGiveCard, 2).zeros(3).byte(nextChair).byte(chair).zeros(1).byte(freeLead ? 1 : 0);
  w.list(cards, kMsgMaxHandCards).intBE(multiple);
  // A classic table's message ends with the multiple. At a laizi table the count byte is there
  // even when it is 0.
  if (laizi) w.list(substitutes, kMsgMaxPlayCards);
  return w.str();
}

std::string ThreeTableMessages::finishRound(const std::vector<SeatCards>& seats, bool spring, int multiple) {
  Writer w;
  w.type(kMsgSCFinishRound, 4).zeros(4);
  for (const SeatCards& s : seats) w.byte(s.chair).list(s.cards, kMsgMaxHandCards);
  return w.byte(spring ? 1 : 0).intBE(multiple).str();
}

std::string ThreeTableMessages::snapshot(const ThreeSnapshot& s) {
  Writer w;
  // Seven doublings reach 128, which goes out as 127. The total multiple below is a full int and
  // is not cut this way.
  w.byte(kMsgSCReplay).byte(s.turnChair).byte(s.gameState).byte(clampByte(s.callMultiple))
      .byte(clampByte(s.bombMultiple)).byte(s.lordChair);
  for (int t : s.trustee) w.byte(t);
  for (CardSeq c : s.bottom) w.byte(c);
  for (int chair = 0; chair < kMsgSeats; ++chair) {
    const ThreeSnapshot::Seat& seat = s.seats[chair];
    w.byte(chair).byte(seat.cardsLeft).list(seat.lastPlay, kMsgMaxPlayCards);
    if (chair == s.ownChair && seat.cardsLeft > 0) {
      // The hand has no count of its own: exactly cardsLeft bytes follow the seat's block, with 0
      // where ownHand is shorter, so the reader can take its length from cardsLeft.
      for (int i = 0; i < seat.cardsLeft; ++i) w.byte(i < static_cast<int>(s.ownHand.size()) ? s.ownHand[i] : 0);
    }
  }
  w.byte(s.lordPlayCount).byte(s.standingChair).zeros(3).byte(clampByte(s.bottomMultiple)).intBE(s.totalMultiple)
      .zeros(1).byte(s.biddingStage).byte(s.laiziLevel);
  // The substitutes follow in a second pass over the seats, after the wild level, and not beside
  // the cards they belong to.
  for (int chair = 0; chair < kMsgSeats; ++chair) w.byte(chair).list(s.seats[chair].substitutes, kMsgMaxPlayCards);
  return w.byte(s.usedSeconds).byte(s.ownShown).str();
}

std::string ThreeTableMessages::trustee(int chair, int state) {
  return Writer().byte(kMsgSCNotifyTrust).byte(chair).byte(state).str();
}

std::string ThreeTableMessages::canShowCards(bool offered) {
  return Writer().byte(kMsgSCCanShowCards).zeros(1).byte(offered ? 1 : 0).str();
}

std::string ThreeTableMessages::showMyCardResult(int showMultiple, int multiple) {
  return Writer().byte(kMsgSCShowMyCardResult).byte(showMultiple).intBE(multiple).str();
}

std::string ThreeTableMessages::cardCounts(const std::vector<int>& counts) {
  Writer w;
  w.byte(kMsgSCCardCalcData);
  // Always kLevels bytes: missing counts are sent as 0 and extra ones are left out.
  for (int i = 0; i < OMsgSCCardCalcData::kLevels; ++i) w.byte(i < static_cast<int>(counts.size()) ? counts[i] : 0);
  return w.str();
}

std::string ThreeTableMessages::laiziLevel(int level) { return Writer().byte(kMsgSCRascal).byte(level).str(); }

std::string ThreeTableMessages::lookBeneath(bool found, const CardSeq bottom[3]) {
  Writer w;
  w.byte(kMsgLookBeneath).byte(found ? 1 : 0);
  // The cards are written whatever found says, which keeps the message at five bytes.
  for (int i = 0; i < 3; ++i) w.byte(bottom[i]);
  return w.str();
}

}  // namespace fake
