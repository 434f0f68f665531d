#pragma once

// Local events the game connection posts for the screens.
constexpr const char* kEventCloseLoadingLayer = "EVENT_CLOSE_LOADING_LAYER";
constexpr const char* kEventNetworkError = "event_network_error";
// A request waits for a connection: the screen in front reconnects.
constexpr const char* kEventReconnect = "kEventReconnect";
