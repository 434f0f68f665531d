/*
 * Carries the server's answers about beans, tickets and props into UserData, UserPropData and
 * GamePropData, and from there to the labels and views given to bind. Bean totals pass through
 * setSelfBean, which redraws the tickets along with them. The player's prop list is replaced as a
 * whole and then announced by a notification. The card counter's display and button decide from
 * these same stores, so what they do depends on the answers received so far.
 */
#include "table/scenes/TableBalances.h"

#include <map>
#include <utility>

#include "app/state/AdAllowance.h"
#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/state/GamePropData.h"
#include "app/state/OfferPoints.h"
#include "app/state/PropIds.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/BeansFall.h"
#include "app/ui/DialogLoader.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"
#include "net/proto/TableRecords.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableValues.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"

namespace {

constexpr const char* kUnitGlyphs = ":;";
constexpr int kWeekCardKind = 4;
constexpr int kMonthCardKind = 5;

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

// Reads the stored prop list, which onUserInfo and onPropsChanged empty until the next list
// arrives.
bool ownsCardCounter() { return UserPropData::getInstance()->getValue(kPropCardCounter) > 0; }

}  // namespace

// The store and the own seat take the full amount; only the label goes through shownBeans first.
void TableBalances::setSelfBean(int64_t beans) {
  UserData::getInstance()->beans = beans;
  if (views_.beans != nullptr) views_.beans->setString(getNoPointNumberForAtHall(shownBeans(beans), kUnitGlyphs));
  if (views_.players != nullptr) views_.players->updateSelfBean(beans);
  updateTicketNum();
}

void TableBalances::updateTicketNum() {
  if (views_.tickets != nullptr) {
    views_.tickets->setString(getNoPointNumberForAtHall(UserData::getInstance()->tickets, kUnitGlyphs));
  }
  if (views_.views != nullptr) views_.views->updatePropNum();
}

void TableBalances::onGameInfo(IDataX& record) {
  if (record_reader::hasValue(record, static_cast<unsigned short>(record_keys::kPropsChanged))) {
    SocketSend::instance().getPropList();
  }
  OMsgGameInfoNotify info;
  // -1 marks a number the answer did not bring, and the stored one is then kept. It has to be set
  // before decode.
  info.beans = -1;
  info.wins = -1;
  info.losses = -1;
  info.decode(&record);
  UserData* user = UserData::getInstance();
  if (info.wins != -1) user->winCount = info.wins;
  if (info.losses != -1) user->loseCount = info.losses;
  if (info.beans != -1) {
    // The old total is read before it is overwritten, because the animation shows the gain alone:
    // from 500 to 800 it gets 300, while a loss or an equal total starts none. The difference is
    // 64 bits wide and is clamped to the int the animation takes.
    const int64_t old = user->beans;
    user->beans = info.beans;
    if (info.beans > old) showBeansFallAnim(clampToInt(info.beans - old), 0);
  }
  // Runs even when no beans came, redrawing the labels from the stored total.
  setSelfBean(user->beans);
  centre().postNotification(table_events::kUpdateGameoverBean);
}

void TableBalances::onUserInfo(IDataX& record) {
  if (views_.players == nullptr) return;
  OMsgGetUserInfoResp info;
  if (!info.decode(&record)) return;
  // A reference into the seat's data: the VIP level written below must be in place before
  // updateData(0) refreshes that seat.
  UserInfo& self = views_.players->getUserInfo(0);
  if (info.userId != self.userId) return;
  UserPropData::getInstance()->props.clear();
  SocketSend::instance().getPropList();
  int16_t vip = 0;
  if (record.GetShort(record_keys::kVipLevel, vip)) {
    g_vipLevel = vip;
    self.vipLevel = vip;
  }
  views_.players->updateData(0);
  setSelfBean(info.beans);
  UserData* user = UserData::getInstance();
  user->winCount = info.wins;
  user->loseCount = info.losses;
}

void TableBalances::onPropsChanged() {
  UserPropData::getInstance()->props.clear();
  SocketSend::instance().getPropList();
}

void TableBalances::onGameProps(IDataX& record) {
  OMsgGetGamePropResp props;
  props.decode(&record);
  if (!props.ok) return;
  GamePropData::getInstance()->updateGameProps(props.props);
  updateTicketNum();
}

void TableBalances::onPropList(IDataX& record) {
  // An answer without a result keeps the -1 and counts as failed, which leaves the old list
  // untouched.
  int32_t result = -1;
  if (!record.GetInt(record_keys::kResult, result) || result != 0) return;
  UserData* user = UserData::getInstance();
  std::map<int, PropItem> props;
  record_reader::forEachElement(record, record_keys::kPropList, [&](const IDataX& element) {
    PropItem item;
    element.GetInt(record_keys::kPropId, item.propId);
    element.GetInt(record_keys::kCount, item.value);
    // If an id comes twice, the later element wins.
    props[item.propId] = item;
    if (item.propId == kPropTicket) user->tickets = item.value;
  });
  // The week or month card is kept in UserData, not taken from the list, so it is added here with
  // its remaining days as the count: kind 4 with 12 days becomes {kPropWeekCard, 12}. It replaces
  // an element of the same id.
  if (user->cardDays > 0) {
    const int card = user->cardKind == kWeekCardKind    ? kPropWeekCard
                     : user->cardKind == kMonthCardKind ? kPropMonthCard
                                                        : 0;
    props[card] = PropItem{card, user->cardDays};
  }
  // The new list is stored before the event goes out, so a listener that reads it finds the new
  // props.
  UserPropData::getInstance()->props = std::move(props);
  centre().postNotification(table_events::kUpdatePropNum);
}

void TableBalances::checkShowCardCalc() {
  if (views_.views == nullptr) return;
  views_.views->showCardHelpNode(ownsCardCounter() || UserData::getInstance()->cardCounterGames > 0);
}

void TableBalances::onCardCounterButton() {
  UserData* user = UserData::getInstance();
  if (ownsCardCounter() || user->cardCounterGames >= 1) {
    if (views_.views != nullptr) views_.views->showCardHelpNode(!views_.views->isCardHelpShowing());
    return;
  }
  // Without the prop or a free game the player gets an offer: an ad while the card counter pool
  // has views left, and a goods recommendation once it has none.
  if (adPoolViews(0, user->adAllowances2, AdPool::kCardCounter) == 0) {
    SocketSend::instance().getGoodsRecommend(kPointCardCounter, 0);
  } else {
    DialogLoader::addAdNode(kAdCardCounterAtTable, true);
  }
}
