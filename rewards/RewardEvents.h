#pragma once

// Local event names of the task, sign-in and reward screens.
constexpr const char* kEventModifyTaskStatus = "EVENT_MODIFY_TASK_STATUS";
constexpr const char* kEventCloseTaskLayer = "EVENT_CLOSE_TASK_LAYER";
constexpr const char* kEventAddTaskAd = "kEventAddTaskAd";
constexpr const char* kEventSubTaskAd = "kEventSubTaskAd";
constexpr const char* kEventCloseAward = "kEventCloseAward";
constexpr const char* kEventFreshNewPlayer = "kEventFreshNewPlayer";
constexpr const char* kEventShowFestivalActivity = "kEventShowFestivalActivity";

// Most toasts of these screens stay this long.
constexpr float kRewardToastSeconds = 1.5f;
