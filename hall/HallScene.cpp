/*
 * Builds the hall screen and keeps it current. init loads the layout, opens the connection and
 * queues the start-up requests; onEnter adds the event handlers, refreshes the header and starts
 * the heartbeat. Server answers and local events arrive through the notification centre, where two
 * parallel tables tie a name to its method. onExit takes away the handlers of onEnter, while the
 * two observers added in init stay until the destructor. Touches are told apart by widget tag and
 * lead to a dialog, a server request or a room list.
 */
#include "hall/HallScene.h"

#include <cstdint>
#include <string>

#include "app/state/AppGlobals.h"
#include "app/ui/BeansFall.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/ui/HeadPicture.h"
#include "app/java/JavaCalls.h"
#include "app/state/LocalStore.h"
#include "app/frame/MusicController.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/RedNotes.h"
#include "app/state/RoomData.h"
#include "app/ui/ScreenAdapt.h"
#include "app/ui/ShopTabs.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TaskData.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "engine/ActionManager.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "screens/CurrencyBar.h"
#include "hall/GameJsonConfData.h"
#include "screens/HallEvents.h"
#include "screens/HallOffers.h"
#include "net/NetFilter.h"
#include "net/SocketSend.h"
#include "net/proto/IDataX.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"

namespace {

constexpr const char* kHallLayout = "hallScene.csb";
constexpr const char* kNewAnimation = "newAnimation";
constexpr int kOwnRepeat = -1;

// The hall character.
constexpr const char* kPeopleName = "lordGirlHall";
constexpr const char* kPeopleFolder = "gameScene/people/lordGirlHall/";
constexpr float kPeopleScale = 0.8f;
constexpr float kPeoplePause = 2.f;
constexpr int kPeopleMinSeconds = 7;
constexpr int kPeopleSpread = 6;

constexpr const char* kParticleFile = "hallScene/animation/particle_texture.plist";
constexpr float kDailyDataDelay = 0.5f;
constexpr short kSystemTasks = 2;
constexpr short kDailyTasks = 1;
constexpr int kNewPlayer = 1;
constexpr int kReturningPlayer = 2;

// A row for initUI: the node at path receives the skeleton called name from folder, at offset x, y
// and with the given scale.
struct SkeletonSpot {
  const char* path;
  const char* folder;
  const char* name;
  float x;
  float y;
  float scale;
};
constexpr SkeletonSpot kSkeletons[] = {
    {"bg", "hallScene/animation/hallAnimation/", "hallAnimation", -20, -31, 1.f},
    {"leftNode/saleBtn_1_animation", "hallScene/animation/firstChargeAnimation/", "firstChargeAnimation", 5, 0, 1.2f},
    {"leftNode/freeCoinBtn_animation", "hallScene/animation/freeCoinAnimation/", "freeCoinAnimation", 0, -20, 1.2f},
    {"leftNode/newPlayerBtn_animation", "hallScene/animation/newPlayerAnimation/", "newPlayerAnimation", 0, 0, 1.2f},
    {"bottomLeftNode/storeBtn_animation", "hallScene/animation/shopAnimation/", "shopAnimation", 0, 0, 1.2f},
    {"bottomRightNode/quickBtn_animation", "hallScene/quickStartAnimation/", "quickStartAnimation", 0, 0, 1.f},
};

// initUI writes tag on the widget at path, and onTouchBtn switches on it. Two paths may share a
// tag, as the new-player and old-player buttons do.
struct ButtonSpot {
  int tag;
  const char* path;
};
constexpr ButtonSpot kButtons[] = {
    {HallScene::kTagStore, "bottomLeftNode/storeBtn"},
    {HallScene::kTagExchange, "bottomLeftNode/exchangeBtn"},
    {HallScene::kTagTask, "bottomLeftNode/taskBtn"},
    {HallScene::kTagQuickStart, "bottomRightNode/quickBtn"},
    {HallScene::kTagActivity, "bottomLeftNode/activityBtn"},
    {HallScene::kTagSettings, "bottomLeftNode/setBtn"},
    {HallScene::kTagBeansAdd, "topRightNode/coinBg/addBtn"},
    {HallScene::kTagTicketsAdd, "topRightNode/ticketBg/addBtn"},
    {HallScene::kTagThree, "middleNode/threeBtn"},
    {HallScene::kTagLaizi, "middleNode/laiziBtn"},
    {HallScene::kTagFour, "middleNode/fourBtn"},
    {HallScene::kTagSale1, "leftNode/saleBtn_1"},
    {HallScene::kTagCoinSale, "leftNode/coinSaleBtn"},
    {HallScene::kTagVip, "topLeftNode/vipBtn"},
    {HallScene::kTagFreeCoin, "leftNode/freeCoinBtn"},
    {HallScene::kTagNewPlayer, "leftNode/newPlayerBtn"},
    {HallScene::kTagNewPlayer, "leftNode/oldPlayerBtn"},
    {HallScene::kTagSale2, "leftNode/saleBtn_2"},
    {HallScene::kTagBag, "bottomLeftNode/bagBtn"},
    {HallScene::kTagSale3, "leftNode/saleBtn_3"},
    {HallScene::kTagHead, "topLeftNode/headNode"},
    {HallScene::kTagDiamondsAdd, "topRightNode/zuanshiBg/addBtn"},
};
// Shown by the offers once the server has them.
constexpr const char* kHiddenAtStart[] = {"leftNode/saleBtn_1", "leftNode/saleBtn_1_animation", "leftNode/saleBtn_2",
                                          "leftNode/saleBtn_3"};

// A path that the layout lacks is passed over without a log line, here and in setText, so a
// misspelt path shows up only as a node that does not change.
void showAt(eng::Node* root, const char* path, bool visible) {
  if (eng::Node* node = eng::ui::findChild(root, path)) node->setVisible(visible);
}

void setText(eng::Node* root, const char* path, const std::string& text) {
  if (auto* label = eng::ui::findChildAs<eng::ui::Text>(root, path)) label->setString(text);
}

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

// "GameInfoNotify": the new bean total (a gain rains beans), wins and losses.
void readOwnBalances(IDataX& record, UserData& user) {
  // kind is used for nothing but the falling-beans animation and stays 0 if the record has none.
  int32_t kind = 0;
  record.GetInt(record_keys::kCount, kind);
  int64_t beans = 0;
  if (record.GetInt64(record_keys::kBeans, beans)) {
    const int64_t old = user.beans;
    user.beans = beans;
    // A loss or an equal total is stored without animation. A gain beyond the int range is capped,
    // so 3,000,000,000 new beans are animated as 2,147,483,647.
    if (beans > old) {
      // Unsigned: the difference of any two totals, without overflow.
      const uint64_t gain = static_cast<uint64_t>(beans) - static_cast<uint64_t>(old);
      showBeansFallAnim(gain > INT32_MAX ? INT32_MAX : static_cast<int>(gain), kind);
    }
  }
  int32_t value = 0;
  // Wins and losses share one variable, which is copied only after a successful read; a missing
  // field therefore leaves the old count alone.
  if (record.GetInt(record_keys::kWins, value)) user.winCount = value;
  if (record.GetInt(record_keys::kLosses, value)) user.loseCount = value;
}

}  // namespace

