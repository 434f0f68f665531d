#pragma once

// A record key as the records store it: keys are negative 16-bit numbers,
// kept unsigned.
constexpr unsigned short recordKey(int key) { return static_cast<unsigned short>(key); }

// Every key the client writes or reads, one name each. A key's meaning is
// fixed per command; a key that holds different things in different
// commands has the name of its most general use, and its other uses are
// listed beside it.
namespace record_keys {

// --- shared by most commands -----------------------------------------------
// The result code of most answers; an offer's kind, a sale's scene number.
constexpr unsigned short kResult = recordKey(-198);
// The element array of a list answer; the hall's JSON text; the task
// list request's first number.
constexpr unsigned short kList = recordKey(-199);
constexpr unsigned short kGameId = recordKey(-299);
constexpr unsigned short kRoomId = recordKey(-298);
constexpr unsigned short kTableId = recordKey(-297);
constexpr unsigned short kChairId = recordKey(-296);
constexpr unsigned short kUserId = recordKey(-399);
// A number whose meaning the command gives: the action number of a game
// action, a day, a VIP level or points, a gift's count, a pack's limit.
constexpr unsigned short kIndex = recordKey(-589);
// A kind whose meaning the command gives: a request's kind, the network
// provider, a task category, a pay type or prop id in a list element.
constexpr unsigned short kType = recordKey(-599);
// A count or value: an owned prop's count, a sign-in day's amount, a title's
// number, a coin kind.
constexpr unsigned short kCount = recordKey(-519);
// A second number whose meaning the command gives: the room of a goods
// recommendation, an offer's value, VIP extra beans, a VIP badge flag.
constexpr unsigned short kAuxValue = recordKey(-194);
// An amount: an ad award's amount, an old price, a title's number, the bet
// values of a room, the new beans of an offer, the subsidy's 32-bit new total.
constexpr unsigned short kAmount = recordKey(-392);
constexpr unsigned short kStatus = recordKey(-595);

// --- players ---------------------------------------------------------------
constexpr unsigned short kNickname = recordKey(-398);
constexpr unsigned short kSex = recordKey(-387);
constexpr unsigned short kHeadIndex = recordKey(-535);
// A bean total: a player's, an offer's, the subsidy's new total.
constexpr unsigned short kBeans = recordKey(-373);
constexpr unsigned short kVipLevel = recordKey(-379);
constexpr unsigned short kWins = recordKey(-394);
constexpr unsigned short kLosses = recordKey(-393);
// Tickets won in a hand; an exchange item's ticket price.
constexpr unsigned short kTickets = recordKey(-695);
// The marks of a player at the end of a hand; an offer's float.
constexpr unsigned short kMarks = recordKey(-698);
// A name: a room's, a table message's text.
constexpr unsigned short kName = recordKey(-442);

// --- tables ----------------------------------------------------------------
constexpr unsigned short kActionData = recordKey(-499);
constexpr unsigned short kActionMode = recordKey(-170);
// The players of a table snapshot and of a hand's end.
constexpr unsigned short kPlayers = recordKey(-390);
constexpr unsigned short kEndPlayers = recordKey(-389);
constexpr unsigned short kBeanChange = recordKey(-391);
constexpr unsigned short kChatId = recordKey(-382);
constexpr unsigned short kChatText = recordKey(-380);
constexpr unsigned short kAnimationId = recordKey(-517);
constexpr unsigned short kFromUserId = recordKey(-541);
constexpr unsigned short kToUserId = recordKey(-518);
constexpr unsigned short kPropsChanged = recordKey(-903);
// Guess-the-bottom-cards configuration: the value pairs and the rooms with
// their bets.
constexpr unsigned short kConfigPairs = recordKey(-454);
constexpr unsigned short kPairKey = recordKey(-451);
constexpr unsigned short kPairValue = recordKey(-452);
constexpr unsigned short kBetRooms = recordKey(-453);
constexpr unsigned short kBetValues = recordKey(-450);

// --- rooms -----------------------------------------------------------------
// A room-list location; a room's rule.
constexpr unsigned short kLocation = recordKey(-1980);
// The room a quick start asks for (-1 any).
constexpr unsigned short kQuickStartRoom = recordKey(-1897);
// The integer a room-list answer carries with its list.
constexpr unsigned short kListValue = recordKey(-381);
constexpr unsigned short kSuggestRoom = recordKey(-372);
constexpr unsigned short kBaseScore = recordKey(-1991);
constexpr unsigned short kPeopleCount = recordKey(-1996);
constexpr unsigned short kRoomText = recordKey(-1999);
constexpr unsigned short kMinBeans = recordKey(-1998);
constexpr unsigned short kMaxBeans = recordKey(-1997);
constexpr unsigned short kQuickStartLow = recordKey(-1990);
constexpr unsigned short kQuickStartHigh = recordKey(-1989);
constexpr unsigned short kRoomLevel = recordKey(-1978);

// --- goods, props and payment ----------------------------------------------
// The goods of a purchase and of its payment order ("c83", "s83", "c107").
constexpr unsigned short kGoodsId = recordKey(-408);
// A goods' prop; the prop of a diamond order.
constexpr unsigned short kGoodsPropId = recordKey(-449);
constexpr unsigned short kGoodsName = recordKey(-403);
constexpr unsigned short kGoodsType = recordKey(-447);
constexpr unsigned short kGoodsStatus = recordKey(-1983);
// The count of a purchase or an order.
constexpr unsigned short kBuyCount = recordKey(-439);
// A goods' or a pack's bonus amount.
constexpr unsigned short kBonusAmount = recordKey(-445);
constexpr unsigned short kMoneyPrice = recordKey(-444);
constexpr unsigned short kDiamondPrice = recordKey(-443);
// A price: a prop's in beans, a pack's sale price.
constexpr unsigned short kPrice = recordKey(-677);
constexpr unsigned short kPropId = recordKey(-590);
// Owned props ("s73").
constexpr unsigned short kPropList = recordKey(-532);
// The prop an award, a pack's bonus or an exchange item gives.
constexpr unsigned short kAwardPropId = recordKey(-1896);
constexpr unsigned short kPayType = recordKey(-432);
constexpr unsigned short kPayParam = recordKey(-433);
constexpr unsigned short kPayRule = recordKey(-202);
constexpr unsigned short kPayMode = recordKey(-190);
constexpr unsigned short kPayCount = recordKey(-410);
constexpr unsigned short kOrderId = recordKey(-690);
// The 64-bit number and the third text of a payment order.
constexpr unsigned short kOrderNumber = recordKey(-540);
constexpr unsigned short kOrderText = recordKey(-660);
// The room id an order is made in.
constexpr unsigned short kOrderRoomId = recordKey(-293);
constexpr unsigned short kNetworkType = recordKey(-173);
// The buy point of an order or a recommendation, and its sub point; the
// sub point is also a sale's kind.
constexpr unsigned short kPoint = recordKey(-661);
constexpr unsigned short kSubPoint = recordKey(-659);
constexpr unsigned short kSaleId = recordKey(-790);
// Gifts of an offer; the validity of a hall note.
constexpr unsigned short kGifts = recordKey(-405);

// --- tasks, awards and notes -----------------------------------------------
// Task lists ("s70").
constexpr unsigned short kTasks = recordKey(-591);
constexpr unsigned short kTaskId = recordKey(-598);
constexpr unsigned short kTaskAction = recordKey(-587);
constexpr unsigned short kProgress = recordKey(-596);
constexpr unsigned short kTarget = recordKey(-597);
// A title: a task's, a payment order's first text, an exchange's first text.
constexpr unsigned short kTitle = recordKey(-594);
// A description: a task's, a payment order's second text.
constexpr unsigned short kDescription = recordKey(-593);
constexpr unsigned short kAwardText = recordKey(-592);
// The text of an award item.
constexpr unsigned short kItemText = recordKey(-697);
constexpr unsigned short kRewardCount = recordKey(-689);
constexpr unsigned short kSignFlags = recordKey(-376);
constexpr unsigned short kLevelAward = recordKey(-545);
constexpr unsigned short kVipKind = recordKey(-639);
constexpr unsigned short kVipValue = recordKey(-406);
constexpr unsigned short kSendCardCount = recordKey(-633);
constexpr unsigned short kNoteKind = recordKey(-201);
constexpr unsigned short kNoteValue = recordKey(-200);
// The bankrupt subsidy ("s95") and its offers.
constexpr unsigned short kSubsidyFlag = recordKey(-371);
constexpr unsigned short kSubsidyLimit = recordKey(-383);
constexpr unsigned short kSubsidyTimes = recordKey(-384);
constexpr unsigned short kSubsidyBeans = recordKey(-385);
// The exchange item, and the second to fourth texts of an exchange (the
// first is kTitle).
constexpr unsigned short kItemId = recordKey(-2001);
constexpr unsigned short kExchangeText2 = recordKey(-895);
constexpr unsigned short kExchangeText3 = recordKey(-897);
constexpr unsigned short kExchangeText4 = recordKey(-896);

// --- the device and the session ("m74", "c70") ----------------------------
constexpr unsigned short kChannel = recordKey(-429);
constexpr unsigned short kVersion = recordKey(-193);
constexpr unsigned short kMac = recordKey(-189);
constexpr unsigned short kImei = recordKey(-188);
constexpr unsigned short kSimInfo = recordKey(-187);
constexpr unsigned short kImsi = recordKey(-186);
constexpr unsigned short kAccountToken = recordKey(-184);

}  // namespace record_keys
