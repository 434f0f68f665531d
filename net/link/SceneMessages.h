#pragma once
#include <vector>

// Scene message ids (SceneManagerNode::PostSceneMessage); payloads are
// ScenePayload.
enum SceneMessageId {
  kSceneMsgEnterThreeTable = 1110,
  kSceneMsgEnterFourTable = 1111,
  kSceneMsgCallLord = 2049,
  kSceneMsgNoCallLord = 2050,
  kSceneMsgRobLord = 2051,
  kSceneMsgNoRobLord = 2052,
  kSceneMsgPass = 2053,
  kSceneMsgHint = 2054,
  kSceneMsgPlayCards = 2055,
  kSceneMsgResetSelection = 2056,
  kSceneMsgSelectionChanged = 2057,
  kSceneMsgDealDone = 2058,
  kSceneMsgClockTick = 2059,
  kSceneMsgCancelTrustee = 2060,
  kSceneMsgTrusteeOn = 2061,
  kSceneMsgAutoPlayOnce = 2062,
  kSceneMsgShowCards = 2064,
  kSceneMsgCardCounter = 2065,
  kSceneMsgShowBottomCards = 2066,
  kSceneMsgLaiziPlayChoice = 2067,
  kSceneMsgLaiziLevelShown = 2068,
  kSceneMsgPingResp = 10000,
  kSceneMsgKicked = 10010,
  kSceneMsgTableInfo = 10201,
  kSceneMsgGameActionResp = 10202,
  kSceneMsgGameAction = 10203,
  kSceneMsgGameEnd = 10204,
  kSceneMsgChat = 10301,
  kSceneMsgSubsidy = 10401,
  kSceneMsgNetworkState = 10700,
  kSceneMsgAnimationResp = 10705,
  kSceneMsgAnimationNotify = 10706,
  kSceneMsgAppStop = 10709,
  kSceneMsgAppStart = 10710,
  kSceneMsgTableAssignFailed = 30002,
};

// An integer carried in a notification's object pointer, and back.
inline void* sceneMsgIntData(long value) { return reinterpret_cast<void*>(value); }
inline long sceneMsgDataInt(void* data) { return reinterpret_cast<long>(data); }

// The one list of scene messages: each id that is posted and whether it
// carries a record (a decoded IDataX of the server command); the others carry
// a small integer or nothing.
struct SceneMessageKind {
  int id;
  bool carriesRecord;
};
const std::vector<SceneMessageKind>& sceneMessageKinds();
bool sceneMsgCarriesRecord(int id);
