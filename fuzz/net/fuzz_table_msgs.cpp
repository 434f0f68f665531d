// Table messages: every message class decodes any bytes within bounds, and
// no list count exceeds its room.
#include <cstdlib>
#include <memory>

#include "net/proto/OGameMsgs.h"

namespace {

void check(bool ok) {
  // Unlike assert, this also stops the run in builds that define NDEBUG.
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const int n = static_cast<int>(size - 1);
  // The first byte picks the message class, and its high bits double as settings in cases 8 and
  // 10; the message body starts at the second byte.
  const uint8_t pick = data[0];
  auto run = [&](OGameMsgBase& msg) {
    OGameMsgBuffer in(bytes, n);
    msg.decode(in);
    // Whatever decode made of the bytes, the read position must not pass their end, even when the
    // input stops in the middle of a field.
    check(in.position() <= n);
  };
  switch (pick % 15) {
    case 0: { OMsgSCNotifyTrust m; run(m); break; }
    case 1: { OMsgSCCanShowCards m; run(m); break; }
    case 2: { OMsgSCCurrHaveCards m; run(m); check(m.count <= kMsgMaxHandCards); break; }
    case 3: { OMsgSCShowMyCardResult m; run(m); break; }
    case 4: { OMsgSCShowCardsResultAfterSureLord m; run(m); break; }
    case 5: { OMsgSCDealCard m; run(m); check(m.count <= kMsgMaxHandCards); break; }
    case 6: { OMsgSCOrder m; run(m); break; }
    case 7: { OMsgSCShowBeneath m; run(m); break; }
    case 8: {
      OMsgSCGiveCard m;
      // Taken from bit 7 before decoding. Both values reach this case: 8 leaves the flag false,
      // and 143, also 8 modulo 15, sets it.
      m.setIsLize(pick & 0x80);
      run(m);
      check(m.count <= kMsgMaxHandCards && m.substituteCount <= kMsgMaxPlayCards);
      break;
    }
    case 9: {
      OMsgSCFinishRound m;
      run(m);
      for (const auto& s : m.seats) check(s.count <= kMsgMaxHandCards);
      break;
    }
    case 10: {
      OMsgSCReplayMsg m;
      // The top two bits give chairs 0 to 3; for instance 10, 70, 130 and 205 are all 10 modulo 15
      // and give 0, 1, 2 and 3.
      m.ownChair = static_cast<int8_t>(pick >> 6);
      run(m);
      check(m.handCount <= kMsgMaxHandCards);
      for (const auto& s : m.seats) check(s.lastCount <= kMsgMaxPlayCards);
      for (const auto& s : m.substitutes) check(s.count <= kMsgMaxPlayCards);
      break;
    }
    case 11: { OMsgSCCardCalcData m; run(m); break; }
    case 12: { OMsgSCRascal m; run(m); break; }
    case 13: { OMsgLookBeneath m; run(m); break; }
    // Remainder 14 lands here, where a default message is encoded and the rest of the input is not
    // used.
    default: { OMsgCSShowMyCards m; OGameMsgBuffer out; check(m.encode(out)); break; }
  }
  return 0;
}
