/*
 * Runs what the card tables share, from building the screen to the automatic next round. init
 * loads the layouts, creates the managers on one layer and hands them to the score, balance, offer
 * and chat helpers. While the scene is entered, input comes by three ways: notifications
 * subscribed in addObservers, scene messages sorted in onMessage, and button touches sorted by tag
 * in onTouchBtn. Game over starts a chain of keyed timers that ends in kEventPlayAgain unless
 * cancelPlayAgain or a changed state breaks it.
 */
#include "table/scenes/BaseGameScene.h"

#include <string>

#include "app/frame/MusicController.h"
#include "app/frame/SceneManagerNode.h"
#include "app/state/AppGlobals.h"
#include "app/state/RoomData.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/ui/ScreenAdapt.h"
#include "app/ui/Toast.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"
#include "net/GameNetBean.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "net/proto/HallRecords.h"
#include "net/proto/TableRecords.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableValues.h"
#include "table/views/AnimatePlayer.h"
#include "table/views/CardManager.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewEvents.h"
#include "table/views/ViewManager.h"

namespace {

constexpr const char* kSceneLayout = "gameScene.csb";
constexpr const char* kBottomLayout = "gameSceneBottomNode.csb";
constexpr int kBottomZ = 3;
constexpr int kAnimateZ = 3;
constexpr int kFourPlayers = 4;
constexpr float kKickedToastSeconds = 3.f;
constexpr const char* kKickedToast = "您的账号已在另一台设备登录，请重新登录…";
constexpr const char* kAssignFailedToast = "配桌失败啦，请重新进入游戏哦！";
constexpr const char* kNoTrusteeToast = "游戏已经结束,不能托管";
constexpr const char* kNoChatToast = "游戏已经结束,不能发送语音消息";
// Offer point of the bean "+" button.
constexpr int kPointTableBeans = 114;
constexpr const char* kThemeFolder = "common/propIcon/bg_";
constexpr const char* kNewAnimation = "newAnimation";
constexpr int kOwnRepeat = -1;

// Ties a widget path to the tag that onTouchBtn switches on, so a new button needs both a row in
// kButtons and a case there.
struct ButtonSpot {
  int tag;
  bool onBottom;  // in the bottom layout, else in the scene layout
  const char* path;
};

// The table's buttons in binding order; the gift box's counter is drawn
// right after it binds, before the settings button.
constexpr ButtonSpot kButtons[] = {
    {BaseGameScene::kTagBack, false, "topLeftNode/backBtn"},
    {BaseGameScene::kTagTrustee, false, "topRightNode/tuoguanBtn"},
    {BaseGameScene::kTagGiftBox, false, "topRightNode/adBoxBtn"},
    {BaseGameScene::kTagSettings, false, "topRightNode/setBtn"},
    {BaseGameScene::kTagBeansAdd, true, "bottomLeftNode/coinBg/addBtn"},
    {BaseGameScene::kTagTicketsAdd, true, "bottomLeftNode/ticketBg/addBtn"},
    {BaseGameScene::kTagCardCounter, true, "bottomRightNode/jipaiqiBtn"},
    {BaseGameScene::kTagTask, true, "bottomRightNode/taskBtn"},
    {BaseGameScene::kTagChat, true, "bottomRightNode/chatBtn"},
    {BaseGameScene::kTagScore, false, "scoreBg"},
};

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

// Returns null when the layout does not load, with nothing added to the layer. The root is moved
// sideways by g_offsetWinSizeX before it is added.
eng::Node* loadLayout(const char* name, eng::Layer* layer, int z) {
  eng::Node* root = eng::ui::LayoutLoader::load(name);
  if (root == nullptr) return nullptr;
  root->setPosition(g_offsetWinSizeX, 0.f);
  layer->addChild(root, z);
  return root;
}

}  // namespace

// The count given here sizes the round, while init builds the managers from g_playNumber, so both
// must stand for the same table.
BaseGameScene::BaseGameScene(int playerCount)
    : m_playerCount(playerCount), m_round(playerCount), m_connection(connectionTable()) {}

