/*
 * Defines the three groups of shared state and binds each g_ reference to a field inside them. A
 * write through either name is seen through the other, and a reset assigns into the same objects,
 * so the references stay valid.
 */
#include "app/state/AppGlobals.h"

SessionGlobals g_session;
DressUpGlobals g_dressUp;
SeatLayoutGlobals g_seatLayout;

// Assigning whole fresh structs covers newly added fields too. The window size and seat positions
// are lost as well, and must be written again before a layout uses them.
void resetAppGlobals() {
  g_session = SessionGlobals();
  g_dressUp = DressUpGlobals();
  g_seatLayout = SeatLayoutGlobals();
}

float& g_offsetWinSizeX = g_seatLayout.offsetWinSizeX;
eng::Size& g_winSize = g_seatLayout.winSize;

int& g_playNumber = g_session.playNumber;
int& g_isAtHall = g_session.isAtHall;
int& g_game_id = g_session.gameId;
int& g_game_version = g_session.gameVersion;
std::string& g_channel_id = g_session.channelId;
int16_t& g_vipLevel = g_session.vipLevel;
int16_t& g_vipLevelAward = g_session.vipLevelAward;
int16_t& g_dayAward = g_session.dayAward;
// Outside the groups, so a reset leaves it alone. Level 3 begins at entry 2, 100 points. Built at
// run time: static initialisers in other source files must not read it.
const std::vector<int> g_vipScoreVec = {5, 50, 100, 200, 300, 500, 800, 1500, 3000, 5000};
bool& g_is_verify_login = g_session.isVerifyLogin;
int& g_isHaveNoFreshRoom = g_session.isHaveNoFreshRoom;
int& g_haveGetNewPlayer = g_session.haveGetNewPlayer;
int& g_buQianTheDay = g_session.buQianTheDay;
int16_t& g_sendCardForCount = g_session.sendCardForCount;

int& g_selectTheme = g_dressUp.selectTheme;
// A reference to the array, not a pointer, keeps the length in the type for sizeof and range
// loops.
int (&g_selectPoke)[kSeatSlots] = g_dressUp.selectPoke;
int (&g_selectHead)[kSeatSlots] = g_dressUp.selectHead;
int (&g_selectClock)[kSeatSlots] = g_dressUp.selectClock;
int (&g_selectBubble)[kSeatSlots] = g_dressUp.selectBubble;

eng::Vec2 (&g_posHead3P)[3] = g_seatLayout.posHead3P;
eng::Vec2 (&g_posHead4P)[4] = g_seatLayout.posHead4P;
eng::Vec2 (&g_posSmallCard3P)[3] = g_seatLayout.posSmallCard3P;
eng::Vec2 (&g_posSmallCard4P)[4] = g_seatLayout.posSmallCard4P;
eng::Vec2 (&g_posCap3P)[3] = g_seatLayout.posCap3P;
eng::Vec2 (&g_posCap4P)[4] = g_seatLayout.posCap4P;
eng::Vec2 (&g_posClock3P)[4] = g_seatLayout.posClock3P;
eng::Vec2 (&g_posClock4P)[5] = g_seatLayout.posClock4P;
eng::Vec2 (&g_posOutTip3P)[4] = g_seatLayout.posOutTip3P;
eng::Vec2 (&g_posOutTip4P)[5] = g_seatLayout.posOutTip4P;
float (&g_posOutCardHeight3P)[3] = g_seatLayout.posOutCardHeight3P;
float (&g_posOutCardHeight4P)[4] = g_seatLayout.posOutCardHeight4P;
