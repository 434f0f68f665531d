#pragma once

// Puts every singleton and global of the app folder back to a fresh start:
// the session, dress-up and seat globals, the player's, room, store, prop and
// task data, the server entries, the payment guard, the dialog entries and
// queue, the scene pump's registrations and waiting messages, the application
// object. The folders above register their own state's reset beside it
// (engine/core/ResetHooks.h), so runResetHooks() resets the whole client.
void resetClientState();
