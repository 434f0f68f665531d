/*
 * Records a red-dot click, posting the event last so that listeners redraw with the flag already
 * set.
 */
#include "app/RedNotes.h"

#include "app/LocalStore.h"
#include "app/TextHelpers.h"
#include "app/UserData.h"
#include "engine/core/NotificationCenter.h"

void markRedNoteClicked(int index) {
  std::vector<RedNote>& notes = UserData::getInstance()->redNotes;
  // An index outside the loaded notes is still stored and announced.
  if (index >= 0 && static_cast<size_t>(index) < notes.size()) notes[static_cast<size_t>(index)].clicked = 1;
  setDataToLocal(format("rednote_clicked_%d", index), 1);
  eng::NotificationCenter::getInstance().postNotification(kEventRefreshRedNotes);
}
