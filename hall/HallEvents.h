#pragma once
#include "app/RedNotes.h"  // kEventRefreshRedNotes

// Local event names the hall, its dialogs and the screens around them share
// through the notification centre.
constexpr const char* kEventLoginCallBack = "kEventLoginCallBack";
constexpr const char* kEventBackToHall = "kEventBackToHall";
constexpr const char* kEventQuickStartGame = "kEventQuickStartGame";
constexpr const char* kEventEnterRoom = "EVENT_ENTER_ROOM";
constexpr const char* kEventRefreshRule = "refreshRule";
constexpr const char* kEventCloseLoadingLayer = "EVENT_CLOSE_LOADING_LAYER";
constexpr const char* kEventFreshCoinAndTicket = "kEventFreshCoinAndTicket";
constexpr const char* kEventUpdateHallUserInfo = "EVENT_UPDATE_HALL_USERINFO";
constexpr const char* kEventReconnect = "kEventReconnect";
constexpr const char* kEventNetworkChange = "EVENT_NETWORK_CHANGE";
constexpr const char* kEventEnterBackGround = "EventEnterBackGround";
constexpr const char* kEventEnterForeGround = "EventEnterForeGround";

// The object of "kEventQuickStartGame" that stands for the hall's location.
constexpr long kQuickStartHallLocation = -2;
// Any location, any room (a quick start that names neither).
constexpr int kAnyLocation = -1;
constexpr int kAnyRoom = -1;

// The back key's code.
constexpr int kKeyBack = 6;

// Most toasts of the hall stay this long.
constexpr float kHallToastSeconds = 1.5f;
