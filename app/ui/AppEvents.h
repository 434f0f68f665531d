#pragma once

// Local event names that screens of several folders post or observe through
// the notification centre. A name only one folder uses stays in that folder.

// From the Java part.
constexpr const char* kEventLoginCallBack = "kEventLoginCallBack";
constexpr const char* kEventAdCallBack = "EVENT_AD_CALLBACK";
constexpr const char* kEventNetworkChange = "EVENT_NETWORK_CHANGE";
constexpr const char* kEventEnterBackGround = "EventEnterBackGround";
constexpr const char* kEventEnterForeGround = "EventEnterForeGround";
// The Java part has no ad to show: the screen in front says so.
constexpr const char* kEventShowToast = "kEventShowToast";
constexpr const char* kNoAdToast = "暂时没有广告哦，请您稍后再试";

// Between the hall and the tables.
constexpr const char* kEventQuickStartGame = "kEventQuickStartGame";
constexpr const char* kEventBackToHall = "kEventBackToHall";

// The object of "kEventQuickStartGame": a location, or the list the hall
// shows, or any list.
constexpr long kQuickStartHallLocation = -2;
constexpr long kQuickStartAnyLocation = -1;

// Rewarded ads settled by the hall's or the table's answers.
constexpr const char* kEventAddTaskAd = "kEventAddTaskAd";
constexpr const char* kEventSubTaskAd = "kEventSubTaskAd";
constexpr const char* kEventCloseWinDouble = "kEventCloseWinDouble";
constexpr const char* kEventFreshFreeCoin = "kEventFreshFreeCoin";
constexpr const char* kEventFreshFreeCoinNew = "kEventFreshFreeCoin_NEW";
constexpr const char* kEventCloseAward = "kEventCloseAward";
constexpr const char* kEventFreshNewPlayer = "kEventFreshNewPlayer";

// A festival offer for the activity centre (the offer as object).
constexpr const char* kEventShowFestivalActivity = "kEventShowFestivalActivity";
