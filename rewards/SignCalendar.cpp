/*
 * Decodes the sign flags, one decimal digit per day or packet, into a view's own copy and answers
 * questions about it. A successful claim updates both that copy and the shared calendar.
 */
#include "rewards/SignCalendar.h"

#include "engine/core/Log.h"

namespace {
constexpr int kTodayIndex = 0;

int placeOf(int digit) {
  int place = 1;
  for (int i = 0; i < digit; ++i) place *= 10;
  return place;
}
}  // namespace

int withSignDigit(int signFlags, int digit) {
  if (digit < 0 || digit >= SignCalendar::kFlags || signFlags < 0) return signFlags;
  const int place = placeOf(digit);
  const int current = (signFlags / place) % 10;
  // Adds the difference between 1 and the present digit, leaving the others alone: digit 1 of 205
  // gives 215.
  const long long updated = static_cast<long long>(signFlags) + static_cast<long long>(1 - current) * place;
  return updated >= 0 && updated <= 2147483647LL ? static_cast<int>(updated) : signFlags;
}

void SignCalendar::load(const std::vector<DailyAwardItem>& items, int signFlags, int currentDay) {
  m_items = items;
  m_currentDay = currentDay;
  m_signedDays = 0;
  m_claimedPackets = 0;
  for (int i = 0; i < kFlags; ++i) {
    const int digit = signFlags < 0 ? 0 : (signFlags / placeOf(i)) % 10;
    m_flags[i] = digit == 1 ? 1 : 0;
    if (m_flags[i] == 0) continue;
    if (i < kDays) ++m_signedDays;
    else ++m_claimedPackets;
  }
}

const DailyAwardItem* SignCalendar::entry(int i) const {
  return i >= 0 && static_cast<size_t>(i) < m_items.size() ? &m_items[static_cast<size_t>(i)] : nullptr;
}

int SignCalendar::getFirstBuQian() const {
  // Stops before the current day, which can still be signed normally.
  for (int k = 1; k <= kDays && k < m_currentDay; ++k) {
    if (m_flags[k - 1] == 0) return k - 1;
  }
  return -1;
}

SignCalendar::PacketTap SignCalendar::packetTap(int t) const {
  if (t < m_claimedPackets) return PacketTap::kTaken;
  if (!packetOpen(t)) return PacketTap::kTip;
  // Packets are claimed in order, so the claimed count is the index of the next one. With five
  // signed days and none claimed, packet 0 can be claimed, packet 1 must wait for it and packet 2
  // shows the tip.
  if (t == m_claimedPackets) return PacketTap::kClaim;
  return PacketTap::kEarlierFirst;
}

bool SignCalendar::applyClaim(int index) {
  if (index < kTodayIndex || index > kFlags) {
    eng::log("SignCalendar: claim index %d lies outside the calendar", index);
    return false;
  }
  DialyAwardData* shared = DialyAwardData::getInstance();
  if (index == kTodayIndex) {
    shared->isGetToday = true;
    if (m_currentDay >= 1 && m_currentDay <= kDays) shared->signFlags = withSignDigit(shared->signFlags, m_currentDay - 1);
  } else {
    // Index 0 is taken by today, so the others shift by one: index 9, the second packet, is digit
    // 8.
    m_flags[index - 1] = 1;
    shared->signFlags = withSignDigit(shared->signFlags, index - 1);
  }
  if (index > kDays) ++m_claimedPackets;
  else ++m_signedDays;
  return true;
}
