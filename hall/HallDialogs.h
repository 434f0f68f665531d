#pragma once

// Installs the dialog-loader entries of the hall's dialogs (room list,
// settings, matching wait, no network, rules; DialogLoader.h says how).
// Called once by the composition root.
void installHallDialogs();
