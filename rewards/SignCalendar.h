#pragma once
#include <vector>

#include "app/state/DialyAwardData.h"

// The sign-in week as one view holds it: its copy of the calendar list,
// the ten claim flags (days 1 to 7, packets 1 to 3) decoded from the sign
// flags, and the signed-day and claimed-packet counts. Shared by the sign-in
// dialog and the activity centre's page.
class SignCalendar {
 public:
  static constexpr int kDays = 7;
  static constexpr int kPackets = 3;
  static constexpr int kFlags = kDays + kPackets;
  // The calendar list: days 1 to 6, three rewards of day 7, the packets.
  static constexpr int kEntries = 16;

  // What a packet tap does.
  enum class PacketTap { kTaken, kTip, kClaim, kEarlierFirst };

  void load(const std::vector<DailyAwardItem>& items, int signFlags, int currentDay);

  // Entry i of the list, or null past its end.
  const DailyAwardItem* entry(int i) const;
  bool empty() const { return m_items.empty(); }
  int currentDay() const { return m_currentDay; }
  bool flag(int i) const { return i >= 0 && i < kFlags && m_flags[i] == 1; }
  int signedDays() const { return m_signedDays; }
  int claimedPackets() const { return m_claimedPackets; }

  // A day before the current one that was not signed.
  bool isHaveBuQian() const { return getFirstBuQian() >= 0; }
  // Index (day - 1) of the lowest missed day, -1 when none.
  int getFirstBuQian() const;
  // Packet t (0..2) opens after 3, 5 and 7 signed days.
  bool packetOpen(int t) const { return m_signedDays > 2 * (t + 1); }
  PacketTap packetTap(int t) const;

  // A successful claim of index x (0 today, 1..7 a day made up, 8..10 a
  // packet): marks it here and sets its digit in the shared calendar, so
  // that views built later see it. False (nothing changed) for an index
  // outside 0..10.
  bool applyClaim(int index);

 private:
  std::vector<DailyAwardItem> m_items;
  int m_currentDay = 0;
  int m_flags[kFlags] = {};
  int m_signedDays = 0;
  int m_claimedPackets = 0;
};

// signFlags with decimal digit i (0..9) set to 1.
int withSignDigit(int signFlags, int digit);
