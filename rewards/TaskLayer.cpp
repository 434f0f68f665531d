/*
 * Shows the daily and system task lists on two tabs, with a row of activity boxes above the daily
 * one. initViews builds the lists and requests both; each "s70" answer goes into TaskData and from
 * there into its list, and may also replace m_activeTask, from which updateProgress draws the
 * boxes. An "s81" answer reports a reward claim and usually leads to a new request, so the lists
 * follow the server. Notifications arrive only between onEnter and onExit.
 */
#include "rewards/TaskLayer.h"

#include <string>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/java/JavaCalls.h"
#include "app/state/LocalStore.h"
#include "app/state/RedNotes.h"
#include "app/frame/MusicController.h"
#include "app/state/PropHelpers.h"
#include "app/ui/ScreenAdapt.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TaskData.h"
#include "app/state/TextHelpers.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "screens/CurrencyBar.h"
#include "screens/DialogLayout.h"
#include "screens/HallEvents.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "net/proto/HallRecords.h"
#include "net/proto/RecordKeys.h"
#include "rewards/RewardEvents.h"
#include "rewards/RewardWidgets.h"
#include "rewards/TaskListAnswer.h"
#include "rewards/TaskLists.h"

namespace {
constexpr const char* kLayout = "taskNode.csb";
// Tab numbers double as button tags and are compared with the red note's value, so all three uses
// must stay in step.
constexpr int kTabDaily = 1;
constexpr int kTabSystem = 2;
constexpr int kRewardOk = 0;
constexpr int kRewardNoTask = -10;
constexpr int kRewardTaken = -11;
constexpr int kRewardNotDone = -12;
constexpr float kTipSeconds = 3.f;
constexpr const char* kAnimationFolder = "hallScene/taskNode/circleAnimation/";

// The selected tab is drawn larger, so picture and size are changed together in setTab.
const eng::Size kBigTab(208, 83);
const eng::Size kSmallTab(171, 66);

// box is the 0-based index: "packet_" with 2 gives hallScene/taskNode/packet_2.png.
std::string boxPicture(const char* stem, int box) {
  return std::string("hallScene/taskNode/") + stem + std::to_string(box) + ".png";
}

void setTab(eng::ui::Widget* button, const char* picture, const eng::Size& size) {
  auto* b = dynamic_cast<eng::ui::Button*>(button);
  if (b == nullptr) return;
  b->loadTextures(picture, picture, "");
  b->setContentSize(size);
}

// Gives -1 for a null record or an unwritten field. As a result code, -1 matches no named case and
// falls to the default in the "s81" handler.
int readInt(IDataX* record, short key) {
  int32_t value = -1;
  if (record != nullptr) record->GetInt(static_cast<unsigned short>(key), value);
  return value;
}
}  // namespace

TaskLayer* TaskLayer::create() { return eng::createWithInit<TaskLayer>(); }

void TaskLayer::initViews() {
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout != nullptr) {
    addScreenAdapt(eng::ui::findChild(m_layout, "bg_1"), 0.5f);
    bindTouch(m_layout, "title/backBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
    auto tab = [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); };
    m_dailyBtn = bindTouch(m_layout, "bg_1/taskBtn", tab);
    m_systemBtn = bindTouch(m_layout, "bg_1/achievementBtn", tab);
    if (m_dailyBtn != nullptr) m_dailyBtn->setTag(kTabDaily);
    if (m_systemBtn != nullptr) m_systemBtn->setTag(kTabSystem);
    bindCurrencyBar(m_layout, [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn_1(s, t); });
    m_dailyList = DailyTaskList::create();
    m_systemList = SystemTaskList::create();
    // The casts give both pointers one type, which a braced list in a range-for needs. Both lists
    // start hidden, and showTaskTab reveals the one it selects.
    for (TaskList* list : {static_cast<TaskList*>(m_dailyList), static_cast<TaskList*>(m_systemList)}) {
      if (list == nullptr) continue;
      list->initViews();
      m_layout->addChild(list);
      list->setVisible(false);
    }
  }
  // No tab has this number, so the showTaskTab call below is not dropped as a repeat of the
  // current tab.
  m_currentTab = -1;
  // Cleared before the requests, so the lists do not start with tasks from an earlier visit.
  TaskData::getInstance()->clear();
  requestLists();
  updateRedpoint();
  showTaskTab(kTabDaily);
  updateInfo(nullptr);
}

