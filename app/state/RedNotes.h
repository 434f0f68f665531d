#pragma once
#include <string>

struct RedNote;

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

// The note at index, null for an index out of range.
RedNote* findRedNote(int index);
// Whether a note's dot shows: the server listed the note and the player has
// not opened it yet. False for an index out of range.
bool redNoteDotShown(int index);
// The value of a note whose dot shows, else 0.
int shownRedNoteValue(int index);
// The local key of a note's clicked flag.
std::string redNoteClickedKey(int index);

// The player opened what the note points to: its clicked flag is set and
// stored under "rednote_clicked_<index>", and the hall is told to redraw.
void markRedNoteClicked(int index);
