#pragma once
#include "app/state/RedNotes.h"  // kEventRefreshRedNotes
#include "app/ui/AppEvents.h"
#include "net/NetEvents.h"

// Local event names the hall, its dialogs and the screens around them share
// through the notification centre.
constexpr const char* kEventEnterRoom = "EVENT_ENTER_ROOM";
constexpr const char* kEventRefreshRule = "refreshRule";
constexpr const char* kEventFreshCoinAndTicket = "kEventFreshCoinAndTicket";
constexpr const char* kEventUpdateHallUserInfo = "EVENT_UPDATE_HALL_USERINFO";

// Any location, any room (a quick start that names neither).
constexpr int kAnyLocation = -1;
constexpr int kAnyRoom = -1;

// The back key's code.
constexpr int kKeyBack = 6;

// Most toasts of the hall stay this long.
constexpr float kHallToastSeconds = 1.5f;