ParentScene* HallScene::getInstance() { return buildScene<HallScene>(); }

// The observers hold lambdas that captured this, so none of them may stay in the centre once the
// scene is gone.
HallScene::~HallScene() { centre().removeAllObservers(this); }

bool HallScene::init() {
  g_isAtHall = 1;
  if (!ParentScene::init()) return false;
  // These two are added here and not in onEnter, so they go on listening while a table covers the
  // hall and onExit has removed the others.
  centre().addObserver(this, [this](void* o) { onBackToHall(o); }, kEventBackToHall);
  centre().addObserver(this, [this](void* o) { onReceiveRednoteResp(o); }, "s741");
  xInitPlatform();
  initUI();
  // Until a room list is chosen, the quick-start button sends this -1, which asks the server for
  // any location.
  m_location = kAnyLocation;
  // Shown once the hall runs: opened now it would land on the login scene
  // and go with it.
  noNetPending_ = !g_is_verify_login;
  connectServer();
  getGameCfg();
  // Comes before the timer is set up because it gives peopleCountdown_ its starting value;
  // updatePeopleTime only counts that down, once a second.
  playPeopleAction();
  schedule([this](float dt) { updatePeopleTime(dt); }, 1.f, "updatePeopleTime");
  MusicController::getInstance()->playBackgroundMusic(true);
  return true;
}

