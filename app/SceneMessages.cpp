/*
 * Decides by message id whether a payload is a heap-allocated record, and frees it if so. Other
 * ids pass through untouched, so their payloads are not released here.
 */
#include "app/SceneMessages.h"

#include "net/proto/IDataX.h"

bool sceneMsgCarriesRecord(int id) {
  switch (id) {
    case kSceneMsgPingResp:
    case kSceneMsgKicked:
    case kSceneMsgTableInfo:
    case kSceneMsgGameActionResp:
    case kSceneMsgGameAction:
    case kSceneMsgGameEnd:
    case kSceneMsgChat:
    case kSceneMsgSubsidy:
    case kSceneMsgAnimationResp:
    case kSceneMsgAnimationNotify:
      return true;
    default:
      return false;
  }
}

// The cast restores the type, without which delete could not run the destructor.
void releaseRecordPayload(void* data) { delete static_cast<IDataX*>(data); }

void releaseSceneMsgPayload(int id, void* data) {
  if (data != nullptr && sceneMsgCarriesRecord(id)) releaseRecordPayload(data);
}
