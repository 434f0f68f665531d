#pragma once
#include <string>
#include <vector>

// One reward of the sign-in calendar or the new-player gift.
struct DailyAwardItem {
  std::string text;  // kept, never shown
  int propId = 0;    // 0 beans
  int count = 0;
};

// The sign-in calendar the hall fetches: 16 entries (days 1 to 6, the three
// rewards of day 7, the contents of the three packets), the claim flags as
// decimal digits (digits 0..6 days 1..7, 7..9 packets 1..3; 1 claimed), the
// current day of the sign-in week and whether today is claimed. Created
// empty on first use, never freed. Main thread only.
class DialyAwardData {
 public:
  static DialyAwardData* getInstance();

  // Back to empty: nothing known of any account's calendar.
  void clear();

  std::vector<DailyAwardItem> awardItems;
  int signFlags = 0;
  int signDay = 0;
  bool isGetToday = false;

 private:
  DialyAwardData() = default;
};
