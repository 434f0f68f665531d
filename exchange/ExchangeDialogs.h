#pragma once

// Installs the dialog-loader entries of the exchange store, its notices and
// the bag (DialogLoader.h says how). Called once by the composition root.
void installExchangeDialogs();
