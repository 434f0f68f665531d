#pragma once
#include <vector>

// One exchange offer of the store: what is received for what is paid.
struct ExchangeItemData {
  int exchangeId = 0;  // sent back in "c87"
  int propId = 0;      // received: 0 beans, props, dress-up items
  int propCount = 0;   // amount, or days for dress-up items and the card counter
  int costPropId = 0;  // paid: 0 beans, 1014 tickets
  int cost = 0;        // 0 for the advertisement items
};

inline bool operator==(const ExchangeItemData& a, const ExchangeItemData& b) {
  return a.exchangeId == b.exchangeId && a.propId == b.propId && a.propCount == b.propCount &&
         a.costPropId == b.costPropId && a.cost == b.cost;
}

// The two advertisement items the client puts in front of the server's list.
constexpr int kExchangeIdAdCardCounter = 1002;
constexpr int kExchangeIdAdSeeBottomCards = 1003;

// Whether UserData::adAllowances2 lets each advertisement item be watched.
bool adCardCounterAllowed(int allowances2);
bool adSeeBottomCardsAllowed(int allowances2);
// The advertisement items present for the allowances, 1002 before 1003.
std::vector<ExchangeItemData> adExchangeItems();

// The item group selected on the skin pages, and the theme items of the last
// exchange list. Both outlive the store.
extern std::vector<ExchangeItemData> g_exchangePropListData;
extern std::vector<ExchangeItemData> g_exchangePropListDataForSkin;

// The first item group of a list: its first record and the ones after it
// with the same prop id.
std::vector<ExchangeItemData> firstItemGroup(const std::vector<ExchangeItemData>& list);
// The lengths of the list's runs of one prop id, in order.
std::vector<int> itemGroupSizes(const std::vector<ExchangeItemData>& list);
// A copy of group g of a list grouped by sizes; empty for a group that is
// not there.
std::vector<ExchangeItemData> itemGroupAt(const std::vector<ExchangeItemData>& list, const std::vector<int>& sizes,
                                          int g);
// The first position of a prop id in a list; -1 when it is not there.
int firstItemOfProp(const std::vector<ExchangeItemData>& list, int propId);

// The exchange request of every exchange button of the store: an
// advertisement item asks for its advertisement; else too low a balance
// opens the exchange notice, an owned dress-up item shows a toast, and
// anything else sends "c87". withAds false skips the advertisement step.
void startItemExchange(const ExchangeItemData& item, bool withAds = true);
