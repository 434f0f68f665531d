#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

// Globals shared by every screen, grouped by what they hold. The g_ names
// refer into the groups. Main thread only.

// The account's session: where the player is and what the server told.
struct SessionGlobals {
  int playNumber = 3;  // players of the table about to be pushed: 3 or 4
  int isAtHall = 0;    // 0 login, 1 hall, 2 table
  int gameId = 1;      // sent with most requests
  int gameVersion = 0;
  std::string channelId;
  int16_t vipLevel = 0;  // 0 none, 1 to 10
  // Written and read by the VIP dialog: the highest level whose level-up award
  // was collected (0 none), and non-zero once today's daily award was.
  int16_t vipLevelAward = 0;
  int16_t dayAward = 0;
  bool isVerifyLogin = false;
  int isHaveNoFreshRoom = 0;
  int haveGetNewPlayer = -1;  // date (YYYYMMDD) of the last new-player claim, -1 none
  int buQianTheDay = -1;      // day chosen for a make-up sign-in, -1 none
  int16_t sendCardForCount = 0;
};

// Equipped dress-up items; the per-seat arrays are indexed by SeatType (0 own).
constexpr int kSeatSlots = 4;
constexpr int kDefaultTheme = 5000;
constexpr int kDefaultPoke = 5200;
constexpr int kDefaultHead = 5400;
constexpr int kDefaultClock = 5600;
constexpr int kDefaultBubble = 5800;
struct DressUpGlobals {
  int selectTheme = kDefaultTheme;
  int selectPoke[kSeatSlots] = {kDefaultPoke, kDefaultPoke, kDefaultPoke, kDefaultPoke};
  int selectHead[kSeatSlots] = {kDefaultHead, kDefaultHead, kDefaultHead, kDefaultHead};
  int selectClock[kSeatSlots] = {kDefaultClock, kDefaultClock, kDefaultClock, kDefaultClock};
  int selectBubble[kSeatSlots] = {kDefaultBubble, kDefaultBubble, kDefaultBubble, kDefaultBubble};
};

// The window and the seat positions around the table (indexed by SeatType),
// written at launch.
struct SeatLayoutGlobals {
  // (window width - 1500) / 2 in design units (negative below 2:1).
  float offsetWinSizeX = 0.f;
  eng::Size winSize;
  eng::Vec2 posHead3P[3];
  eng::Vec2 posHead4P[4];
  eng::Vec2 posSmallCard3P[3];
  eng::Vec2 posSmallCard4P[4];
  eng::Vec2 posCap3P[3];
  eng::Vec2 posCap4P[4];
  eng::Vec2 posClock3P[4];    // [3] own play turn
  eng::Vec2 posClock4P[5];    // [4] own play turn
  eng::Vec2 posOutTip3P[4];   // [3] nothing bigger
  eng::Vec2 posOutTip4P[5];   // [4] nothing bigger
  float posOutCardHeight3P[3] = {};
  float posOutCardHeight4P[4] = {};
};

extern SessionGlobals g_session;
extern DressUpGlobals g_dressUp;
extern SeatLayoutGlobals g_seatLayout;

// Puts the three groups back to their start values.
void resetAppGlobals();

extern float& g_offsetWinSizeX;
extern eng::Size& g_winSize;

extern int& g_playNumber;
extern int& g_isAtHall;
extern int& g_game_id;
extern int& g_game_version;
extern std::string& g_channel_id;
extern int16_t& g_vipLevel;
extern int16_t& g_vipLevelAward;
extern int16_t& g_dayAward;
// The points at which VIP levels 1 to 10 begin (entry k - 1 for level k).
constexpr int kVipTopLevel = 10;
extern const std::vector<int> g_vipScoreVec;
extern bool& g_is_verify_login;
extern int& g_isHaveNoFreshRoom;
extern int& g_haveGetNewPlayer;
extern int& g_buQianTheDay;
extern int16_t& g_sendCardForCount;

extern int& g_selectTheme;
extern int (&g_selectPoke)[kSeatSlots];
extern int (&g_selectHead)[kSeatSlots];
extern int (&g_selectClock)[kSeatSlots];
extern int (&g_selectBubble)[kSeatSlots];

extern eng::Vec2 (&g_posHead3P)[3];
extern eng::Vec2 (&g_posHead4P)[4];
extern eng::Vec2 (&g_posSmallCard3P)[3];
extern eng::Vec2 (&g_posSmallCard4P)[4];
extern eng::Vec2 (&g_posCap3P)[3];
extern eng::Vec2 (&g_posCap4P)[4];
extern eng::Vec2 (&g_posClock3P)[4];
extern eng::Vec2 (&g_posClock4P)[5];
extern eng::Vec2 (&g_posOutTip3P)[4];
extern eng::Vec2 (&g_posOutTip4P)[5];
extern float (&g_posOutCardHeight3P)[3];
extern float (&g_posOutCardHeight4P)[4];