void HallScene::initUI() {
  root_ = eng::ui::LayoutLoader::load(kHallLayout);
  // A missing layout does not fail init. root_ stays null, and updateInfo, updateHead and
  // playPeopleAction test it before they draw.
  if (root_ == nullptr) return;
  root_->setPosition(g_offsetWinSizeX, 0.f);
  addChild(root_);
  bottomLeft_ = eng::ui::findChild(root_, "bottomLeftNode");
  bottomRight_ = eng::ui::findChild(root_, "bottomRightNode");
  topLeft_ = eng::ui::findChild(root_, "topLeftNode");
  topRight_ = eng::ui::findChild(root_, "topRightNode");
  left_ = eng::ui::findChild(root_, "leftNode");
  middle_ = eng::ui::findChild(root_, "middleNode");
  // The left groups get a factor of 1 and the right groups -1, so the two sides are adapted in
  // opposite directions. middleNode is left out.
  addScreenAdapt(topLeft_, 1.f);
  addScreenAdapt(bottomLeft_, 1.f);
  addScreenAdapt(left_, 1.f);
  addScreenAdapt(topRight_, -1.f);
  addScreenAdapt(bottomRight_, -1.f);
  // The desk grows by the same offset that moved root_: a width of 1280 with an offset of 60
  // becomes 1340.
  if (eng::Node* desk = eng::ui::findChild(root_, "desk")) {
    const eng::Size size = desk->getContentSize();
    desk->setContentSize(eng::Size(size.width + g_offsetWinSizeX, size.height));
  }
  for (const SkeletonSpot& s : kSkeletons) {
    setSkeletonImage(eng::ui::findChild(root_, s.path), eng::Vec2(s.x, s.y), s.folder, s.name, kOwnRepeat,
                     kNewAnimation, s.scale, 1.f);
  }
  // The particles are a child of the button, so they move and hide with it. If the particle file
  // cannot be loaded, the button simply goes without.
  if (eng::Node* coinSale = eng::ui::findChild(root_, "leftNode/coinSaleBtn")) {
    if (eng::ParticleSystem* particle = eng::ParticleSystem::create(kParticleFile)) {
      particle->setPosition(50.f, 10.f);
      coinSale->addChild(particle);
    }
  }
  for (const ButtonSpot& b : kButtons) {
    auto* button = eng::ui::findChildAs<eng::ui::Widget>(root_, b.path);
    if (button == nullptr) continue;
    button->setTag(b.tag);
    button->setTouchEnabled(true);
    button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBtn(sender, type); });
  }
  // Kind 1 shows the new-player button and its animation, kind 2 the old-player button, and any
  // other value hides all three.
  const int kind = UserData::getInstance()->newPlayerKind;
  showAt(root_, "leftNode/newPlayerBtn", kind == kNewPlayer);
  showAt(root_, "leftNode/newPlayerBtn_animation", kind == kNewPlayer);
  showAt(root_, "leftNode/oldPlayerBtn", kind == kReturningPlayer);
  for (const char* path : kHiddenAtStart) showAt(root_, path, false);
}

