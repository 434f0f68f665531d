#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

// Globals shared by every screen. Main thread only.

// Screen: (window width - 1500) / 2 in design units (negative below 2:1) and
// the window size. Written once at launch.
extern float g_offsetWinSizeX;
extern eng::Size g_winSize;

extern int g_playNumber;  // players of the table about to be pushed: 3 or 4
extern int g_isAtHall;    // 0 login, 1 hall, 2 table
extern int g_game_id;     // 1, sent with most requests
extern int g_game_version;
extern std::string g_channel_id;
extern int16_t g_vipLevel;  // 0 none, 1 to 10
// Written and read by the VIP dialog: the highest level whose level-up award
// was collected (0 none), and non-zero once today's daily award was.
extern int16_t g_vipLevelAward;
extern int16_t g_dayAward;
// The points at which VIP levels 1 to 10 begin (entry k - 1 for level k).
constexpr int kVipTopLevel = 10;
extern const std::vector<int> g_vipScoreVec;
extern bool g_is_verify_login;
extern int g_isHaveNoFreshRoom;
extern int g_haveGetNewPlayer;  // date (YYYYMMDD) of the last new-player claim, -1 none
extern int g_buQianTheDay;      // day chosen for a make-up sign-in, -1 none
extern int16_t g_sendCardForCount;

// Equipped dress-up items; the per-seat arrays are indexed by SeatType (0 own).
constexpr int kSeatSlots = 4;
constexpr int kDefaultTheme = 5000;
constexpr int kDefaultPoke = 5200;
constexpr int kDefaultHead = 5400;
constexpr int kDefaultClock = 5600;
constexpr int kDefaultBubble = 5800;
extern int g_selectTheme;
extern int g_selectPoke[kSeatSlots];
extern int g_selectHead[kSeatSlots];
extern int g_selectClock[kSeatSlots];
extern int g_selectBubble[kSeatSlots];

// Seat positions around the table, indexed by SeatType, filled at launch.
extern eng::Vec2 g_posHead3P[3];
extern eng::Vec2 g_posHead4P[4];
extern eng::Vec2 g_posSmallCard3P[3];
extern eng::Vec2 g_posSmallCard4P[4];
extern eng::Vec2 g_posCap3P[3];
extern eng::Vec2 g_posCap4P[4];
extern eng::Vec2 g_posClock3P[4];  // [3] own play turn
extern eng::Vec2 g_posClock4P[5];  // [4] own play turn
extern eng::Vec2 g_posOutTip3P[4];  // [3] nothing bigger
extern eng::Vec2 g_posOutTip4P[5];  // [4] nothing bigger
extern float g_posOutCardHeight3P[3];
extern float g_posOutCardHeight4P[4];
