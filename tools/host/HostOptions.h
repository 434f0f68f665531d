#pragma once
#include <string>

#include "tools/host/HostJob.h"

// The host's command line. A number is plain decimal ("3", "2.5") within its
// range; anything else is refused with a message naming the option.
enum class HostArgs { kRun, kHelp, kRefused };

HostArgs parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& message);

// What --help prints: every option with its meaning.
const char* hostUsage();

// The table kind's option word ("classic", "laizi", "four"), and back; false
// for any other word.
const char* tableKindWord(TableKind kind);
bool readTableKind(const std::string& word, TableKind& kind);

// Limits of the numeric options.
constexpr float kMinSeconds = 0.f;
constexpr float kMaxSeconds = 1000000.f;
// Without --seconds a session may take kDefaultSeconds, or this long a
// round when that is more.
constexpr float kDefaultSeconds = 900.f;
constexpr float kSecondsPerRound = 150.f;
constexpr float kMinWidth = 1.f;
constexpr float kMaxWidth = 10000.f;
constexpr int kMinRounds = 1;
constexpr int kMaxRounds = 5000;
constexpr long kMaxSeed = 2147483647;
