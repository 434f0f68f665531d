#pragma once

// Installs the dialog-loader entries of the store and the purchase offers
// (DialogLoader.h says how). Called once by the composition root.
void installShopDialogs();
