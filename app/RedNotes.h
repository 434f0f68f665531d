#pragma once

// Red-dot notes (UserData::redNotes): index = note kind - 1.
enum RedNoteIndex {
  kRedNoteTasks = 0,
  kRedNoteExchange = 1,
  kRedNoteActivity = 2,
  kRedNoteStore = 3,
  kRedNoteNewPlayer = 5,
  kRedNoteVip = 6,
};

// Name of the local event on which the hall redraws its red dots.
constexpr const char* kEventRefreshRedNotes = "refreshRedNotes";

// The player opened what the note points to: its clicked flag is set and
// stored under "rednote_clicked_<index>", and the hall is told to redraw.
void markRedNoteClicked(int index);
