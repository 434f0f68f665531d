#pragma once
#include "app/state/AdKinds.h"

class DialogRoot;

// What an offer closed unbought falls back to in a small room.
struct OfferFallback {
  bool on = false;        // the notice's fallback switch is 1
  bool bought = false;    // a buy button was pressed
  int subsidyTimes = 0;
  int subsidyLimit = 0;
};

// Called from an offer dialog's exit. Only a real close counts (not a scene
// covered by a pushed one); the subsidy request or dialog then follows on the
// next frame, on the scene running then.
void runOfferFallback(const DialogRoot& dialog, const OfferFallback& fallback);
