/*
 * Turns the hall's service answers into changes of the player's stored data and into what the hall
 * shows. A typical handler picks its record out of the notification, reads the fields with
 * fallbacks, stores them in shared singletons such as UserData and UserPropData, then redraws
 * through HallScreen, posts an event or opens a dialog. Some handlers build on what others stored:
 * the sign-in offer shows the calendar kept from the daily award answers, and the dress-up check
 * needs the prop list stored first. Prop change notices carry no values used here; they empty the
 * cached props and request the list again.
 */
#include "hall/HallServices.h"

#include <cstdint>
#include <map>
#include <string>

#include "app/state/AdAllowance.h"
#include "app/state/AdKinds.h"
#include "app/ui/AppEvents.h"
#include "app/state/AppGlobals.h"
#include "app/ui/BeansFall.h"
#include "app/ui/DialogLoader.h"
#include "app/state/DialyAwardData.h"
#include "app/state/EquippedDressUp.h"
#include "app/java/JavaCalls.h"
#include "app/state/LocalStore.h"
#include "app/state/OfferPoints.h"
#include "app/state/PropIds.h"
#include "app/state/RedNotes.h"
#include "app/state/ShopData.h"
#include "app/ui/ShopEvents.h"
#include "app/state/TextHelpers.h"
#include "app/state/TimeHelpers.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/HallEvents.h"
#include "hall/HallAnswers.h"
#include "hall/HallScreen.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "net/proto/HallRecords.h"
#include "net/proto/IDataX.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"
#include "table/scenes/ServiceAnswers.h"

namespace {


constexpr int kWeekCardKind = 4;
constexpr int kMonthCardKind = 5;
constexpr int kSignInClaimed = 1;
constexpr int kLastShownRewardFree = 899;  // props 1..899 are not shown


// Offer points and kinds.
constexpr int kPointAdInstead = 709;
constexpr int kPointSignIn = 111;
constexpr int kPointSignIn_1 = 112;
constexpr int kCoinPoolFull = 1000;

// Red notes.
struct NoteDot {
  int index;
  const char* button;
};
// Paths start at the layout root, and the dot itself is a child named "redpoint" under the button.
// The VIP note is not in this table because its dot has a second condition, handled in
// updateRedpoint.
constexpr NoteDot kNoteDots[] = {
    {kRedNoteExchange, "bottomLeftNode/exchangeBtn"},
    {kRedNoteActivity, "bottomLeftNode/activityBtn"},
    {kRedNoteStore, "bottomLeftNode/storeBtn_animation"},
    {kRedNoteNewPlayer, "leftNode/newPlayerBtn_animation"},
};

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }
void post(const char* name, void* object = nullptr) { centre().postNotification(name, object); }
void toast(const char* text) { showToast(text, kHallToastSeconds); }

// A missing field gives the fallback, whatever the failed read did to value. Callers that treat 0
// as success pass -1, so an answer without a result is not taken for a good one.
int readInt(const IDataX& record, unsigned short k, int fallback = 0) {
  int32_t value = fallback;
  return record.GetInt(k, value) ? value : fallback;
}

// "s101" and "s108": the sign-in calendar.
void fillSignIn(IDataX& record, bool withToday) {
  DialyAwardData* data = DialyAwardData::getInstance();
  const int result = readInt(record, record_keys::kResult, -1);
  // The flags hold one digit per day or packet, more than 16 bits carry:
  // both answers read all 32.
  const int flags = readInt(record, record_keys::kSignFlags);
  // Built aside and moved in below, so a new answer replaces the earlier calendar instead of
  // adding to it.
  std::vector<DailyAwardItem> items;
  record_reader::forEachElement(record, record_keys::kList, [&](const IDataX& element) {
    DailyAwardItem item;
    record_reader::readText(element, record_keys::kItemText, item.text);
    item.propId = readInt(element, record_keys::kAwardPropId);
    item.count = readInt(element, record_keys::kCount);
    items.push_back(std::move(item));
  });
  data->signFlags = flags;
  data->awardItems = std::move(items);
  // A missing result was read as -1 and counts as not claimed. The sign-in offer tests this flag
  // before it opens the login layer.
  data->isGetToday = result == kSignInClaimed;
  // Only "s108" sets the day; after "s101" the day from before stays in place.
  if (withToday) data->signDay = readInt(record, record_keys::kCount);
}

}  // namespace