BaseGameScene::~BaseGameScene() {
  // The observers capture this, so they must be gone before the object is, even if the scene is
  // destroyed without an onExit.
  centre().removeAllObservers(this);
}

bool BaseGameScene::init() {
  g_isAtHall = 2;
  if (!ParentScene::init()) return false;
  m_layer = eng::Layer::create();
  addChild(m_layer, 0);
  m_rootNode = loadLayout(kSceneLayout, m_layer, 0);
  // Two variants exist: four players, and one shared by every other count.
  const bool four = g_playNumber == kFourPlayers;
  // The managers must exist before the helpers are bound further down, since those receive plain
  // pointers to them and do not own them.
  m_playerManager = std::make_unique<PlayerManager>(m_layer, static_cast<signed char>(g_playNumber));
  m_cardManager = std::make_unique<CardManager>(m_layer, four);
  m_viewManager = std::make_unique<ViewManager>(m_layer, four);
  m_animatePlayer = AnimatePlayer::create(four);
  if (m_animatePlayer != nullptr) {
    m_animatePlayer->setRender(m_layer);
    m_layer->addChild(m_animatePlayer, kAnimateZ);
  }
  m_bottomNode = loadLayout(kBottomLayout, m_layer, kBottomZ);
  // The sign tells the side: left corners pass 1 and right corners -1.
  addScreenAdapt(eng::ui::findChild(m_rootNode, "topLeftNode"), 1.f);
  addScreenAdapt(eng::ui::findChild(m_rootNode, "topRightNode"), -1.f);
  addScreenAdapt(eng::ui::findChild(m_bottomNode, "bottomLeftNode"), 1.f);
  addScreenAdapt(eng::ui::findChild(m_bottomNode, "bottomRightNode"), -1.f);
  TableScores::Labels scoreLabels;
  scoreLabels.baseScore = eng::ui::findChildAs<eng::ui::TextAtlas>(m_rootNode, "scoreBg/AtlasLabel_base");
  scoreLabels.multiple = eng::ui::findChildAs<eng::ui::TextAtlas>(m_rootNode, "scoreBg/AtlasLabel_beishu");
  scoreLabels.title = eng::ui::findChildAs<eng::ui::ImageView>(m_rootNode, "topLeftNode/title");
  m_scores.bind(scoreLabels);
  bindButtons();
  TableBalances::Views balanceViews;
  balanceViews.beans = eng::ui::findChildAs<eng::ui::TextAtlas>(m_bottomNode, "bottomLeftNode/coinBg/coinTextAtlas");
  balanceViews.tickets = eng::ui::findChildAs<eng::ui::TextAtlas>(m_bottomNode, "bottomLeftNode/ticketBg/ticketTextAtlas");
  balanceViews.players = m_playerManager.get();
  balanceViews.views = m_viewManager.get();
  m_balances.bind(balanceViews);
  m_offers.bind(m_viewManager.get());
  m_chat.bind({m_playerManager.get(), m_viewManager.get(), m_animatePlayer});
  // Comes after m_scores.bind, which supplies the label that the base score is written to.
  updateBaseScore();
  updateTicketNum();
  m_offers.clearNotice();
  cancelPlayAgain();
  showThemeBackground();
  const UserData* user = UserData::getInstance();
  // The red point waits until neither count is negative. Counts 2 and 1 give 3, while -1 and 3 are
  // skipped, as their sum of 2 would be misleading.
  if (user->dailyTaskRewards >= 0 && user->systemTaskRewards >= 0) {
    updateTaskRedPoint(user->dailyTaskRewards + user->systemTaskRewards);
  }
  return true;
}

