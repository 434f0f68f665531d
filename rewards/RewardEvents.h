#pragma once
#include "app/AppEvents.h"

// Local event names of the task, sign-in and reward screens.
constexpr const char* kEventModifyTaskStatus = "EVENT_MODIFY_TASK_STATUS";
constexpr const char* kEventCloseTaskLayer = "EVENT_CLOSE_TASK_LAYER";

// Most toasts of these screens stay this long.
constexpr float kRewardToastSeconds = 1.5f;