// --- balances, props, tasks and awards ---------------------------------------

void HallServices::onReceivePropData(void* object) {
  IDataX* record = hallAnswerRecord(object, "s73");
  // A failed or resultless answer leaves the cached props and balances as they were.
  if (record == nullptr || readInt(*record, record_keys::kResult, -1) != 0) return;
  UserData* user = UserData::getInstance();
  // The answer is the whole list: a prop it does not name disappears from the cache, and if an id
  // comes twice the later element wins.
  std::map<int, PropItem> props;
  record_reader::forEachElement(*record, record_keys::kPropList, [&](const IDataX& element) {
    PropItem item;
    item.propId = readInt(element, record_keys::kPropId);
    item.value = readInt(element, record_keys::kCount);
    // Tickets and diamonds are also kept in UserData. If the list names neither, their old
    // balances stay, unlike the map entries.
    if (item.propId == kPropTicket) user->tickets = item.value;
    if (item.propId == kPropDiamond) user->diamonds = item.value;
    props[item.propId] = item;
  });
  // Card entries are made from the days held in UserData and overwrite any listed under the same
  // id. With cardKind 4 and cardDays 7, the week card gets the value 7; with 0 days nothing is
  // added.
  if (user->cardDays > 0) {
    if (user->cardKind == kWeekCardKind) props[kPropWeekCard] = PropItem{kPropWeekCard, user->cardDays};
    if (user->cardKind == kMonthCardKind) props[kPropMonthCard] = PropItem{kPropMonthCard, user->cardDays};
  }
  // Stored before the redraw, the event and checkSkinTime, because the last of these looks up
  // ownership in UserPropData.
  UserPropData::getInstance()->props = std::move(props);
  screen_.redrawHeader();
  post(kEventFreshCoinAndTicket);
  checkSkinTime();
}

void HallServices::onReceivePropChangeInfo(void* object) {
  if (!isHallAnswer(object, "ItemInfoNotify")) return;
  // The map stays empty from here until onReceivePropData stores a new list, so code running in
  // between must cope with missing props.
  UserPropData::getInstance()->props.clear();
  SocketSend::instance().getPropList();
}

void HallServices::onReceiveChangeCardHelperInfo(void* object) {
  if (!isHallAnswer(object, "CardNoteInfoNotify")) return;
  UserPropData::getInstance()->props.clear();
  SocketSend::instance().getPropList();
}

void HallServices::onRewardNotify(void* object) {
  IDataX* record = hallAnswerRecord(object, "RewardNotify");
  if (record == nullptr) return;
  MsgGameRewardResp rewards;
  rewards.decode(record);
  for (GameRewardItem& item : rewards.items) {
    // Beans are shown whatever their id; other props need an id above the limit, so 899 is skipped
    // and 900 gets an award node.
    if (item.propId == kPropBeans || item.propId > kLastShownRewardFree) DialogLoader::addAwardNode(item, 0);
  }
}

// The notification's content is ignored; the text is fixed.
void HallServices::onReceiveShowToast(void*) { toast(kNoAdToast); }

void HallServices::onReceiveActivityResp(void*) {
  // Observed so the answer is taken; the hall shows nothing of the activity list.
}

void HallServices::onReceiveVIPCfg(void* object) {
  IDataX* record = hallAnswerRecord(object, "s743");
  if (record == nullptr) return;
  UserData* user = UserData::getInstance();
  record_reader::forEachElement(*record, record_keys::kList, [&](const IDataX& element) {
    const int kind = readInt(element, record_keys::kVipKind);
    const int value = readInt(element, record_keys::kVipValue);
    // Week and month entries set separate rates, and other kinds are passed over. The send-card
    // count is taken from the week entry alone, and the global keeps its value when the field is
    // absent.
    if (kind == kWeekCardKind) {
      user->weekCardRate = value;
      int16_t count = 0;
      if (element.GetShort(record_keys::kSendCardCount, count)) g_sendCardForCount = count;
    } else if (kind == kMonthCardKind) {
      user->monthCardRate = value;
    }
  });
}