// Asks for each category separately. Both answers arrive as "s70", and onReceiveTaskListData tells
// them apart by category, so their order does not matter.
void TaskLayer::requestLists() {
  SocketSend& send = SocketSend::instance();
  send.getTaskList(g_game_id, xGetGameChn(), 0, static_cast<short>(g_game_version), kTaskCategorySystem);
  send.getTaskList(g_game_id, xGetGameChn(), 0, static_cast<short>(g_game_version), kTaskCategoryDaily);
}

void TaskLayer::showTaskTab(int tab) {
  if (tab == m_currentTab) return;
  m_currentTab = tab;
  const RedNote* note = findRedNote(kRedNoteTasks);
  // A value of 0 fits either tab, and any other value only its own. Opening the other tab
  // therefore leaves the note unclicked and its dot in place.
  if (note != nullptr && (note->value == 0 || note->value == tab)) {
    markRedNoteClicked(kRedNoteTasks);
    updateRedpoint();
  }
  const bool daily = tab == kTabDaily;
  setTab(m_dailyBtn, daily ? "hallScene/taskNode/taskBtn.png" : "hallScene/taskNode/taskBtn_1.png",
         daily ? kBigTab : kSmallTab);
  setTab(m_systemBtn, daily ? "hallScene/taskNode/achievementBtn_1.png" : "hallScene/taskNode/achievementBtn.png",
         daily ? kSmallTab : kBigTab);
  if (m_dailyList != nullptr) {
    m_dailyList->setVisible(daily);
    // Only the list coming into view is reloaded. Data set while a list was hidden is shown by
    // this call.
    if (daily) m_dailyList->reload();
  }
  if (m_systemList != nullptr) {
    m_systemList->setVisible(!daily);
    if (!daily) m_systemList->reload();
  }
  if (m_layout != nullptr) {
    // The activity boxes belong to the daily tab only.
    if (eng::Node* row = eng::ui::findChild(m_layout, "packetBg")) row->setVisible(daily);
  }
}

void TaskLayer::updateRedpoint() {
  if (m_dailyBtn == nullptr || m_systemBtn == nullptr) return;
  eng::Node* dailyPoint = eng::ui::findChild(m_dailyBtn, "redpoint");
  eng::Node* systemPoint = eng::ui::findChild(m_systemBtn, "redpoint");
  const int value = shownRedNoteValue(kRedNoteTasks);
  // At most one dot is shown; a value that names neither tab hides both.
  if (dailyPoint != nullptr) dailyPoint->setVisible(value == kTabDaily);
  if (systemPoint != nullptr) systemPoint->setVisible(value == kTabSystem);
}

void TaskLayer::updateInfo(void*) { showCurrencyBar(m_layout); }

// Redraws the activity row from m_activeTask. It also sets m_boxesOpened, which the tap handler
// reads, so it must run whenever m_activeTask is replaced.
void TaskLayer::updateProgress() {
  if (m_layout == nullptr) return;
  // The cap is written back to m_activeTask, so the number, the bar and the tap handler all work
  // from the same points.
  if (m_activeTask.progress > kMaxPoints) m_activeTask.progress = kMaxPoints;
  const int points = m_activeTask.progress;
  if (auto* number = eng::ui::findChildAs<eng::ui::Text>(m_layout, "packetBg/activeBg/numberText")) {
    number->setString(std::to_string(points));
  }
  if (auto* bar = eng::ui::findChildAs<eng::ui::LoadingBar>(m_layout, "packetBg/LoadingBar")) {
    // A target of 0 or below leaves the bar empty.
    bar->setPercent(m_activeTask.target > 0 ? points * 100.f / static_cast<float>(m_activeTask.target) : 0.f);
  }
  // The tens digit of status is the number of boxes already opened: 120 gives 20, then 2.
  m_boxesOpened = (m_activeTask.status % 100) / 10;
  for (int i = 0; i < kBoxes; ++i) {
    auto* box = dynamic_cast<eng::ui::Button*>(
        bindTouch(m_layout, "packetBg/packetBtn_" + std::to_string(i + 1),
                  [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchPacketBtn(s, t); }));
    if (box == nullptr) continue;
    box->setTag(i);
    // Clear what an earlier refresh left: the wobble, the tilt it may have stopped at, and the
    // circle animation, which would otherwise pile up.
    box->stopAllActions();
    box->setRotation(0.f);
    if (box->getChildByName(kSkeletonNodeName) != nullptr) box->removeChildByName(kSkeletonNodeName);
    // Opened boxes come first, then those the points have reached, then the rest. With one opened
    // and points for three, box 0 is drawn opened, 1 and 2 wobble, and later ones are off.
    if (i < m_boxesOpened) {
      const std::string picture = boxPicture("packetOn_", i);
      box->loadTextures(picture, picture, "");
      // The first box has its own size and scale in each state. The scale must be reset to 1 here,
      // because the two other states leave it at 1.3.
      if (i == 0) {
        box->setContentSize(eng::Size(104, 92));
        box->setScale(1.f);
      }
    } else if (i < points / kPointsPerBox) {
      if (i == 0) {
        box->setContentSize(eng::Size(76, 65));
        box->setScale(1.3f);
      }
      const std::string picture = boxPicture("packet_", i);
      box->loadTextures(picture, picture, "");
      runBoxWobble(box);
      setSkeletonImage(box, eng::Vec2(35, 30), kAnimationFolder, "circleAnimation", -1, "newAnimation", 1.f, 1.f);
    } else {
      if (i == 0) {
        box->setContentSize(eng::Size(74, 61));
        box->setScale(1.3f);
      }
      const std::string picture = boxPicture("packetOff_", i);
      box->loadTextures(picture, picture, "");
    }
  }
}

