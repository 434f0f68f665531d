/*
 * Keeps one process-wide connection pointer without owning it; install replaces it.
 */
#include "net/link/NetLink.h"

namespace {
NetLink* g_installedLink = nullptr;
}

NetLink* NetLink::get() { return g_installedLink; }

void NetLink::install(NetLink* link) { g_installedLink = link; }
