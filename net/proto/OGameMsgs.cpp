/*
 * Decodes the table messages field by field, and encodes the one request. Each decode is a chain
 * of && whose left-to-right order is the wire layout, so moving a call or dropping a skip shifts
 * every later field. The chain stops at the first read that fails. The type byte is stored but not
 * compared with the expected one, so picking the right class is up to the caller.
 */
#include "net/proto/OGameMsgs.h"

namespace {

// Reads a 4-byte little-endian type, or a 2-byte one, into a narrower field.
template <typename T>
bool readWideType(OGameMsgBuffer& in, T& type, int width) {
  // Read at full width first, then narrowed to the field, so a 2-byte type fits an int16_t and a
  // 4-byte one an int32_t.
  int32_t value = 0;
  if (!in.readTypeLE(value, width)) return false;
  type = static_cast<T>(value);
  return true;
}

bool readSeat(OGameMsgBuffer& in, OMsgSeatCards& seat) {
  return in.readByte(seat.chair) && in.readList(seat.count, seat.cards, kMsgMaxHandCards);
}

}  // namespace

bool OMsgSCNotifyTrust::decode(OGameMsgBuffer& in) {
  return in.readByte(type) && in.readByte(chair) && in.readByte(state);
}

bool OMsgSCCanShowCards::decode(OGameMsgBuffer& in) {
  return in.readByte(type) && in.skip(1) && in.readByte(flag);
}

bool OMsgSCCurrHaveCards::decode(OGameMsgBuffer& in) {
  return in.readByte(type) && in.readByte(chair) && in.readList(count, cards, kMsgMaxHandCards);
}

bool OMsgSCShowMyCardResult::decode(OGameMsgBuffer& in) {
  return in.readByte(type) && in.readByte(showMultiple) && in.readIntBE(multiple);
}

bool OMsgSCShowCardsResultAfterSureLord::decode(OGameMsgBuffer& in) {
  return in.readByte(type) && in.readByte(chair) && in.readByte(showMultiple) &&
         in.readIntBE(multiple);
}

bool OMsgSCDealCard::decode(OGameMsgBuffer& in) {
  if (!readWideType(in, type, 4) || in.remaining() < 2) return false;
  // The count comes before the bidder, the cards after both.
  const uint8_t n = static_cast<uint8_t>(in.data()[in.position()]);
  // n was cast to unsigned because a plain char may be negative and would slip under the limit.
  // The 2 covers the count and the bidder: 17 cards need 19 bytes remaining. Checking here keeps a
  // bad count out of the fields.
  if (n > kMsgMaxHandCards || n > in.remaining() - 2) return false;
  return in.readByte(count) && in.readByte(firstChair) && in.read(cards, n);
}

bool OMsgSCOrder::decode(OGameMsgBuffer& in) {
  return readWideType(in, type, 4) && in.readByte(chair) && in.readByte(answer) &&
         in.readByte(biddingOpen) && in.readByte(nextChair) && in.readIntBE(multiple);
}

// All kSlots card bytes are on the wire whatever joinCount says, so they are read as a fixed
// block.
bool OMsgSCShowBeneath::decode(OGameMsgBuffer& in) {
  return readWideType(in, type, 4) && in.readByte(lordChair) && in.readByte(joinCount) &&
         in.skip(1) && in.read(cards, kSlots) && in.readByte(bottomMultiple) &&
         in.readIntBE(multiple) && in.skip(1);
}

bool OMsgSCGiveCard::decode(OGameMsgBuffer& in) {
  if (!(readWideType(in, type, 2) && in.skip(3) && in.readByte(nextChair) &&
        in.readByte(playChair) && in.skip(1) && in.readByte(freeLead) &&
        in.readList(count, cards, kMsgMaxHandCards) && in.readIntBE(multiple)))
    return false;
  // setIsLize must be called before decoding. Without it the substitute list is left unread and
  // decode still returns true.
  return !isLize_ || in.readList(substituteCount, substitutes, kMsgMaxPlayCards);
}

bool OMsgSCFinishRound::decode(OGameMsgBuffer& in) {
  if (!readWideType(in, type, 4) || !in.skip(4)) return false;
  // Blocks are stored in the order they arrive; the seat is told by its chair field, not by the
  // array index.
  for (OMsgSeatCards& seat : seats)
    if (!readSeat(in, seat)) return false;
  return in.readByte(spring) && in.readIntBE(multiple);
}

bool OMsgSCReplayMsg::decode(OGameMsgBuffer& in) {
  if (!(in.readByte(type) && in.readByte(turnChair) && in.readByte(gameState) &&
        in.readByte(callMultiple) && in.readByte(bombMultiple) && in.readByte(lordChair) &&
        in.read(trustee, kMsgSeats) && in.read(bottomCards, 3)))
    return false;
  for (Seat& seat : seats) {
    if (!(in.readByte(seat.chair) && in.readByte(seat.cardsLeft) &&
          in.readList(seat.lastCount, seat.lastCards, kMsgMaxPlayCards)))
      return false;
    // Only the block of ownChair is followed by hand cards, and only when some are left. A wrong
    // ownChair would take those bytes for the next seat's fields and misread the rest of the
    // message.
    if (seat.chair == ownChair && seat.cardsLeft > 0) {
      // cardsLeft comes from the wire and is the copy length, so it is held to the room of hand
      // before the read.
      if (seat.cardsLeft > kMsgMaxHandCards || !in.read(hand, seat.cardsLeft)) return false;
      // Set only after the cards are in, so handCount stays 0 on a fresh object if they were cut
      // short.
      handCount = seat.cardsLeft;
    }
  }
  if (!(in.readByte(lordPlayCount) && in.readByte(standingChair) && in.skip(3) &&
        in.readByte(bottomMultiple) && in.readIntBE(totalMultiple) && in.skip(1) &&
        in.readByte(biddingStage) && in.readByte(laiziRank)))
    return false;
  // All three entries are present on the wire, each with its own chair; a seat without substitutes
  // sends a count of 0.
  for (Substitutes& s : substitutes)
    if (!(in.readByte(s.chair) && in.readList(s.count, s.ranks, kMsgMaxPlayCards))) return false;
  return in.readByte(usedSeconds) && in.readByte(ownShown);
}

bool OMsgSCCardCalcData::decode(OGameMsgBuffer& in) {
  return in.readByte(type) && in.read(counts, kLevels);
}

bool OMsgSCRascal::decode(OGameMsgBuffer& in) { return in.readByte(type) && in.readByte(rank); }

bool OMsgLookBeneath::decode(OGameMsgBuffer& in) {
  // A success of 0 ends the chain, so cards is not read and the result is false even though the
  // message itself was complete.
  return in.readByte(type) && in.readByte(success) && success != 0 && in.read(cards, 3);
}

// The request is its type byte alone, with no body.
bool OMsgCSShowMyCards::encode(OGameMsgBuffer& out) { return out.writeByte(type); }