void BaseGameScene::bindButtons() {
  for (const ButtonSpot& spot : kButtons) {
    eng::Node* root = spot.onBottom ? m_bottomNode : m_rootNode;
    auto* button = eng::ui::findChildAs<eng::ui::Widget>(root, spot.path);
    // A layout may lack some of these buttons; a missing one is skipped and the rest still bind.
    if (button == nullptr) continue;
    button->setTag(spot.tag);
    button->setTouchEnabled(true);
    button->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBtn(sender, type); });
    if (spot.tag == kTagGiftBox) updateWinCount(nullptr);
  }
}

// The default theme is a still picture, the others are skeleton animations placed on the bg view.
// For theme 7 the folder is common/propIcon/bg_7/ and the skeleton's name bg_7.
void BaseGameScene::showThemeBackground() {
  auto* bg = eng::ui::findChildAs<eng::ui::ImageView>(m_rootNode, "bg");
  if (bg == nullptr) return;
  const std::string id = std::to_string(g_selectTheme);
  const std::string folder = kThemeFolder + id + "/";
  if (g_selectTheme == kDefaultTheme) {
    // Removed by name, or an animation left from another theme would stay on top of the still
    // picture.
    bg->removeChildByName(kSkeletonNodeName);
    bg->loadTexture(folder + "bg.jpg");
    return;
  }
  const eng::Size win = eng::Director::getInstance()->getWinSize();
  // Half the window size puts the animation in the middle: a window of 1920 by 1080 gives 960,
  // 540.
  setSkeletonImage(bg, eng::Vec2(win.width / 2, win.height / 2), folder, "bg_" + id, kOwnRepeat, kNewAnimation, 1.f,
                   1.f);
}

// --- enter and exit -------------------------------------------------------------

void BaseGameScene::onEnter() {
  ParentScene::onEnter();
  // Both repeating timers run under keys that onExit unschedules; a timer added here needs its key
  // there too.
  schedule([this](float dt) { sendHeartBeat(dt); }, kHeartBeatSeconds, kKeyHeartBeat);
  schedule([this](float dt) { timeOutReconnect(dt); }, kWatchdogSeconds, kKeyWatchdog);
  GameNetBean::getInstance()->m_bInTable = true;
  // Paired with the removal in onExit, so entering the scene again does not leave handlers
  // subscribed twice.
  addObservers();
}

// Subscribes a table of event names and member functions. The names are matched as text, so they
// must equal those used by the posting side. A null handler marks the row that goes to
// onUpdatePropInfo.
void BaseGameScene::addObservers() {
  struct Observed {
    const char* name;
    void (BaseGameScene::*handler)(void*);
  };
  static const Observed kObserved[] = {
      {kEventNetworkError, &BaseGameScene::netErrorMsg},
      {table_events::kSendAnimation, &BaseGameScene::onReceiveEmotion},
      {table_events::kGameOver, &BaseGameScene::onGameOver},
      {table_events::kChangeRoom, &BaseGameScene::onChangeRoomAndStart},
      {table_events::kRoomLevelUp, &BaseGameScene::onRoomLevelUp},
      {table_events::kUpdatePropNum, nullptr},
      {kEventPlaySceneShake, &BaseGameScene::onShakeScene},
      {table_events::kFreshPacketCount, &BaseGameScene::updateWinCount},
      {kEventAdCallBack, &BaseGameScene::onAdCallBack},
      {table_events::kShowScore, &BaseGameScene::onReceiveShowScore},
      {table_events::kHideGameover, &BaseGameScene::onReceiveHideGameover},
      {kEventReconnect, &BaseGameScene::onReceiveReconnect},
      {"GameInfoNotify", &BaseGameScene::onReceiveGameInfo},
      {"s71", &BaseGameScene::onReceiveGameProp},
      {"s96", &BaseGameScene::onReceiveOfflineReconnect},
      {"ReplayReq", &BaseGameScene::onReceiveReturnHall},
      {"s94", &BaseGameScene::onReceiveUserInfo},
      {"s83", &BaseGameScene::onReceiveOrderInfo},
      {"RecommendGoodsNotify", &BaseGameScene::onRecommendItemNotify},
      {"s95", &BaseGameScene::onReceiveBankruptHelp},
      {"ItemInfoNotify", &BaseGameScene::onReceivePropChangeInfo},
      {"MultiSpecialBeanNotify", &BaseGameScene::onReceiveCoinSale},
      {"s73", &BaseGameScene::onReceivePropData},
      {"s70", &BaseGameScene::onReceiveTaskListData},
      {"TaskDoneNotify", &BaseGameScene::onReceiveTaskDone},
      {"s107", &BaseGameScene::onExchangeZuanshiResult},
      {kEventShowToast, &BaseGameScene::onReceiveShowToast},
  };
  for (const Observed& o : kObserved) {
    // Copied so that the lambda keeps the member pointer itself and does not depend on the loop
    // variable.
    auto handler = o.handler;
    if (handler == nullptr) {
      // A virtual call: a concrete table may refresh more.
      centre().addObserver(this, [this](void* object) { onUpdatePropInfo(object); }, o.name);
    } else {
      centre().addObserver(this, [this, handler](void* object) { (this->*handler)(object); }, o.name);
    }
  }
}