// Each box owns four numbers in a row in the award text: prop, count, prop, count. Box 2 reads
// positions 8 to 11. On false, the array may be partly filled and must not be used.
bool TaskLayer::boxAward(int box, int (&numbers)[4]) const {
  for (int k = 0; k < 4; ++k) {
    if (!awardNumber(m_activeTask.awardText, static_cast<size_t>(4 * box + k), numbers[k])) {
      eng::log("TaskLayer: the activity award text holds no reward for box %d", box + 1);
      return false;
    }
  }
  return true;
}

// box is 1-based here, unlike in boxAward, because the tipBg_ nodes count from 1.
void TaskLayer::updateActiveAward(int box, int prop1, int count1, int prop2, int count2) {
  eng::Node* tip = m_layout != nullptr ? eng::ui::findChild(m_layout, "packetBg/tipBg_" + std::to_string(box)) : nullptr;
  if (tip == nullptr) return;
  if (auto* t = eng::ui::findChildAs<eng::ui::Text>(tip, "Text_1")) {
    t->setString(unicode2Utf8ForPlatform(getPropName(prop1, count1)));
  }
  if (auto* t = eng::ui::findChildAs<eng::ui::Text>(tip, "Text_2")) {
    t->setString(unicode2Utf8ForPlatform(getPropName(prop2, count2)));
  }
  tip->runAction(eng::Sequence::create(eng::Show::create(), eng::DelayTime::create(kTipSeconds), eng::Hide::create(),
                                       nullptr));
}

void TaskLayer::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  auto* button = dynamic_cast<eng::Node*>(sender);
  // The tag is the tab number given in initViews.
  if (button != nullptr && button->getTag() != m_currentTab) showTaskTab(button->getTag());
}

void TaskLayer::onTouchBtn_1(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button != nullptr) openCurrencyOffer(button->getTag());
}

// Sorts the tap by the same two limits updateProgress draws with, so the answer agrees with the
// picture on screen.
void TaskLayer::onTouchPacketBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button == nullptr) return;
  const int i = button->getTag();
  const int n = m_boxesOpened;
  int award[4] = {0, 0, 0, 0};
  if (i < n) {
    showToast(kAlreadyClaimedToast, kRewardToastSeconds);
  } else if (i < m_activeTask.progress / kPointsPerBox) {
    // Boxes open strictly in order. With one opened and points for three, a tap on index 1 goes on
    // to the award dialog, while index 2 gets the toast about earlier boxes.
    if (i != n) {
      showToast(kClaimEarlierFirstToast, kRewardToastSeconds);
    } else if (boxAward(n, award)) {
      // Nothing is marked as opened here; the dialog gets the two rewards and the task id. The
      // last argument is true only from index 3 on.
      DialogLoader::addActiveAwardNode(award[0], award[1], award[2], award[3], m_activeTask.taskId, n > 2);
    }
  } else if (boxAward(i, award)) {
    updateActiveAward(i + 1, award[0], award[1], award[2], award[3]);
  }
}

