#pragma once

// Installs the dialog-loader entries of the hall's dialogs (room list,
// matching wait, no network; DialogLoader.h says how). Called once by the
// composition root.
void installHallDialogs();
