/*
 * Converts the header between its fields and 19 wire bytes, then tests it against the protocol
 * settings. Read and write must keep the same field order.
 */
#include "net/proto/FrameHeader.h"

#include "net/proto/FixedBuffer.h"

bool FrameHeader::read(const unsigned char* data, int size, FrameHeader& out) {
  // Only size is tested here; the values are accepted as they come until check is called.
  if (!data || size < kLength) return false;
  FixedBuffer in(data, kLength, true);
  out.magic = static_cast<uint32_t>(in.get_int());
  out.version = static_cast<uint16_t>(in.get_short());
  out.clientVersion = static_cast<uint32_t>(in.get_int());
  out.cipher = in.get_byte();
  out.wireLength = static_cast<uint32_t>(in.get_int());
  out.plainLength = static_cast<uint32_t>(in.get_int());
  return true;
}

void FrameHeader::write(unsigned char* out) const {
  FixedBuffer w(out, kLength, true);
  w.put_int(static_cast<int32_t>(magic));
  w.put_short(static_cast<int16_t>(version));
  w.put_int(static_cast<int32_t>(clientVersion));
  w.put_byte(cipher);
  w.put_int(static_cast<int32_t>(wireLength));
  w.put_int(static_cast<int32_t>(plainLength));
}

// The first mismatch wins, so a wrong magic is reported even if the version differs too. The two
// lengths are not judged here.
FrameHeader::Check FrameHeader::check(const ProtocolSettings& settings) const {
  if (magic != settings.frameMagic) return Check::kForeignMagic;
  if (version != settings.version) return Check::kBadVersion;
  if (cipher != kPlain && cipher != kEncrypted) return Check::kBadCipher;
  return Check::kOk;
}