// Runs at the first showing and again whenever a covering table is popped, so whatever is added
// here needs its counterpart in onExit, or it would pile up with each visit.
void HallScene::onEnter() {
  ParentScene::onEnter();
  addEnterObservers();
  updateInfo(nullptr);
  // A note opened while a table covered the hall was not heard.
  updateRedpoint(nullptr);
  startHeartBeat();
  // If another scene is the running one, the flag stays set and the next onEnter tries again. It
  // is cleared before the dialog opens, so the notice appears once.
  if (noNetPending_ && eng::Director::getInstance()->getRunningScene() == this) {
    noNetPending_ = false;
    DialogLoader::addNoNetNode();
  }
  // A new listener is made for each visit, since onExit removes the former one and sets keyboard_
  // to null.
  keyboard_ = eng::EventListenerKeyboard::create();
  keyboard_->onKeyReleased = [this](eng::EventKeyboard::KeyCode key, eng::Event* event) { onKeyReleased(key, event); };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard_, this);
}

namespace {
// The names observed from onEnter to onExit, in the order they are added.
constexpr const char* kEnterEvents[HallScene::kEnterObserverCount] = {
    kEventUpdateHallUserInfo, kEventEnterRoom,       kEventQuickStartGame,   kEventNetworkChange,
    kEventAdCallBack,         kEventRefreshRedNotes, kEventRefreshRule,      kEventShowToast,
    kEventReconnect,          kEventEnterBackGround, kEventEnterForeGround,  "s70",
    "s91",                    "s72",                 "GameInfoNotify",       "CardNoteInfoNotify",
    "s748",                   "s83",                 "s95",                  "RecommendGoodsNotify",
    "EnterRoomResp",          "MultiSpecialBeanNotify", "RewardNotify",      "HallPingResp",
    "ItemInfoNotify",         "s73",                 "s101",                 "s108",
    "s745",                   "s746",                "s742",                 "s744",
    "s743",                   "TaskDoneNotify",      "s107",
};
}  // namespace

// A name and its handler are matched by index alone: "s72" at index 13 reaches
// onRecieveQuickStartGameResult. To add an event, put both entries at the same position and raise
// kEnterObserverCount. A table with too many entries does not compile, but one with too few does
// and ends in null pointers.
void HallScene::addEnterObservers() {
  using Handler = void (HallScene::*)(void*);
  // One handler per name of kEnterEvents, in the same order.
  static constexpr Handler kHandlers[kEnterObserverCount] = {
      &HallScene::updateInfo,
      &HallScene::doEnterRoom,
      static_cast<Handler>(&HallScene::doQuickStartGame),
      &HallScene::onNetworkChanged,
      &HallScene::onAdCallBack,
      &HallScene::updateRedpoint,
      &HallScene::onReceiveGameRule,
      &HallScene::onReceiveShowToast,
      &HallScene::onReceiveReconnect,
      &HallScene::onEnterBackground,
      &HallScene::onEnterForeground,
      &HallScene::onReceiveTaskListData,
      &HallScene::onReceiveGetPayTime,
      &HallScene::onRecieveQuickStartGameResult,
      &HallScene::onReceiveChangeUserInfo,
      &HallScene::onReceiveChangeCardHelperInfo,
      &HallScene::onReceiveRoomData,
      &HallScene::onReceiveOrderInfo,
      &HallScene::onReceiveBankruptHelp,
      &HallScene::onRecommendItemNotify,
      &HallScene::onReceiveEnterRoomResult,
      &HallScene::onReceiveCoinSale,
      &HallScene::onRewardNotify,
      &HallScene::onReceiveHeartBeat,
      &HallScene::onReceivePropChangeInfo,
      &HallScene::onReceivePropData,
      &HallScene::onReceiveDailyAwardData,
      &HallScene::onReceiveDailyAwardData_1,
      &HallScene::onReceiveGameJsonData,
      &HallScene::onReceiveSmallRoomID,
      &HallScene::onReceiveActivityResp,
      &HallScene::onReceiveGoodsData,
      &HallScene::onReceiveVIPCfg,
      &HallScene::onReceiveTaskDone,
      &HallScene::onExchangeZuanshiResult,
  };
  for (int i = 0; i < kEnterObserverCount; ++i) {
    // Copied into the lambda by value, because the loop variable is gone by the time the event
    // arrives.
    Handler handler = kHandlers[i];
    centre().addObserver(this, [this, handler](void* o) { (this->*handler)(o); }, kEnterEvents[i]);
  }
}

