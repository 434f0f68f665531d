#pragma once
#include "net/proto/RecordKeys.h"

// Record keys only the hall reads from its server answers (the shared ones
// are in record_keys).
namespace hall_keys {
constexpr short kJsonText = -199;
constexpr unsigned short kBeans = recordKey(-373);
constexpr unsigned short kSuggestRoom = recordKey(-372);
constexpr unsigned short kWins = recordKey(-394);
constexpr unsigned short kLosses = recordKey(-393);
constexpr unsigned short kCoinKind = recordKey(-519);
constexpr unsigned short kLocation = recordKey(-1980);
constexpr unsigned short kListValue = recordKey(-381);
}  // namespace hall_keys
