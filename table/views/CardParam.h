#pragma once
#include "engine/Geometry.h"

// Layout numbers of the card views of one table kind. The window values are
// read when the record is built (after the launch has set them).
struct IDiffCardParam {
  IDiffCardParam();
  virtual ~IDiffCardParam() = default;

  signed char playerCount = 3;
  float handY = 180;        // y of the hand cards
  float baseGap = 55;       // smallest hand spacing; touch strip while sliding
  float maxGap = 70;        // largest hand spacing
  float handScale = 1.0f;
  float selectRaise = 20;   // lift of a selected card
  float outScale = 0.55f;   // played cards
  float outGap = 27;
  float backScale = 0.28f;  // bottom cards
  float backGap = 60;
  float lizeScale = 0.28f;  // closed-up bottom cards and the laizi card
  float lizeGap = 30;
  eng::Vec2 winCentre;      // where the laizi card starts
  eng::Vec2 lizeCardPos;
  eng::Vec2 backOrigin;     // first bottom card

  // Hand layout: slots, gap step per missing card, and the card count from
  // which the row shifts right by handShift.
  int handSlots = 20;
  int handStep = 2;
  int shiftFrom = 16;
  float handShift = 60;
  // Cards dealt to each seat, the landlord's count, the bottom row, played
  // cards per row.
  int dealCount = 17;
  int lordCount = 20;
  int backCount = 3;
  int outPerRow = 10;
};

// The four-player table: the same record with its own values.
struct DiffParam4P : IDiffCardParam {
  DiffParam4P();
};

// The record of a table kind.
IDiffCardParam cardParamFor(bool fourPlayer);