void HallScene::onMessage(int id, ScenePayload&) { roomEntry_.onMessage(id); }

void HallScene::onExit() {
  // Removal goes name by name, not with removeAllObservers, which would also drop the two
  // observers from init that must hear events under a table.
  for (const char* name : kEnterEvents) centre().removeObserver(this, name);
  if (keyboard_ != nullptr) {
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(keyboard_);
    keyboard_ = nullptr;
  }
  ParentScene::onExit();
}

// --- buttons -----------------------------------------------------------------

void HallScene::markRedNoteClicked(int index) { ::markRedNoteClicked(index); }

void HallScene::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  // Began, moved and cancelled touches are dropped, so one press plays one sound and acts once, on
  // release.
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button == nullptr) return;
  MusicController::getInstance()->playButtonClickEffect();
  const int allowances = UserData::getInstance()->adAllowances;
  switch (button->getTag()) {
    case kTagStore:
      // The shop is opened first and the offer follows; openBeanOffer may queue an ad prompt or
      // merely send a request whose answer comes later.
      DialogLoader::addShopLayer(kShopTabCoinSale);
      openBeanOffer(kPointStore);
      break;
    case kTagExchange: DialogLoader::addExchangeLayer(); break;
    case kTagTask:
      // A task ad is offered only while the task pool has views left; the task layer opens either
      // way.
      if (adPoolViews(allowances, 0, AdPool::kTask) != 0) DialogLoader::addAdNode(kAdTask, true);
      DialogLoader::addTaskLayer();
      break;
    case kTagQuickStart:
      // The location travels as a number inside the pointer argument, so receivers must convert it
      // back and not dereference it.
      centre().postNotification(kEventQuickStartGame, reinterpret_cast<void*>(static_cast<long>(m_location)));
      break;
    case kTagActivity: DialogLoader::addActivityNode(); break;
    case kTagSettings: DialogLoader::addSettingsLayer(); break;
    // The same button leads to one of two lists, depending on g_isHaveNoFreshRoom. The choice also
    // becomes the location of later quick starts.
    case kTagThree: roomEntry_.chooseRoomList(g_isHaveNoFreshRoom ? kRoomLocationNoFresh : kRoomLocationP3); break;
    case kTagLaizi: roomEntry_.chooseRoomList(kRoomLocationSpecial); break;
    case kTagFour: roomEntry_.chooseRoomList(kRoomLocationP4); break;
    case kTagSale1: SocketSend::instance().getGoodsRecommend(kPointSaleBtn_1, 0); break;
    case kTagCoinSale: SocketSend::instance().getGoodsRecommend(kPointCoinSaleBtn, 0); break;
    case kTagVip:
      DialogLoader::addVipNode();
      markRedNoteClicked(kRedNoteVip);
      break;
    case kTagFreeCoin: DialogLoader::addFreeNode(); break;
    case kTagNewPlayer:
      DialogLoader::addNewPlayerNode(false);
      markRedNoteClicked(kRedNoteNewPlayer);
      break;
    case kTagSale2: SocketSend::instance().getGoodsRecommend(kPointSaleBtn_2, 0); break;
    case kTagBag: DialogLoader::addBagNode(0); break;
    case kTagSale3: DialogLoader::addShopLayer(kShopTabProp); break;
    case kTagHead: DialogLoader::addBagNode(6); break;
    case kTagBeansAdd:
    case kTagTicketsAdd:
    case kTagDiamondsAdd: openCurrencyOffer(button->getTag()); break;
    default: break;
  }
}

// --- header ------------------------------------------------------------------