// Undoes onEnter and also drops the three play-again timers, which could otherwise fire on a table
// that has been left.
void BaseGameScene::onExit() {
  unschedule(kKeyHeartBeat);
  unschedule(kKeyWatchdog);
  unschedule(kKeyCountDown);
  unschedule(kKeyStartCountDown);
  unschedule(kKeyStartCheck);
  GameNetBean* connection = GameNetBean::getInstance();
  connection->m_bInTable = false;
  // Takes back the true set by startReceiveRoomMsg, so room messages are switched off together
  // with the in-table flag.
  connection->setRoomMsg(false);
  centre().removeAllObservers(this);
  ParentScene::onExit();
}

// --- state --------------------------------------------------------------------

void BaseGameScene::setGameState(GameStatus state) {
  // Stored first because isRoundOver reads it on the next line. Touches are ignored in Idle and
  // GameOver and accepted again in the other states; the null check covers a call before init has
  // made the manager.
  m_gameState = state;
  if (m_playerManager) m_playerManager->setIgnoreTouch(isRoundOver());
}

// Also decides whether the trustee and chat buttons act or show a toast.
bool BaseGameScene::isRoundOver() const {
  return m_gameState == GameStatus::Idle || m_gameState == GameStatus::GameOver;
}

void BaseGameScene::startReceiveRoomMsg(float) { GameNetBean::getInstance()->setRoomMsg(true); }

// Returns the table to its state between rounds: notice, round, pending replay, scores and
// multiplier are reset before cleanOwnTable runs.
void BaseGameScene::cleanTable() {
  m_offers.clearNotice();
  m_round.reset();
  cancelPlayAgain();
  resetAllScore();
  setDoubleTime(1);
  cleanOwnTable();
}

// Unlike cleanTable, this keeps the scores and timers and passes the number dealt to the round.
void BaseGameScene::beginRound(int dealt) {
  m_round.reset(dealt);
  m_connection.beginRound();
  m_offers.beginRound();
}

// Drops the whole chain set off by onGameOver. Its links schedule one another, so leaving one of
// the three keys running could still lead to a new round.
void BaseGameScene::cancelPlayAgain() {
  unschedule(kKeyStartCheck);
  unschedule(kKeyStartCountDown);
  unschedule(kKeyCountDown);
}

// --- scene messages -------------------------------------------------------------

