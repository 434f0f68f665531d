#pragma once

// Installs the dialog-loader entries of the purchase offers and prompts;
// part of installShopDialogs.
void installOfferDialogs();
