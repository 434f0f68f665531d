#pragma once
#include <string>

// Integers in the engine's user-defaults store under the key plus kLocalStoreSuffix.
constexpr const char* kLocalStoreSuffix = "ddz";

// Stores and flushes at once.
void setDataToLocal(const std::string& key, int value);
// The stored integer, or def when none is stored.
int getDataFromLocal(const std::string& key, int def);