void HallScene::updateInfo(void*) {
  if (root_ == nullptr) return;
  UserData* user = UserData::getInstance();
  setText(root_, "topLeftNode/headNode/nameText", sliceName(user->nickname));
  setText(root_, "topLeftNode/headNode/idText", to_string_platform(static_cast<long long>(user->userId)));
  updateHead();
  showCurrencyBar(root_);
}

void HallScene::updateHead() {
  if (root_ == nullptr) return;
  UserData* user = UserData::getInstance();
  if (auto* head = eng::ui::findChildAs<eng::ui::ImageView>(root_, "topLeftNode/headNode/head")) {
    head->loadTexture(headPicturePath(user->sex, user->headIndex));
  }
  auto* cap = eng::ui::findChildAs<eng::ui::ImageView>(root_, "topLeftNode/headNode/cap");
  if (cap == nullptr) return;
  const int frame = g_selectHead[0];
  // A frame id that is no head frame shows the default frame.
  if (frame == kDefaultHead || !isThemePropById(kThemeKindHead, frame)) {
    // The skeleton of an earlier frame hangs by name on the cap's parent, not on the cap, so it is
    // removed there. Without this it would remain after a change to the default frame.
    if (eng::Node* parent = cap->getParent()) parent->removeChildByName(kSkeletonNodeName);
    return;
  }
  setPropIcon(cap, frame, 1, 0);
}

void HallScene::onReceiveChangeUserInfo(void* object) {
  UserData* user = UserData::getInstance();
  if (isHallAnswer(object, "GameInfoNotify")) {
    // Without its record the notice still redraws what it would have changed.
    if (IDataX* record = hallAnswerRecord(object, "GameInfoNotify")) readOwnBalances(*record, *user);
    // The redraw and the event come after the balances are stored, so the header and any listening
    // dialog read the new totals.
    updateInfo(nullptr);
    centre().postNotification(kEventFreshCoinAndTicket);
  }
  // Asked again on each call while payTimes is 0, whether or not the notice had a readable record.
  if (user->payTimes == 0) SocketSend::instance().getPayTimeReq(g_game_id);
}

// --- back key ----------------------------------------------------------------

void HallScene::onKeyReleased(eng::EventKeyboard::KeyCode key, eng::Event*) {
  if (static_cast<int>(key) != kKeyBack) return;
  DialogManager* dialogs = DialogManager::instance();
  // One press closes one dialog, the front one; leaving the game is considered only when none is
  // open.
  if (!dialogs->isDialogEmpty()) {
    dialogs->closeFrontDialog();
    return;
  }
  const int a = UserData::getInstance()->adAllowances;
  // Allowances of 1010 have no units but a task digit and the coin pool, which gives kAdExit_6.
  // Allowances of 100 match none of the tested pools, so they exit plainly, just as 0 does.
  const int exitAd = exitAdKind(a);
  if (exitAd == kAdNone) {
    call_java_interface(kJavaMainActivity, "onPressBack");
  } else {
    DialogLoader::addAdNode(exitAd, true);
  }
}

// --- hall character ------------------------------------------------------------

void HallScene::playPeopleAction() {
  eng::Node* people = root_ != nullptr ? eng::ui::findChild(root_, "middleNode/people") : nullptr;
  if (people != nullptr) {
    // One of two gestures is drawn at random and played once; after kPeoplePause seconds the
    // character goes over to the repeating "moren" animation.
    const char* gesture = eng::random::next() % 2 == 1 ? "suiji1" : "suiji";
    // Ends a sequence still under way, whose second step would otherwise cut the new gesture
    // short. The sequence runs on people itself, so it goes when that node goes and its lambdas do
    // not outlive their pointer.
    people->stopAllActions();
    people->runAction(eng::Sequence::create({
        eng::CallFunc::create([people, gesture] {
          setSkeletonImage(people, eng::Vec2(0, 0), kPeopleFolder, kPeopleName, 1, gesture, kPeopleScale, 1.f);
        }),
        eng::DelayTime::create(kPeoplePause),
        eng::CallFunc::create([people] {
          setSkeletonImage(people, eng::Vec2(0, 0), kPeopleFolder, kPeopleName, kOwnRepeat, "moren", kPeopleScale,
                           1.f);
        }),
    }));
  }
  // Seeding comes after the gesture was drawn, so it affects the countdown and the next gesture.
  // Both lines run even without the character node; otherwise the countdown would stay at zero or
  // below and every tick would call this method again.
  eng::random::seed(static_cast<unsigned>(eng::clock::wallMs() + reinterpret_cast<uintptr_t>(this)));
  // The remainder is 0 to 5, so the wait is 7 to 12 seconds; a draw of 20 leaves 2 and gives 9.
  peopleCountdown_ = eng::random::next() % kPeopleSpread + kPeopleMinSeconds;
}

