/*
 * Reads the engine's clock and breaks its seconds into local calendar parts. The day, date and
 * hour helpers share getTime and localTime, so they follow the same clock and time zone.
 */
#include "app/state/TimeHelpers.h"

#include <ctime>

#include "app/state/TextHelpers.h"
#include "engine/core/Clock.h"

namespace {
std::tm localTime(std::time_t seconds) {
  std::tm parts{};
  // localtime_r fills the caller's struct, whereas localtime shares one static buffer between
  // threads.
  localtime_r(&seconds, &parts);
  return parts;
}
}  // namespace

int64_t GetCurrTime_Ms() { return eng::clock::wallMs(); }

// Widening before the multiplication keeps the product from overflowing a 32-bit type.
int64_t getTime() { return static_cast<int64_t>(eng::clock::wallSeconds()) * 1000; }

int getTheDay() { return localTime(static_cast<std::time_t>(getTime() / 1000)).tm_mday; }

int getTheDate() {
  const std::tm t = localTime(static_cast<std::time_t>(getTime() / 1000));
  // tm_year counts from 1900 and tm_mon from 0; tm_mon 2 with tm_mday 5 supplies the final digits
  // 0305.
  return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

std::string getHourByTime() {
  constexpr int kHoursPerDay = 24;
  // At 22:30 this is 24 - 22, shown as "02".
  return format("%02d", kHoursPerDay - localTime(static_cast<std::time_t>(getTime() / 1000)).tm_hour);
}

std::string getTimeByTimestamp(long long seconds) {
  std::tm t = localTime(static_cast<std::time_t>(seconds));
  return format("%d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
}
