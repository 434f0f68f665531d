#pragma once

// Notification names the table scenes and the table dialogs post or observe.
namespace table_events {
constexpr const char* kNetworkError = "event_network_error";
constexpr const char* kSendAnimation = "event_send_animation";
constexpr const char* kGameOver = "kEventGameOver";
constexpr const char* kChangeRoom = "kEventChangeRoom";
constexpr const char* kRoomLevelUp = "kEventRoomLevelUp";
constexpr const char* kUpdatePropNum = "EVENT_UPDATE_PROP_NUM";
constexpr const char* kFreshPacketCount = "kEventFreshPacketCount";
constexpr const char* kFreshPacket = "kEventFreshPacket";
constexpr const char* kAdCallBack = "EVENT_AD_CALLBACK";
constexpr const char* kShowScore = "kEventShowScore";
constexpr const char* kFreshScore = "kEventFreshScore";
constexpr const char* kHideGameover = "kEventHideGameover";
constexpr const char* kReconnect = "kEventReconnect";
constexpr const char* kShowToast = "kEventShowToast";
constexpr const char* kTrusteeButton = "kEventonTouchTrusteeBtn";
constexpr const char* kBackToHall = "kEventBackToHall";
constexpr const char* kQuickStartGame = "kEventQuickStartGame";
constexpr const char* kUpdateGameoverBean = "kEventUpdateGameoverBean";
constexpr const char* kCloseBuyNode = "kEventCloseBuyNode";
constexpr const char* kFreshAdGoods = "kEventFreshAdGoods";
constexpr const char* kCloseWinDouble = "kEventCloseWinDouble";
constexpr const char* kFreshFreeCoinNew = "kEventFreshFreeCoin_NEW";
constexpr const char* kFreshFreeCoin = "kEventFreshFreeCoin";
constexpr const char* kCloseAward = "kEventCloseAward";
constexpr const char* kFreshNewPlayer = "kEventFreshNewPlayer";
}  // namespace table_events

// The object of "kEventQuickStartGame" from the bankrupt help (the hall's
// current list) and from the too-many-beans notice (any list).
constexpr long kQuickStartFromBankruptHelp = -2;
constexpr long kQuickStartAnyList = -1;

// Tag of the game-over panel on the running scene.
constexpr int kTagGameoverNode = 10034;
// Name of the other player's info pop-up.
constexpr const char* kUserInfoNodeName = "userInfoNode";
// Name of the quick-chat picker.
constexpr const char* kChatLayerName = "chatLayer";

// Toasts at the table stay this long unless said otherwise.
constexpr float kTableToastSeconds = 1.5f;
