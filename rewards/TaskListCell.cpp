/*
 * Builds one task row from a copied task and reacts to its button. The task's status picks which
 * button or mark is visible, and the ad task overrides that choice. A touch then either asks for
 * an advertisement, claims the reward or leads to the place where the task can be done. Claims and
 * moves to other screens go out as notifications, server requests or dialog calls, so the row
 * holds no pointer to its list.
 */
#include "rewards/TaskListCell.h"

#include <algorithm>

#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/java/JavaCalls.h"
#include "app/frame/MusicController.h"
#include "app/state/PropHelpers.h"
#include "app/ui/ShopTabs.h"
#include "app/state/TaskData.h"
#include "app/state/TextHelpers.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "screens/HallEvents.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "rewards/RewardEvents.h"
#include "rewards/RewardWidgets.h"

namespace {
constexpr const char* kLayout = "taskCellNode.csb";

void setText(eng::Node* root, const char* path, const std::string& text) {
  if (auto* t = eng::ui::findChildAs<eng::ui::Text>(root, path)) t->setString(text);
}
void show(eng::Node* root, const char* path, bool shown) {
  if (eng::Node* n = eng::ui::findChild(root, path)) n->setVisible(shown);
}
}  // namespace

TaskListCell* TaskListCell::create() { return eng::createWithInit<TaskListCell>(); }

void TaskListCell::setTaskData(const TaskListItem& task) {
  m_task = task;
  m_layout = eng::ui::LayoutLoader::load(kLayout);
  if (m_layout == nullptr) return;
  addChild(m_layout);
  setText(m_layout, "title", m_task.title);
  // A missing part reads as 0: the cell reads the first two.
  std::vector<std::string> parts;
  // The label shows the second part as text, while the icon takes both parts as numbers. An award
  // text of "1,500" gives prop 1, count 500 and the label "*500"; with no second part the label is
  // "*0".
  split_string(m_task.awardText, ",", parts);
  int propId = 0;
  int count = 0;
  awardNumber(m_task.awardText, 0, propId);
  awardNumber(m_task.awardText, 1, count);
  setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "iconNode"), propId, count, 0);
  setText(m_layout, "awardText", "*" + (parts.size() > 1 ? parts[1] : std::string("0")));
  // An extra award of 0 means there is none, so the second icon and its label are hidden together.
  const bool extra = m_task.extraAward != 0;
  show(m_layout, "iconNode_1", extra);
  show(m_layout, "awardText_1", extra);
  if (extra) setText(m_layout, "awardText_1", std::to_string(m_task.extraAward));
  setText(m_layout, "completeText", format("%d/%d", m_task.progress, m_task.target));
  for (const char* name : {"getBtn", "goBtn", "adBtn"}) {
    // The three buttons share one handler, which decides by the task's id and status and not by
    // the button touched.
    bindTouch(m_layout, name, [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
  }
  show(m_layout, "adBtn", false);
  placeButtonGlow(eng::ui::findChild(m_layout, "adBtn"));
  switch (m_task.status) {
    case kTaskStatusInProgress:
      show(m_layout, "goBtn", true);
      show(m_layout, "getBtn", false);
      show(m_layout, "haveGet", false);
      break;
    case kTaskStatusComplete:
      show(m_layout, "getBtn", true);
      show(m_layout, "goBtn", false);
      show(m_layout, "haveGet", false);
      break;
    case kTaskStatusCollected:
      show(m_layout, "haveGet", true);
      show(m_layout, "getBtn", false);
      show(m_layout, "goBtn", false);
      break;
    default: break;
  }
  // This must follow the switch: the ad task shows its own button whatever its status, so the
  // choice made above is undone here.
  if (m_task.taskId == kTaskIdAd) {
    show(m_layout, "getBtn", false);
    show(m_layout, "goBtn", false);
    show(m_layout, "haveGet", false);
    show(m_layout, "adBtn", true);
  }
}

void TaskListCell::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // Tested before the status, because the ad button is shown for this task in every state.
  if (m_task.taskId == kTaskIdAd) {
    xGetNativeAd(kAdTask);
    return;
  }
  if (m_task.status == kTaskStatusComplete) {
    // The row changes to collected at once, without waiting for the server's answer. The
    // notification carries the task id so that the list marks its own copy too; otherwise a row
    // built again from that copy after scrolling would offer the claim once more.
    show(m_layout, "getBtn", false);
    show(m_layout, "haveGet", true);
    eng::NotificationCenter::getInstance().postNotification(kEventModifyTaskStatus, sceneMsgIntData(m_task.taskId));
    SocketSend::instance().getTaskReward(g_game_id, m_task.taskId);
  } else if (m_task.status == kTaskStatusInProgress) {
    doTaskAction();
  }
}

void TaskListCell::doTaskAction() {
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  switch (m_task.action) {
    case kTaskActionPlay:
      if (!m_task.roomIds.empty()) {
        // Several rooms may suit the task and the lowest id is taken: rooms 7, 3 and 5 lead to
        // room 3. The empty check above matters, since min_element would return end() and must not
        // be dereferenced then.
        const int room = *std::min_element(m_task.roomIds.begin(), m_task.roomIds.end());
        centre.postNotification(kEventEnterRoom, sceneMsgIntData(room));
      } else {
        centre.postNotification(kEventQuickStartGame, sceneMsgIntData(kQuickStartAnyLocation));
      }
      break;
    case kTaskActionShopCoin: DialogLoader::addShopLayer(kShopTabCoin); break;
    case kTaskActionExchange: DialogLoader::addExchangeLayer(); break;
    case kTaskActionShopProp: DialogLoader::addShopLayer(kShopTabProp); break;
    default: break;
  }
  // Sent for an unknown action as well. It comes last because it asks for the task dialog to
  // close, and nothing of this row is read afterwards.
  centre.postNotification(kEventCloseTaskLayer);
}
