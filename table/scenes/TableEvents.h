#pragma once
#include "app/ui/AppEvents.h"
#include "app/ui/ShopEvents.h"
#include "net/NetEvents.h"

// Notification names the table scenes and the table dialogs post or observe.
namespace table_events {
constexpr const char* kSendAnimation = "event_send_animation";
constexpr const char* kGameOver = "kEventGameOver";
constexpr const char* kChangeRoom = "kEventChangeRoom";
constexpr const char* kRoomLevelUp = "kEventRoomLevelUp";
constexpr const char* kUpdatePropNum = "EVENT_UPDATE_PROP_NUM";
constexpr const char* kFreshPacketCount = "kEventFreshPacketCount";
constexpr const char* kFreshPacket = "kEventFreshPacket";
constexpr const char* kShowScore = "kEventShowScore";
constexpr const char* kFreshScore = "kEventFreshScore";
constexpr const char* kHideGameover = "kEventHideGameover";
constexpr const char* kTrusteeButton = "kEventonTouchTrusteeBtn";
constexpr const char* kUpdateGameoverBean = "kEventUpdateGameoverBean";
}  // namespace table_events

// Tag of the game-over panel on the running scene.
constexpr int kTagGameoverNode = 10034;
// Name of the other player's info pop-up.
constexpr const char* kUserInfoNodeName = "userInfoNode";
// Name of the quick-chat picker.
constexpr const char* kChatLayerName = "chatLayer";

// Toasts at the table stay this long unless said otherwise.
constexpr float kTableToastSeconds = 1.5f;
