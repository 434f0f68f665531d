#pragma once

// Installs the loader entries of the VIP dialog and its rules dialog.
void installVipDialogs();
