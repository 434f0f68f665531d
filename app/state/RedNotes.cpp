/*
 * Looks up red-dot notes in UserData and records clicks both there and in the local store.
 */
#include "app/state/RedNotes.h"

#include "app/state/LocalStore.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "engine/core/NotificationCenter.h"

RedNote* findRedNote(int index) {
  std::vector<RedNote>& notes = UserData::getInstance()->redNotes;
  return index >= 0 && static_cast<size_t>(index) < notes.size() ? &notes[static_cast<size_t>(index)] : nullptr;
}

bool redNoteDotShown(int index) {
  const RedNote* note = findRedNote(index);
  // A dot needs both flags, so a click hides it while the note stays listed.
  return note != nullptr && note->shown == 1 && note->clicked == 0;
}

int shownRedNoteValue(int index) { return redNoteDotShown(index) ? findRedNote(index)->value : 0; }

std::string redNoteClickedKey(int index) { return format("rednote_clicked_%d", index); }

void markRedNoteClicked(int index) {
  // The flag is set before the event is posted, so listeners that read it see the click.
  if (RedNote* note = findRedNote(index)) note->clicked = 1;
  setDataToLocal(redNoteClickedKey(index), 1);
  eng::NotificationCenter::getInstance().postNotification(kEventRefreshRedNotes);
}
