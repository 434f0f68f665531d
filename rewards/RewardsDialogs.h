#pragma once

// Installs the dialog-loader entries of the tasks, sign-in, rewards, VIP and
// ad dialogs (DialogLoader.h says how). Called once by the composition root.
void installRewardsDialogs();
