#pragma once
#include <map>

// A timed dress-up item with at least this many seconds left is owned for good.
constexpr int g_yongjiuTime = 864000000;

// One owned prop (also the record of bag items and VIP rewards).
struct PropItem {
  int propId = 0;
  // A count, days for the card counter, or seconds left for a dress-up item.
  int value = 0;
};

// The props the player owns, by prop id. Main thread only.
class UserPropData {
 public:
  static UserPropData* getInstance();

  // Count of a prop, 0 when not owned.
  int getValue(int propId) const;

  std::map<int, PropItem> props;
};
