#pragma once

// A record key as the records store it: keys are negative 16-bit numbers,
// kept unsigned.
constexpr unsigned short recordKey(int key) { return static_cast<unsigned short>(key); }

// Keys that answers of several kinds share or that several screens read.
namespace record_keys {
// The result code of most answers, and the element array of a list answer.
constexpr unsigned short kResult = recordKey(-198);
constexpr unsigned short kList = recordKey(-199);
constexpr unsigned short kRoomId = recordKey(-298);
// The goods of a purchase and of its payment order ("c83", "s83", "c107").
constexpr unsigned short kGoodsId = recordKey(-408);
// The action number of a table's game action.
constexpr unsigned short kActionNumber = recordKey(-589);
// The value of an element: an owned prop's count, a sign-in day's amount.
constexpr unsigned short kValue = recordKey(-519);
// Owned props ("s73").
constexpr unsigned short kPropList = recordKey(-532);
constexpr unsigned short kPropId = recordKey(-590);
// Task lists ("s70").
constexpr unsigned short kTasks = recordKey(-591);
constexpr unsigned short kTaskStatus = recordKey(-595);
constexpr unsigned short kTaskCategory = recordKey(-599);
// The bankrupt subsidy ("s95").
constexpr unsigned short kSubsidyFlag = recordKey(-371);
constexpr unsigned short kSubsidyTimes = recordKey(-384);
constexpr unsigned short kSubsidyBeans = recordKey(-385);
// Its new bean total: 64 bits under one key, or 32 under the other.
constexpr unsigned short kSubsidyTotal = recordKey(-373);
constexpr unsigned short kSubsidyTotalNarrow = recordKey(-392);
}  // namespace record_keys
