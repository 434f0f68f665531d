/*
 * Fills in the layout values that depend on the window and the four-player overrides.
 */
#include "table/views/CardParam.h"

#include "app/state/AppGlobals.h"

namespace {
constexpr float kLizeCardX = 813, kBackX3P = 693, kBackX4P = 685, kBackRowY = 716;
}

IDiffCardParam::IDiffCardParam()
    : winCentre(g_winSize.width / 2, g_winSize.height / 2),
      lizeCardPos(g_offsetWinSizeX + kLizeCardX, kBackRowY),
      backOrigin(g_offsetWinSizeX + kBackX3P, kBackRowY) {}

DiffParam4P::DiffParam4P() {
  playerCount = 4;
  handY = 152;
  baseGap = 35;
  handScale = 0.75f;
  outScale = 0.38f;
  outGap = 18;
  backScale = 0.25f;
  backGap = 19;
  backOrigin = eng::Vec2(g_offsetWinSizeX + kBackX4P, kBackRowY);
  handSlots = 33;
  handStep = 1;
  shiftFrom = 29;
  dealCount = 25;
  lordCount = 33;
  backCount = 8;
  outPerRow = 17;
}

// Returning by value keeps just the IDiffCardParam part, which loses nothing since DiffParam4P
// adds no fields.
IDiffCardParam cardParamFor(bool fourPlayer) { return fourPlayer ? DiffParam4P() : IDiffCardParam(); }
