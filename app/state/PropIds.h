#pragma once

// Prop ids shared by every screen.
enum PropId {
  kPropBeans = 0,
  kPropWeekCard = 1004,
  kPropMonthCard = 1005,
  kPropCardCounter = 1011,
  kPropSeeBottomCards = 1013,
  kPropTicket = 1014,
  kPropDiamond = 1016,
  kPropBonusCard = 3001,
  kPropInteractiveFirst = 4001,
  kPropInteractiveLast = 4013,
};

// Dress-up kinds and their id ranges.
enum ThemeKind {
  kThemeKindTheme = 0,   // 5000..5199
  kThemeKindPoke = 1,    // 5200..5399
  kThemeKindHead = 2,    // 5400..5599
  kThemeKindClock = 3,   // 5600..5799
  kThemeKindBubble = 4,  // 5800..5999
};
constexpr int kThemeRangeFirst = 5000;
constexpr int kThemeRangeSize = 200;
