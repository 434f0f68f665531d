#pragma once
#include <cstdint>
#include <string>

// Clock readings. All go through the engine's clock seam, so tests set the
// time; they are safe on any thread.

// Wall-clock milliseconds since the epoch.
int64_t GetCurrTime_Ms();
// Seconds since the epoch times 1000 (one-second resolution).
int64_t getTime();
// Local day of the month (1..31): the unit of every daily counter.
int getTheDay();
// Local date as one number, YYYYMMDD: the unit of a daily reset that must not
// match the same day of another month.
int getTheDate();
// Hours left in the local day, rounded up: "24" just after midnight, "01" in the last hour.
std::string getHourByTime();
// Local time of epoch seconds as "YYYY-MM-DD hh:mm:ss".
std::string getTimeByTimestamp(long long seconds);
