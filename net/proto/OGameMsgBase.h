#pragma once
#include "net/proto/OGameMsgBuffer.h"

// One three-player table message; its first byte is its type.
class OGameMsgBase {
 public:
  virtual ~OGameMsgBase() = default;
  // True when every field of the layout was read; a false result keeps the
  // fields read so far and leaves the rest zero.
  virtual bool decode(OGameMsgBuffer&) { return false; }
  virtual bool encode(OGameMsgBuffer&) { return false; }
  bool operator<<(OGameMsgBuffer& in) { return decode(in); }
  bool operator>>(OGameMsgBuffer& in) { return decode(in); }
};
