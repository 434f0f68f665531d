/*
 * Turns a task-list record into a category and a vector of tasks. The read method resets the
 * answer, checks the result code, takes the category from element 0 and then converts the elements
 * one by one through readTask, keeping their order. The activity task of a daily list is held
 * apart, so it does not become an ordinary row.
 */
#include "rewards/TaskListAnswer.h"

#include <memory>

#include "app/state/TaskData.h"
#include "engine/core/Log.h"
#include "net/proto/IDataX.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"

namespace {

TaskListItem readTask(const IDataX& e, int category) {
  TaskListItem task;
  e.GetInt(record_keys::kTaskId, task.taskId);
  e.GetInt(record_keys::kTarget, task.target);
  e.GetInt(record_keys::kProgress, task.progress);
  e.GetShort(record_keys::kStatus, task.status);
  e.GetShort(record_keys::kTaskAction, task.action);
  // The category decides whether this field is read: an achievement keeps the default extraAward.
  if (category == kTaskCategoryDaily) e.GetInt(record_keys::kCount, task.extraAward);
  int rooms = 0;
  if (e.GetIntArraySize(record_keys::kList, rooms)) {
    for (int i = 0; i < rooms; ++i) {
      int32_t room = 0;
      if (e.GetIntArrayElement(record_keys::kList, i, room)) task.roomIds.push_back(room);
    }
  }
  record_reader::readText(e, record_keys::kTitle, task.title);
  record_reader::readText(e, record_keys::kDescription, task.descText);
  record_reader::readText(e, record_keys::kAwardText, task.awardText);
  return task;
}
}  // namespace

bool TaskListAnswer::read(IDataX* record) {
  *this = TaskListAnswer();
  if (record == nullptr) return false;
  int32_t result = -1;
  if (!record->GetInt(record_keys::kResult, result) || result != 0) return false;
  int size = 0;
  if (!record->GetDataXArraySize(record_keys::kTasks, size) || size <= 0) return false;
  IDataX* first = nullptr;
  if (!record->GetDataXArrayElement(record_keys::kTasks, 0, &first) || first == nullptr) return false;
  int16_t kind = 0;
  // The element is owned here, so the temporary unique_ptr frees it once its type is read. The
  // loop below fetches element 0 again.
  std::unique_ptr<IDataX>(first)->GetShort(record_keys::kType, kind);
  if (kind != kTaskCategoryDaily && kind != kTaskCategorySystem) return false;
  category = kind;
  for (int i = 0; i < size; ++i) {
    IDataX* element = nullptr;
    if (!record->GetDataXArrayElement(record_keys::kTasks, i, &element) || element == nullptr) {
      eng::log("TaskListAnswer: element %d of the task list is not a record", i);
      tasks.clear();
      return false;
    }
    TaskListItem task = readTask(*std::unique_ptr<IDataX>(element), category);
    // A daily list with ids 12, 39, 15 gives tasks 12 and 15, and 39 goes to active. An
    // achievement with the same id stays in the list.
    if (category == kTaskCategoryDaily && task.taskId == kTaskIdActive) {
      haveActive = true;
      active = task;
      continue;
    }
    tasks.push_back(std::move(task));
  }
  return true;
}
