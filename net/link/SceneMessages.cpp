/*
 * Holds the table that tells which scene messages carry a record and answers lookups from it by
 * linear search.
 */
#include "net/link/SceneMessages.h"

// The table is built on the first call and lives until the program exits, so the returned
// reference can be kept.
const std::vector<SceneMessageKind>& sceneMessageKinds() {
  // Every id that is posted, and whether its payload is a record.
  static const std::vector<SceneMessageKind> kinds = {
    {kSceneMsgEnterThreeTable, false}, {kSceneMsgEnterFourTable, false}, {kSceneMsgCallLord, false},
    {kSceneMsgNoCallLord, false},      {kSceneMsgRobLord, false},        {kSceneMsgNoRobLord, false},
    {kSceneMsgPass, false},            {kSceneMsgHint, false},           {kSceneMsgPlayCards, false},
    {kSceneMsgResetSelection, false},  {kSceneMsgSelectionChanged, false}, {kSceneMsgDealDone, false},
    {kSceneMsgClockTick, false},       {kSceneMsgCancelTrustee, false},  {kSceneMsgTrusteeOn, false},
    {kSceneMsgAutoPlayOnce, false},    {kSceneMsgShowCards, false},      {kSceneMsgCardCounter, false},
    {kSceneMsgShowBottomCards, false}, {kSceneMsgLaiziPlayChoice, false}, {kSceneMsgLaiziLevelShown, false},
    {kSceneMsgPingResp, true},         {kSceneMsgKicked, true},          {kSceneMsgTableInfo, true},
    {kSceneMsgGameActionResp, true},   {kSceneMsgGameAction, true},      {kSceneMsgGameEnd, true},
    {kSceneMsgChat, true},             {kSceneMsgSubsidy, true},         {kSceneMsgNetworkState, false},
    {kSceneMsgAnimationResp, true},    {kSceneMsgAnimationNotify, true}, {kSceneMsgAppStop, false},
    {kSceneMsgAppStart, false},        {kSceneMsgTableAssignFailed, false},
  };
  return kinds;
}

// For example, kSceneMsgChat gives true and kSceneMsgHint gives false.
bool sceneMsgCarriesRecord(int id) {
  for (const SceneMessageKind& kind : sceneMessageKinds()) {
    if (kind.id == id) return kind.carriesRecord;
  }
  // An id without a row counts as carrying no record, so a new message with a record needs its row
  // above or its pointer is taken for a plain value.
  return false;
}
