#pragma once
#include <string>

// Integers in the engine's user-defaults store under the key plus kLocalStoreSuffix.
constexpr const char* kLocalStoreSuffix = "ddz";

// Keys more than one screen reads or writes: today's wins (the win packet),
// and the day the new- or returning-player gift was last shown.
constexpr const char* kLocalWinCountToday = "winCountToday";
constexpr const char* kLocalOldNewDay = "OldNewTheDay";

// Stores and flushes at once.
void setDataToLocal(const std::string& key, int value);
// The stored integer, or def when none is stored.
int getDataFromLocal(const std::string& key, int def);