// Takes the list by value so that callers can hand over a temporary or move theirs. On the other
// tab the data is only stored, and showTaskTab reloads it later.
void TaskLayer::showDaily(std::vector<TaskListItem> tasks) {
  if (m_dailyList == nullptr) return;
  m_dailyList->setData(std::move(tasks));
  if (m_currentTab == kTabDaily) {
    m_dailyList->setVisible(true);
    m_dailyList->reload();
  }
}

void TaskLayer::onReceiveTaskListData(void* object) {
  TaskListAnswer answer;
  // An answer that cannot be read leaves the store and the lists as they were.
  if (!answer.read(commandRecord(object, "s70"))) return;
  TaskData* store = TaskData::getInstance();
  if (answer.category == kTaskCategorySystem) {
    // The store keeps the order of the answer; only the list on screen gets the display order. The
    // store is filled even when there is no list.
    store->systemTasks = answer.tasks;
    if (m_systemList == nullptr) return;
    m_systemList->setData(taskDisplayOrder(store->systemTasks));
    if (m_currentTab == kTabSystem) {
      m_systemList->setVisible(true);
      m_systemList->reload();
    }
    return;
  }
  // Without an active task in the answer, the previous one and its boxes stay.
  if (answer.haveActive) {
    m_activeTask = answer.active;
    updateProgress();
  }
  // Must precede showDaily, which is fed from the store and not from the answer.
  store->dailyTasks = answer.tasks;
  showDaily(store->getDialyTaskListData());
}

void TaskLayer::onReceiveTaskGetRewardsData(void* object) {
  IDataX* record = commandRecord(object, "s81");
  if (record == nullptr) return;
  const int result = readInt(record, record_keys::kResult);
  switch (result) {
    case kRewardOk: {
      // A claimed reward makes both lists out of date, so they are dropped and requested again
      // before the award dialog opens.
      TaskData::getInstance()->clear();
      requestLists();
      GameRewardItem reward;
      reward.propId = readInt(record, record_keys::kPropId);
      reward.count = readInt(record, record_keys::kRewardCount);
      DialogLoader::addAwardNode(reward, 0);
      return;
    }
    case kRewardNoTask: showToast("抱歉，任务不存在", kRewardToastSeconds); break;
    // Returns without a new request: the reward is already taken, so the collected mark shown at
    // the tap is right.
    case kRewardTaken: showToast("您已经领取过奖励了哦~", kRewardToastSeconds); return;
    case kRewardNotDone: showToast("抱歉，您的任务还未完成哦~", kRewardToastSeconds); break;
    default: break;
  }
  // The cell showed its collected mark at the tap: ask again so that the
  // lists show what the server holds.
  requestLists();
}

// Stands in for a finished tap on the back button, with no sender.
void TaskLayer::onReceiveCloseTask(void*) { closeDialog(nullptr, eng::ui::TouchEventType::ENDED); }

void TaskLayer::onReceiveAddTaskAd(void*) {
  std::vector<TaskListItem> tasks = TaskData::getInstance()->getDialyTaskListData();
  // The advertisement goes to the front of a local copy, never into the store. onReceiveSubTaskAd
  // can therefore remove it by showing the store's list again.
  tasks.insert(tasks.begin(), makeAdTaskItem());
  showDaily(std::move(tasks));
}

void TaskLayer::onReceiveSubTaskAd(void*) { showDaily(TaskData::getInstance()->getDialyTaskListData()); }

// The callbacks capture this layer, so each name registered here must also be in the list in
// onExit; one left out could be called after the layer is gone.
void TaskLayer::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  centre.addObserver(this, [this](void* o) { updateInfo(o); }, kEventFreshCoinAndTicket);
  centre.addObserver(this, [this](void* o) { onReceiveTaskListData(o); }, "s70");
  centre.addObserver(this, [this](void* o) { onReceiveTaskGetRewardsData(o); }, "s81");
  centre.addObserver(this, [this](void* o) { onReceiveCloseTask(o); }, kEventCloseTaskLayer);
  centre.addObserver(this, [this](void* o) { onReceiveAddTaskAd(o); }, kEventAddTaskAd);
  centre.addObserver(this, [this](void* o) { onReceiveSubTaskAd(o); }, kEventSubTaskAd);
}

void TaskLayer::onExit() {
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  for (const char* name : {kEventFreshCoinAndTicket, "s70", "s81", kEventCloseTaskLayer, kEventAddTaskAd,
                           kEventSubTaskAd}) {
    centre.removeObserver(this, name);
  }
  DialogRoot::onExit();
}
