#pragma once

// Record keys the hall reads from its server answers.
namespace hall_keys {
constexpr unsigned short kResult = static_cast<unsigned short>(-198);
constexpr unsigned short kList = static_cast<unsigned short>(-199);
constexpr short kJsonText = -199;
constexpr unsigned short kRoomId = static_cast<unsigned short>(-298);
constexpr unsigned short kBeans = static_cast<unsigned short>(-373);
constexpr unsigned short kSuggestRoom = static_cast<unsigned short>(-372);
constexpr unsigned short kWins = static_cast<unsigned short>(-394);
constexpr unsigned short kLosses = static_cast<unsigned short>(-393);
constexpr unsigned short kCoinKind = static_cast<unsigned short>(-519);
constexpr unsigned short kLocation = static_cast<unsigned short>(-1980);
constexpr unsigned short kListValue = static_cast<unsigned short>(-381);
}  // namespace hall_keys
