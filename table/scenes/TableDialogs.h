#pragma once

// Installs the dialog-loader entries of the dialogs shown at a table
// (DialogLoader.h says how). Called once by the composition root.
void installTableDialogs();
