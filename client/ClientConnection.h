#pragma once
#include "net/GameNetBean.h"
#include "net/NetContext.h"

// The game connection's view of the application: scene messages to the
// scene registry, toasts, the Java part's events and the seated room into
// the player's data.
GameNetEnv clientNetEnv();

// The senders' view of the player's session: the user, game, room and table
// ids, the network type from the Java part and the payment guard's note of
// each order.
NetContext clientNetContext();

// Wires the process-wide connection and the senders into the application:
// the connection runs in the scene registry's pump. Safe to call again.
GameNetBean* installClientConnection();