// The notice does not change the task dot itself. It has the lists requested again, and
// onReceiveTaskListData redraws the dot from an "s70" answer.
void HallServices::onReceiveTaskDone(void* object) {
  if (!isHallAnswer(object, "TaskDoneNotify")) return;
  askTaskListsAgain();
}

void HallServices::onReceiveTaskListData(void* object) {
  IDataX* record = hallAnswerRecord(object, "s70");
  int collectable = 0;
  // The dot is left alone unless the count succeeds, so an unusable answer does not clear it.
  if (record != nullptr && countTaskList(*record, collectable)) updateTaskRedPoint(collectable);
}

void HallServices::updateTaskRedPoint(int awards) {
  // Negative counts are passed on as 0.
  showTaskRedPoint(eng::ui::findChild(screen_.layoutRoot(), "bottomLeftNode/taskBtn"), awards >= 1 ? awards : 0);
}

void HallServices::onReceiveDailyAwardData(void* object) {
  if (IDataX* record = hallAnswerRecord(object, "s101")) fillSignIn(*record, false);
}

void HallServices::onReceiveDailyAwardData_1(void* object) {
  if (IDataX* record = hallAnswerRecord(object, "s108")) fillSignIn(*record, true);
}

void HallServices::onReceiveBankruptHelp(void* object) {
  IDataX* record = hallAnswerRecord(object, "s95");
  if (record == nullptr) return;
  const int result = readInt(*record, record_keys::kResult, -1);
  if (result == kSubsidyGranted) {
    UserData* user = UserData::getInstance();
    const int64_t old = user->beans;
    // Without a new total the old one stays.
    int64_t total = old;
    // Total starts as the old balance and is compared with it below, so an answer without a total
    // stores the same beans and plays no animation.
    readSubsidyTotal(*record, total);
    const int times = readInt(*record, record_keys::kSubsidyTimes);
    const int beans = readInt(*record, record_keys::kSubsidyBeans);
    const int flag = readInt(*record, record_keys::kSubsidyFlag);
    user->beans = total;
    // The animation uses the granted amount from the record, not the difference. With 500 old
    // beans, a total of 2500 and a grant of 2000, it gets 2000.
    if (total > old) showBeansFallAnim(beans, 0);
    screen_.redrawHeader();
    post(kEventFreshCoinAndTicket);
    DialogLoader::addBankruptSubsidyLayer(times, beans, flag != 0);
    return;
  }
  // Reached by each result other than granted, including the -1 of an answer without one.
  reportSubsidyRefused(result, kHallToastSeconds);
}

// --- offers, payments and rewarded ads ---------------------------------------

void HallServices::onReceiveCoinSale(void* object) {
  IDataX* record = hallAnswerRecord(object, "MultiSpecialBeanNotify");
  if (record == nullptr) return;
  OMsgTeJiaJinDouNotify offer;
  offer.decode(record);
  if (offer.sceneNumber == kPointCoinSaleShop) {
    // The offer lives in this call's stack frame, so an observer must copy whatever it wants to
    // keep.
    post(kEventUpdateShopCoinSale, &offer);
  } else {
    DialogLoader::AddTeJiaJinDou(offer);
  }
}

void HallServices::onExchangeZuanshiResult(void* object) {
  if (IDataX* record = hallAnswerRecord(object, "s107")) reportDiamondPurchase(*record, kHallToastSeconds);
}

