/*
 * Builds, groups and sends the store's exchange offers. Grouping works on neighbours: records with
 * one prop id form a group while they stand next to each other, so a list is filtered in its own
 * order first and then cut into runs. The chosen group travels between the pages in
 * g_exchangePropListData, and startItemExchange is the last step, turning one record into an
 * advertisement request, a notice or a server request.
 */
#include "app/state/AdKinds.h"
#include "exchange/ExchangeItem.h"

#include "exchange/CountSheets.h"

#include "app/frame/MusicController.h"
#include "app/java/JavaCalls.h"
#include "app/state/AdAllowance.h"
#include "app/state/AppGlobals.h"
#include "app/state/PropIds.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "engine/core/ResetHooks.h"
#include "net/SocketSend.h"
#include "screens/ShopBuying.h"

std::vector<ExchangeItemData> g_exchangePropListData;
std::vector<ExchangeItemData> g_exchangePropListDataForSkin;

namespace {
const eng::ResetHook kExchangeListsReset("exchange.propLists", [] {
  g_exchangePropListData.clear();
  g_exchangePropListDataForSkin.clear();
});
}  // namespace

namespace {
constexpr int kHallLocation = 1;
}  // namespace

bool adCardCounterAllowed(int allowances2) { return adPoolViews(0, allowances2, AdPool::kCardCounter) > 0; }

bool adSeeBottomCardsAllowed(int allowances2) { return adPoolViews(0, allowances2, AdPool::kSeeBottomCards) > 0; }

// Both records cost 0 tickets; that zero is what startItemExchange tests, beside the id, to tell
// them from server offers.
std::vector<ExchangeItemData> adExchangeItems() {
  const UserData* user = UserData::getInstance();
  std::vector<ExchangeItemData> items;
  if (adCardCounterAllowed(user->adAllowances2)) {
    items.push_back({kExchangeIdAdCardCounter, kPropCardCounter, user->adCardCounterDays, kPropTicket, 0});
  }
  if (adSeeBottomCardsAllowed(user->adAllowances2)) {
    items.push_back({kExchangeIdAdSeeBottomCards, kPropSeeBottomCards, user->adSeeCardsCount, kPropTicket, 0});
  }
  return items;
}

std::vector<ExchangeItemData> firstItemGroup(const std::vector<ExchangeItemData>& list) {
  std::vector<ExchangeItemData> group;
  for (const ExchangeItemData& item : list) {
    // Stops at the first other id: for prop ids 5, 5, 7, 5 the group is the first two, and the
    // last 5 is left out.
    if (!group.empty() && item.propId != group.front().propId) break;
    group.push_back(item);
  }
  return group;
}

std::vector<int> itemGroupSizes(const std::vector<ExchangeItemData>& list) {
  std::vector<int> sizes;
  for (size_t i = 0; i < list.size(); ++i) {
    // Each change of id opens a run, so 5, 5, 7, 5 gives 2, 1, 1. The i == 0 test also keeps
    // list[i - 1] and sizes.back() valid.
    if (i == 0 || list[i].propId != list[i - 1].propId) {
      sizes.push_back(1);
    } else {
      ++sizes.back();
    }
  }
  return sizes;
}

std::vector<ExchangeItemData> itemGroupAt(const std::vector<ExchangeItemData>& list, const std::vector<int>& sizes,
                                          int g) {
  if (g < 0 || static_cast<size_t>(g) >= sizes.size()) return {};
  size_t first = 0;
  // The sizes before g add up to its first position: with sizes 2, 1, 1, group 2 starts at 3 and
  // ends before 4.
  for (int k = 0; k < g; ++k) first += static_cast<size_t>(sizes[static_cast<size_t>(k)]);
  const size_t last = first + static_cast<size_t>(sizes[static_cast<size_t>(g)]);
  if (last > list.size()) return {};
  return std::vector<ExchangeItemData>(list.begin() + static_cast<std::ptrdiff_t>(first),
                                       list.begin() + static_cast<std::ptrdiff_t>(last));
}

int firstItemOfProp(const std::vector<ExchangeItemData>& list, int propId) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].propId == propId) return static_cast<int>(i);
  }
  return -1;
}

void startItemExchange(const ExchangeItemData& item, bool withAds) {
  MusicController::getInstance()->playButtonClickEffect();
  const UserData* user = UserData::getInstance();
  const bool adItem =
      item.cost == 0 && (item.exchangeId == kExchangeIdAdCardCounter || item.exchangeId == kExchangeIdAdSeeBottomCards);
  if (withAds && adItem) {
    const bool atHall = g_isAtHall == kHallLocation;
    if (item.exchangeId == kExchangeIdAdCardCounter) {
      if (adCardCounterAllowed(user->adAllowances2)) xGetNativeAd(atHall ? kAdCardCounter : kAdCardCounterAtTable);
    } else if (adSeeBottomCardsAllowed(user->adAllowances2)) {
      xGetNativeAd(atHall ? kAdSeeBottomCards : kAdSeeBottomCardsAtTable);
    }
    // With withAds set, an advertisement item ends here even when its allowance is used up, so it
    // does not reach the server request below.
    return;
  }
  if (item.costPropId == kPropTicket && user->tickets < item.cost) {
    DialogLoader::addExchangeFailNode(kPropTicket);
    return;
  }
  if (item.costPropId == kPropBeans && user->beans < item.cost) {
    DialogLoader::addExchangeFailNode(kPropBeans);
    return;
  }
  // The balance is checked before ownership, so a player short of beans gets the notice even for
  // an owned item.
  if (refuseOwned(item.propId)) return;
  SocketSend::instance().doExchange(item.exchangeId, "", "", "", "");
}

bool isListedProp(int propId) {
  switch (propId) {
    case kPropWeekCard:
    case kPropMonthCard:
    case kPropCardCounter:
    case kPropSeeBottomCards:
    case kPropBonusCard: return true;
    default: return propId >= kPropInteractiveFirst && propId <= kLastListedInteractive;
  }
}
