/*
 * Keeps one settings object, built on first use; reset assigns into it, so references stay valid.
 */
#include "net/proto/ProtocolSettings.h"

ProtocolSettings& ProtocolSettings::current() {
  static ProtocolSettings settings;
  return settings;
}

void ProtocolSettings::reset() { current() = ProtocolSettings(); }
