/*
 * Matches each profile answer to the oldest waiting change and settles it in UserData. push queues
 * a change and makes sure answers are heard; onReceiveModifyInfo takes the front entry, writes an
 * accepted nickname or undoes a refused head choice, then tells the listener or, without one, the
 * hall. The match is by order alone, so there must be one push for each request, in sending order.
 */
#include "screens/ProfileChanges.h"

#include <cstdint>
#include <utility>

#include "app/state/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/ResetHooks.h"
#include "screens/HallEvents.h"
#include "net/DataXCmdObject.h"
#include "net/proto/IDataX.h"
#include "net/proto/RecordKeys.h"

namespace {
constexpr const char* kModifyAnswer = "s80";
constexpr int kNoResult = -1;
}  // namespace

ProfileChanges& ProfileChanges::getInstance() {
  static ProfileChanges* changes = new ProfileChanges();
  return *changes;
}

void ProfileChanges::listen() {
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  // Both push and setListener come here; a second observer would take two entries off the queue
  // for one answer.
  if (centre.hasObserver(this, kModifyAnswer)) return;
  centre.addObserver(this, [this](void* o) { onReceiveModifyInfo(o); }, kModifyAnswer);
}

void ProfileChanges::push(const ProfileChange& change) {
  listen();
  m_pending.push_back(change);
}

void ProfileChanges::setListener(Listener listener) {
  listen();
  m_listener = std::move(listener);
}

void ProfileChanges::clear() { m_pending.clear(); }

namespace {
// The reset drops the waiting changes but leaves the listener and the observer in place.
const eng::ResetHook kProfileChangesReset("hall.profileChanges", [] { ProfileChanges::getInstance().clear(); });
}  // namespace

void ProfileChanges::onReceiveModifyInfo(void* object) {
  IDataX* record = commandRecord(object, kModifyAnswer);
  if (record == nullptr) return;
  // Starts nonzero, so an answer counts as accepted only if GetInt stores a 0.
  int32_t result = kNoResult;
  record->GetInt(record_keys::kResult, result);
  ProfileChange change;
  const bool known = !m_pending.empty();
  if (known) {
    // A refused change leaves the queue too, or the next answer would settle the wrong one.
    change = std::move(m_pending.front());
    m_pending.pop_front();
  }
  UserData* user = UserData::getInstance();
  bool changed = false;
  if (known && result == 0 && change.rename) {
    user->nickname = change.nickname;
    changed = true;
  }
  // A refused head choice puts back what it replaced, unless a later choice changed it again.
  if (known && result != 0 && !change.rename && user->sex == change.newSex && user->headIndex == change.newHead) {
    user->sex = change.oldSex;
    user->headIndex = change.oldHead;
    changed = true;
  }
  // The listener is called after UserData is updated, and the hall's event is then not posted from
  // here.
  if (m_listener) {
    m_listener(result, known ? &change : nullptr);
    return;
  }
  if (result != 0) eng::log("profile change refused after the bag closed: result %d", static_cast<int>(result));
  if (changed) eng::NotificationCenter::getInstance().postNotification(kEventUpdateHallUserInfo);
}
