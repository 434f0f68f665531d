/*
 * Decodes the server's offer and subsidy records and opens the matching dialogs. A game-over offer
 * and the game-over panel may come in either order: the first to arrive leaves a flag, and the
 * second shows the offer and clears both flags. The last recommended record is kept under its own
 * reference so that it can be shown later. A granted subsidy updates the balances before anything
 * that reads them runs.
 */
#include "table/scenes/TableOffers.h"

#include "app/state/AppGlobals.h"
#include "app/state/OfferPoints.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/ui/BeansFall.h"
#include "app/ui/DialogLoader.h"
#include "engine/core/NotificationCenter.h"
#include "net/proto/HallRecords.h"
#include "net/proto/RecordKeys.h"
#include "table/scenes/ServiceAnswers.h"
#include "table/scenes/TableBalances.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableValues.h"
#include "table/views/ViewManager.h"

namespace {

// The first-charge offer of the game-over panel.
constexpr int kPointGameOverFirstPay = 2225;

}  // namespace

// The retain keeps the empty record past the autorelease pool, so recommend_ is never null and can
// be dereferenced without a test.
TableOffers::TableOffers(TableBalances& balances) : balances_(balances) {
  recommend_ = OMsgRecommendItemNotify::create();
  recommend_->retain();
}

TableOffers::~TableOffers() { recommend_->release(); }

void TableOffers::onCoinSale(IDataX& record) {
  OMsgTeJiaJinDouNotify offer;
  offer.decode(&record);
  DialogLoader::AddTeJiaJinDou(offer);
  noticeUp_ = true;
}

void TableOffers::onRecommend(IDataX& record) {
  OMsgRecommendItemNotify* offer = OMsgRecommendItemNotify::create();
  offer->decode(&record);
  offer->retain();
  // The kept record is replaced for every kind, also for those shown at once or not at all.
  recommend_->release();
  recommend_ = offer;
  const short kind = static_cast<short>(offer->offerKind);
  switch (offer->offerKind) {
    case kPointFirstPay:
    case kPointFirstPay_1: DialogLoader::addFirstPayLayer(*offer, kind, false); break;
    case kPointCardCounterPack:
    case kPointSeeBottomCardsPack: DialogLoader::addPropPayLayer(*offer, kind); break;
    case kPointReturnCoin:
    case kPointGameOverFirstPay:
      if (gameOverShown_) {
        showGameoverGoods();
        // The panel is used up by one offer: another one in the same round waits for the next
        // onGameOverShown.
        gameOverShown_ = false;
        offerPending_ = false;
      } else {
        offerPending_ = true;
      }
      // Set for a waiting offer too, not only for one on screen.
      noticeUp_ = true;
      break;
    case kPointDiamondPack: DialogLoader::addLessZuanshiNodeNode_2(*offer, offer->pointId, offer->value599); break;
    default: break;
  }
}

void TableOffers::showGameoverGoods() {
  OMsgRecommendItemNotify& offer = *recommend_;
  if (offer.offerKind == kPointReturnCoin) {
    DialogLoader::addReturnCoinLayer(offer);
  } else if (offer.offerKind == kPointGameOverFirstPay) {
    DialogLoader::addFirstPayLayer(offer, kPointGameOverFirstPay, false);
  }
}

// Without a waiting offer, gameOverShown_ stays set, so that onRecommend can show a late one
// directly.
bool TableOffers::onGameOverShown() {
  gameOverShown_ = true;
  if (!offerPending_) return false;
  showGameoverGoods();
  offerPending_ = false;
  gameOverShown_ = false;
  return true;
}

void TableOffers::onBankruptHelp(IDataX& record) {
  int32_t result = -1;
  record.GetInt(record_keys::kResult, result);
  if (result != kSubsidyGranted) {
    reportSubsidyRefused(result, kTableToastSeconds);
    return;
  }
  UserData* user = UserData::getInstance();
  const int64_t old = user->beans;
  // Without a new total the old one stays.
  int64_t total = old;
  readSubsidyTotal(record, total);
  int32_t times = 0;
  int32_t beans = 0;
  int32_t flag = 0;
  record.GetInt(record_keys::kSubsidyTimes, times);
  record.GetInt(record_keys::kSubsidyBeans, beans);
  record.GetInt(record_keys::kSubsidyFlag, flag);
  // Stored before the notification and the room suggestion below, which would otherwise work with
  // the old total.
  user->beans = total;
  balances_.setSelfBean(total);
  // The animation depends on the total having risen, but its amount is the record's beans, not the
  // difference.
  if (total > old) showBeansFallAnim(beans, 0);
  eng::NotificationCenter::getInstance().postNotification(table_events::kUpdateGameoverBean);
  RoomData* rooms = RoomData::getInstance();
  const int rule = rooms->getRoomRuleByRoomId(user->roomId);
  const int room = rooms->getSuggestRoomByBeanAndLocation(beansForRooms(user->beans), static_cast<short>(rule));
  // Without bound views the panel is skipped, yet the balance is already updated.
  if (views_ != nullptr) views_->showBankruptSubsidyLayer(times, beans, room, flag > 0);
  noticeUp_ = true;
}
