/*
 * Storage and starting values for the globals shared between screens. Dress-up items begin at the
 * default ids in each seat, so a table can be drawn before other choices arrive. The seat position
 * tables get no coordinates here; the launch code fills them, and reading them earlier yields
 * nothing usable.
 */
#include "app/AppGlobals.h"

float g_offsetWinSizeX = 0.f;
eng::Size g_winSize;

int g_playNumber = 3;
int g_isAtHall = 0;
int g_game_id = 1;
int g_game_version = 0;
std::string g_channel_id;
int16_t g_vipLevel = 0;
int16_t g_vipLevelAward = 0;
int16_t g_dayAward = 0;
// Ascending thresholds: 250 points pass 200 (entry 3) but not 300, which is level 4.
const std::vector<int> g_vipScoreVec = {5, 50, 100, 200, 300, 500, 800, 1500, 3000, 5000};
bool g_is_verify_login = false;
int g_isHaveNoFreshRoom = 0;
int g_haveGetNewPlayer = -1;
int g_buQianTheDay = -1;
int16_t g_sendCardForCount = 0;

int g_selectTheme = kDefaultTheme;
int g_selectPoke[kSeatSlots] = {kDefaultPoke, kDefaultPoke, kDefaultPoke, kDefaultPoke};
int g_selectHead[kSeatSlots] = {kDefaultHead, kDefaultHead, kDefaultHead, kDefaultHead};
int g_selectClock[kSeatSlots] = {kDefaultClock, kDefaultClock, kDefaultClock, kDefaultClock};
int g_selectBubble[kSeatSlots] = {kDefaultBubble, kDefaultBubble, kDefaultBubble, kDefaultBubble};

eng::Vec2 g_posHead3P[3];
eng::Vec2 g_posHead4P[4];
eng::Vec2 g_posSmallCard3P[3];
eng::Vec2 g_posSmallCard4P[4];
eng::Vec2 g_posCap3P[3];
eng::Vec2 g_posCap4P[4];
eng::Vec2 g_posClock3P[4];
eng::Vec2 g_posClock4P[5];
eng::Vec2 g_posOutTip3P[4];
eng::Vec2 g_posOutTip4P[5];
float g_posOutCardHeight3P[3];
float g_posOutCardHeight4P[4];
