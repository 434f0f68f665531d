#pragma once

// Installs the entries of the rewarded-ad prompt, the free-coin dialog, the
// game-over ad offers and the subsidy offer.
void installAdDialogs();