void BaseGameScene::onMessage(int id, ScenePayload& payload) {
  switch (id) {
    case kSceneMsgCardCounter: onCardCounterButton(); break;
    case kSceneMsgPingResp: m_connection.alive(); break;
    case kSceneMsgKicked:
      // The toast goes up before the delayed return, which gives the player time to read why the
      // table closes.
      showToast(kKickedToast, kKickedToastSeconds);
      scheduleBackToHall(kBackToHallSeconds);
      break;
    case kSceneMsgChat:
      // The handler takes a reference, so a message without a record is dropped here; the two
      // animation messages do the same.
      if (payload.record() != nullptr) onReceiveChatMsg(*payload.record());
      break;
    case kSceneMsgNetworkState: onNetworkChange(payload.value()); break;
    case kSceneMsgAnimationResp:
      if (payload.record() != nullptr) onAnimationResp(*payload.record());
      break;
    case kSceneMsgAnimationNotify:
      if (payload.record() != nullptr) onAnimationNotify(*payload.record());
      break;
    // Passed on as a pointer, without the check used above, so the handler has to expect null.
    case kSceneMsgGameActionResp: onGameActionResp(payload.record()); break;
    case kSceneMsgAppStop: onEnterBackground(); break;
    case kSceneMsgAppStart: onEnterForeground(); break;
    case kSceneMsgTableAssignFailed:
      showToast(kAssignFailedToast, kTableToastSeconds);
      scheduleBackToHall(kBackToHallSeconds);
      break;
    default: break;
  }
}

// --- buttons --------------------------------------------------------------------

void BaseGameScene::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  // Began, moved and cancelled touches are dropped, so one press gives one click sound and one
  // action.
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button == nullptr) return;
  MusicController::getInstance()->playButtonClickEffect();
  switch (button->getTag()) {
    case kTagBack: exitGameHandler(true); break;
    case kTagTrustee:
      // Handing over play makes sense while a round runs; in Idle or GameOver a toast explains the
      // refusal.
      if (isRoundOver()) {
        showToast(kNoTrusteeToast, kTableToastSeconds);
      } else {
        centre().postNotification(table_events::kTrusteeButton);
      }
      break;
    case kTagGiftBox: DialogLoader::addPacketNode(); break;
    case kTagSettings: DialogLoader::addSettingsLayer(); break;
    case kTagBeansAdd: SocketSend::instance().getGoodsRecommend(kPointTableBeans, UserData::getInstance()->roomId); break;
    case kTagTicketsAdd: DialogLoader::addExchangeLayer(); break;
    // Goes out as a scene message instead of a direct call; onMessage answers that id with
    // onCardCounterButton.
    case kTagCardCounter: SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgCardCounter); break;
    case kTagTask: DialogLoader::addTaskLayer(); break;
    case kTagChat:
      if (isRoundOver()) {
        showToast(kNoChatToast, kTableToastSeconds);
      } else {
        DialogLoader::addChatLayer();
      }
      break;
    case kTagScore: {
      ScoreData data = currentScoreData();
      DialogLoader::addScoreNode(false, data);
      break;
    }
    default: break;
  }
}

// --- game over and the automatic play again --------------------------------------

void BaseGameScene::onGameOver(void* won) {
  const UserData* user = UserData::getInstance();
  const RoomData* rooms = RoomData::getInstance();
  const int room = user->roomId;
  const int beans = beansForRooms(user->beans);
  const int rule = rooms->getRoomRuleByRoomId(room);
  const int suggested = rooms->getSuggestRoomByBeanAndLocation(beans, static_cast<short>(rule));
  const int status = rooms->getRoomContinueStatus(beans, room);
  // An offer that came before the panel shows with it, in place of a room move.
  if (!m_offers.onGameOverShown()) {
    // These two cases set a flag and move nobody yet. The optional move up opens its dialog at
    // once, but just for a non-null won at a table of three; won is used as a yes or no and not
    // read.
    if (status == kRoomContinueMoveDown) {
      m_bContinueLower = true;
    } else if (status == kRoomContinueMustMoveUp) {
      m_bContinueAbove = true;
    } else if (status == kRoomContinueMayMoveUp && won != nullptr && m_playerCount == 3) {
      DialogLoader::addBeanTooMuchLayer_1(suggested);
    }
  }
  if (m_viewManager) m_viewManager->hideTrustee();
  // A second game over event restarts the delay instead of adding another. The chain is
  // kStartCheckSeconds of waiting, then a check every second, then kPlayAgainSeconds before
  // startCountDown.
  unschedule(kKeyStartCheck);
  scheduleOnce([this](float dt) { onReceiveStartCheckTimeCount(dt); }, kStartCheckSeconds, kKeyStartCheck);
}