void HallServices::onRecommendItemNotify(void* object) {
  IDataX* record = hallAnswerRecord(object, "RecommendGoodsNotify");
  if (record == nullptr) return;
  OMsgRecommendItemNotify* offer = OMsgRecommendItemNotify::create();
  // This reference is paired with a release on both ways out, the ad shortcut and the end of the
  // method. A new early return needs its own release.
  offer->retain();
  offer->decode(record);
  // The ad replaces the offer only when both conditions hold: with subPoint 709, an adAllowances
  // of 1000 takes this branch and 999 goes on to the switch.
  if (offer->subPoint == kPointAdInstead && UserData::getInstance()->adAllowances >= kCoinPoolFull) {
    DialogLoader::addAdNode(kAdRecommend, true);
    offer->release();
    return;
  }
  // Runs before the kind is looked at, so it also happens for kinds that open nothing below.
  xGetNativeAd(kAdRecommendShow);
  const short kind = static_cast<short>(offer->offerKind);
  switch (offer->offerKind) {
    case kPointSignIn:
    case kPointSignIn_1: {
      // The calendar comes from the last daily award answer, not from the offer, and is not opened
      // once today's award is claimed.
      DialyAwardData* data = DialyAwardData::getInstance();
      if (!data->isGetToday) DialogLoader::addLoginLayer(data->awardItems, data->signFlags, data->signDay);
      break;
    }
    // Both first-pay kinds share one layer; kind tells it which of them came.
    case kPointFirstPay:
    case kPointFirstPay_1: DialogLoader::addFirstPayLayer(*offer, kind, true); break;
    case kPointCardCounterPack:
    case kPointSeeBottomCardsPack: DialogLoader::addPropPayLayer(*offer, kind); break;
    case kPointPeak: DialogLoader::addPeakLayer(*offer); break;
    case kPointReturnCoin: DialogLoader::addReturnCoinLayer(*offer); break;
    case kPointDiamondPack: DialogLoader::addLessZuanshiNodeNode_2(*offer, offer->pointId, offer->value599); break;
    // The reference held here ends after the switch, so an observer that keeps the offer must
    // retain it.
    case kPointFestival: post(kEventShowFestivalActivity, offer); break;
    default: break;
  }
  offer->release();
}

void HallServices::onReceiveGetPayTime(void* object) {
  IDataX* record = hallAnswerRecord(object, "s91");
  if (record == nullptr || readInt(*record, record_keys::kResult, -1) != 0) return;
  UserData::getInstance()->payTimes = readInt(*record, record_keys::kPayCount);
  updateFirstChargeBtn();
}

// Switches the sale buttons on whether the player has ever paid. With payTimes 0, the first button
// and its animation show and the second is hidden; from 1 on it is the reverse. The third is
// hidden in both cases.
void HallServices::updateFirstChargeBtn() {
  eng::Node* root = screen_.layoutRoot();
  const bool first = UserData::getInstance()->payTimes == 0;
  for (const char* path : {"leftNode/saleBtn_1", "leftNode/saleBtn_1_animation"}) {
    if (eng::Node* node = eng::ui::findChild(root, path)) node->setVisible(first);
  }
  if (eng::Node* node = eng::ui::findChild(root, "leftNode/saleBtn_2")) node->setVisible(!first);
  if (eng::Node* node = eng::ui::findChild(root, "leftNode/saleBtn_3")) node->setVisible(false);
}

void HallServices::onReceiveOrderInfo(void* object) {
  if (IDataX* record = hallAnswerRecord(object, "s83")) payOrder(*record, kHallToastSeconds);
}

void HallServices::onAdCallBack(void* object) {
  settleWatchedAd(static_cast<int>(sceneMsgDataInt(object)), AdSite::kHall);
}

// --- red notes and dress-up expiry -------------------------------------------

