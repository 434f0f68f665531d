/*
 * Feeds a vertical table view from a list's own task vector, acting as both its data source and
 * its delegate. The owner calls initViews once, then setData followed by reload, as new data alone
 * does not redraw the table. While on stage, the list also listens for claimed tasks and updates
 * its copy.
 */
#include "rewards/TaskLists.h"

#include "app/state/TaskData.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "rewards/RewardEvents.h"
#include "rewards/TaskListCell.h"

DailyTaskList* DailyTaskList::create() { return eng::createWithInit<DailyTaskList>(); }
SystemTaskList* SystemTaskList::create() { return eng::createWithInit<SystemTaskList>(); }

void TaskList::initViews() {
  m_table = eng::TableView::create(this, eng::Size(kViewWidth, m_height));
  if (m_table == nullptr) return;
  m_table->setDirection(eng::TableView::Direction::VERTICAL);
  m_table->setPosition(kViewX, kViewY);
  m_table->setDelegate(this);
  m_table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TOP_DOWN);
  addChild(m_table);
}

void TaskList::setData(std::vector<TaskListItem> tasks) { m_tasks = std::move(tasks); }

// Does nothing until initViews has made the table, so data may be set earlier.
void TaskList::reload() {
  if (m_table != nullptr) m_table->reloadData();
}

void TaskList::setVisible(bool visible) {
  if (m_table != nullptr) m_table->setVisible(visible);
}

void TaskList::onReceiveTaskComplete(void* object) {
  // The pointer is the task id itself packed into a void*, so it must not be dereferenced. No
  // reload is needed: the touched row has already changed its own look.
  markTaskCollected(m_tasks, static_cast<int>(reinterpret_cast<intptr_t>(object)));
}

void TaskList::onEnter() {
  eng::Node::onEnter();
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void* object) { onReceiveTaskComplete(object); }, kEventModifyTaskStatus);
}

void TaskList::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, kEventModifyTaskStatus);
  eng::Node::onExit();
}

ssize_t TaskList::numberOfCellsInTableView(eng::TableView*) { return static_cast<ssize_t>(m_tasks.size()); }

eng::Size TaskList::tableCellSizeForIndex(eng::TableView*, ssize_t) {
  return eng::Size(TaskListCell::kWidth, TaskListCell::kHeight);
}

// A row is not reused because setTaskData loads and adds a whole layout each time, and a second
// call would stack one layout on another. An index outside the vector gives an empty cell.
eng::TableViewCell* TaskList::tableCellAtIndex(eng::TableView* table, ssize_t idx) {
  // Every row is built anew; a cell offered for reuse goes.
  if (eng::TableViewCell* reused = table->dequeueCell()) reused->removeFromParentAndCleanup(true);
  TaskListCell* cell = TaskListCell::create();
  if (cell == nullptr) return nullptr;
  if (idx >= 0 && static_cast<size_t>(idx) < m_tasks.size()) cell->setTaskData(m_tasks[static_cast<size_t>(idx)]);
  return cell;
}