void BaseGameScene::onReceiveStartCheckTimeCount(float) {
  unschedule(kKeyCountDown);
  schedule([this](float dt) { timeCountDown(dt); }, 1.f, kKeyCountDown);
}

void BaseGameScene::timeCountDown(float) {
  // The state may have changed since the timer was set, for example by a new round; the polling
  // then ends without a replay.
  if (m_gameState != GameStatus::GameOver) {
    unschedule(kKeyCountDown);
    return;
  }
  // Holds the replay back while an offer notice is up or more than one dialog is open. With two
  // dialogs the ticks pass without effect; once one is closed, the next tick sets the final delay.
  if (!m_offers.isNoticeUp() && DialogManager::instance()->dialogCount() <= 1) {
    scheduleOnce([this](float dt) { startCountDown(dt); }, kPlayAgainSeconds, kKeyStartCountDown);
    // Stops the polling, or the next tick would schedule the final delay again.
    unschedule(kKeyCountDown);
  }
}

void BaseGameScene::startCountDown(float) {
  const UserData* user = UserData::getInstance();
  // Room and beans are read when the delay has run out, so a balance changed since game over
  // counts. A balance of exactly kPlayAgainMinBeans is enough.
  if (!RoomData::getInstance()->isSmallRoom(user->roomId) || user->beans < kPlayAgainMinBeans) return;
  // Dialogs opened during the final delay are closed too, before the event asks for the next
  // round.
  DialogManager::instance()->closeAllDialog();
  centre().postNotification(kEventPlayAgain);
}

// Returns true when the return to the hall has been scheduled, so the caller should stop looking
// for a room. A suggestion of 0 or below leaves, and so does being in the highest room; a positive
// suggestion from a lower room returns false and changes nothing.
bool BaseGameScene::leaveWhenNoRoomAbove(int suggested) {
  const UserData* user = UserData::getInstance();
  if (suggested > 0 && !RoomData::getInstance()->isMaxHeightRoom(user->roomId)) return false;
  eng::log("%s: %lld beans above room %d's top and no room to offer, back to the hall", getSceneName().c_str(),
           static_cast<long long>(user->beans), user->roomId);
  scheduleOnce([this](float dt) { delayBackToHall(dt); }, kNoRoomAboveBackSeconds, kKeyBackToHall);
  return true;
}

namespace {
// Props list kind asked for at a table.
constexpr int kTablePropsKind = 1;
}  // namespace

// Fills the seats, the own one from UserData and the others from the message. With ownChair 1 and
// 3 chairs, the loop takes chairs 0 and 2. It needs m_playerManager, so init must have run.
void BaseGameScene::seatPlayers(const OMsgTableInfoNotify& info, int ownChair, int chairs) {
  UserData* user = UserData::getInstance();
  UserInfo self;
  self.userId = user->userId;
  self.chairId = static_cast<short>(ownChair);
  self.nickname = user->nickname;
  self.sex = user->sex;
  self.winCount = user->winCount;
  self.loseCount = user->loseCount;
  self.beans = user->beans;
  self.vipLevel = g_vipLevel;
  self.headIndex = user->headIndex;
  m_playerManager->updateData(self);
  // The second limit keeps the index inside info.players when chairs is larger than the array.
  for (int chair = 0; chair < chairs && chair < OMsgTableInfoNotify::kChairs; ++chair) {
    if (chair == ownChair) continue;
    UserInfo other = info.players[chair];
    // The seat is taken from the position in the array, replacing whatever chair id the copied
    // record holds.
    other.chairId = static_cast<short>(chair);
    m_playerManager->updateData(other);
  }
  SocketSend::instance().getGamePropsReq(kTablePropsKind);
}