void HallServices::onReceiveRednoteResp(void* object) {
  IDataX* record = hallAnswerRecord(object, "s741");
  if (record == nullptr) return;
  std::vector<RedNote>& notes = UserData::getInstance()->redNotes;
  record_reader::forEachElement(*record, record_keys::kList, [&](const IDataX& element) {
    const int kind = readInt(element, record_keys::kNoteKind);
    // Kinds count from 1 and slots from 0, so kind 1 fills slot 0, and with six slots kind 7 is
    // dropped. The return leaves only this element; the rest are still read.
    if (kind < 1 || static_cast<size_t>(kind) > notes.size()) return;
    const int index = kind - 1;
    RedNote& note = notes[static_cast<size_t>(index)];
    note.shown = 1;
    note.value = readInt(element, record_keys::kNoteValue);
    const int validity = readInt(element, record_keys::kGifts);
    // Whole seconds, the unit in which the validity is added and the deadline stored.
    const auto now = static_cast<int32_t>(GetCurrTime_Ms() / 1000);
    const std::string expireKey = format("rednote_expire_time_%d", index);
    const std::string clickedKey = redNoteClickedKey(index);
    // A deadline never stored reads as 0, so a first note opens a period and counts as not
    // clicked. At 1000 with a validity of 600 the stored deadline is 1600: an answer at 1600 still
    // keeps the click, one at 1601 starts a new period and clears it.
    if (getDataFromLocal(expireKey, 0) < now) {
      // A period past the stored range holds for good.
      const int64_t until = static_cast<int64_t>(now) + validity;
      setDataToLocal(expireKey, until > INT32_MAX ? INT32_MAX : static_cast<int>(until));
      setDataToLocal(clickedKey, 0);
      note.clicked = 0;
    } else {
      note.clicked = getDataFromLocal(clickedKey, 0);
    }
  });
  // The dots are redrawn once, after the whole list is stored; the argument is not used.
  updateRedpoint(nullptr);
}

void HallServices::updateRedpoint(void*) {
  eng::Node* root = screen_.layoutRoot();
  if (root == nullptr) return;
  UserData* user = UserData::getInstance();
  // Only switches the task dot off. A positive count is left to updateTaskRedPoint, which sets it
  // from the task list answer.
  if (user->dailyTaskRewards + user->systemTaskRewards < 1) {
    showTaskRedPoint(eng::ui::findChild(root, "bottomLeftNode/taskBtn"), 0);
  }
  for (const NoteDot& dot : kNoteDots) {
    if (eng::Node* point = eng::ui::findChild(eng::ui::findChild(root, dot.button), "redpoint")) {
      point->setVisible(redNoteDotShown(dot.index));
    }
  }
  eng::Node* vip = eng::ui::findChild(root, "topLeftNode/vipBtn");
  if (vip == nullptr) return;
  // This flag lights both the dot and the tip, while the VIP red note lights the dot alone. At
  // level 3 with vipRedPoint 0 both show; with vipRedPoint 1 the tip goes and the dot depends on
  // the note.
  const bool vipFlag = g_vipLevel > 0 && user->vipRedPoint == 0;
  if (eng::Node* point = eng::ui::findChild(vip, "redpoint")) {
    point->setVisible(vipFlag || redNoteDotShown(kRedNoteVip));
  }
  if (eng::Node* tip = eng::ui::findChild(vip, "vipTip")) tip->setVisible(vipFlag);
}

void HallServices::checkSkinTime() {
  // All stored choices are loaded into the live slots first, through the pointers in the table, so
  // the check below judges what the player saved.
  for (const EquippedDressUp& dress : equippedDressUps()) *dress.equipped = getDataFromLocal(dress.key, dress.fallback);
  const UserPropData* owned = UserPropData::getInstance();
  for (const EquippedDressUp& dress : equippedDressUps()) {
    // A value of 0 means the item is no longer owned, so the prop list must be current before this
    // runs.
    if (owned->getValue(*dress.equipped) != 0) continue;
    *dress.equipped = dress.fallback;
    // The fallback is saved as well as set; otherwise the next load would bring the expired item
    // back.
    setDataToLocal(dress.key, dress.fallback);
  }
  // Redrawn even when nothing expired, since the load above may have changed the equipped items.
  screen_.redrawHead();
}

void HallServices::onReceiveGoodsData(void* object) {
  if (IDataX* record = hallAnswerRecord(object, "s744")) ShopData::getInstance()->readGoodsAnswer(*record);
}
