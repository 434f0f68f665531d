#pragma once
#include "app/ui/AppEvents.h"

// Local event names of the task, sign-in and reward screens.
constexpr const char* kEventModifyTaskStatus = "EVENT_MODIFY_TASK_STATUS";
constexpr const char* kEventCloseTaskLayer = "EVENT_CLOSE_TASK_LAYER";

// Toasts of the claim buttons.
constexpr const char* kClaimFailedToast = "领取失败";
constexpr const char* kAlreadyClaimedToast = "奖励已经领取";
constexpr const char* kClaimEarlierFirstToast = "请先领取前面的任务奖励";

// Most toasts of these screens stay this long.
constexpr float kRewardToastSeconds = 1.5f;