void HallScene::updatePeopleTime(float) {
  if (--peopleCountdown_ <= 0) playPeopleAction();
}

// --- start-up requests ---------------------------------------------------------

void HallScene::getGameCfg() {
  // The zero delay moves the requests out of init: they go out when the scene's actions are first
  // stepped, not while the scene is still being built.
  runAction(eng::Sequence::create({
      eng::DelayTime::create(0.f),
      eng::CallFunc::create([this] {
        UserData* user = UserData::getInstance();
        if (user->newPlayerKind == kNewPlayer || user->newPlayerKind == kReturningPlayer) {
          // The stored day is loaded before the dialog opens, so that the global is already set
          // when the dialog is built.
          g_haveGetNewPlayer = getDataFromLocal(kLocalOldNewDay, 0);
          DialogLoader::addNewPlayerNode(true);
        }
        SocketSend& send = SocketSend::instance();
        send.getGameConfig(xGetNetProvider(), user->payMode, g_channel_id, xGetMAC(), xGetImei(), xGetSimInfo(),
                           xGetImsi(), user->accountToken);
        send.getPropList();
        send.getPayTimeReq(g_game_id);
        // Old tasks are cleared before the two lists are requested, so the system and daily
        // answers do not add to stale entries.
        TaskData::getInstance()->clear();
        const std::string channel = xGetGameChn();
        // Keeps the low 16 bits, because the request takes a short: 65541 is sent as 5. A low half
        // of 32768 or more turns negative.
        const short version = static_cast<short>(g_game_version & 0xffff);
        send.getTaskList(g_game_id, channel, 0, version, kSystemTasks);
        send.getTaskList(g_game_id, channel, 0, version, kDailyTasks);
        // The daily data is asked for half a second after the other requests, through a separate
        // action on the same scene.
        runAction(eng::Sequence::create({
            eng::DelayTime::create(kDailyDataDelay),
            eng::CallFunc::create([] { SocketSend::instance().getNewDailyData(g_game_id); }),
        }));
      }),
  }));
}

void HallScene::onReceiveGameJsonData(void* object) {
  if (!isHallAnswer(object, "s745")) return;
  GameJsonConfData* config = GameJsonConfData::getInstance();
  // Without a record or a text the configuration keeps what it had, and the message filter below
  // is still set from it.
  if (IDataX* record = hallAnswerRecord(object, "s745")) {
    std::string text;
    if (record_reader::readText(*record, record_keys::kList, text)) config->setText(text);
  }
  g_NetFilter.setEnable(config->isMessageFilterOn());
}

void HallScene::onReceiveSmallRoomID(void* object) {
  if (!isHallAnswer(object, "s746")) return;
  RoomData* rooms = RoomData::getInstance();
  // Cleared before the record is looked at, so an "s746" answer without a record leaves the list
  // empty instead of keeping old rooms.
  rooms->clearSmallRoomList();
  IDataX* record = hallAnswerRecord(object, "s746");
  if (record == nullptr) return;
  record_reader::forEachElement(*record, record_keys::kList, [rooms](const IDataX& element) {
    int32_t room = 0;
    // An element without a room id is skipped, and the rest of the list is still read.
    if (element.GetInt(record_keys::kRoomId, room)) rooms->addSmallRoomList(room);
  });
}
