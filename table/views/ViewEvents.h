#pragma once

// Notification names the table views post or observe.
constexpr const char* kEventFreshSkin = "kEventFreshSkin";
constexpr const char* kEventCloseUserInfoDetail = "kEventCloseUserInfoDetail";
constexpr const char* kEventPlayAgain = "event_gameresult_playagain";
constexpr const char* kEventPlaySceneShake = "kEventPlaySceneShakeAnimate";
