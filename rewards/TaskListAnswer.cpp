#include "rewards/TaskListAnswer.h"

#include <memory>

#include "app/TaskData.h"
#include "engine/core/Log.h"
#include "net/proto/IDataX.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"

namespace {
constexpr unsigned short kKeyRooms = recordKey(-199);

TaskListItem readTask(const IDataX& e, int category) {
  TaskListItem task;
  e.GetInt(recordKey(-598), task.taskId);
  e.GetInt(recordKey(-597), task.target);
  e.GetInt(recordKey(-596), task.progress);
  e.GetShort(recordKey(-595), task.status);
  e.GetShort(recordKey(-587), task.action);
  if (category == kTaskCategoryDaily) e.GetInt(recordKey(-519), task.extraAward);
  int rooms = 0;
  if (e.GetIntArraySize(kKeyRooms, rooms)) {
    for (int i = 0; i < rooms; ++i) {
      int32_t room = 0;
      if (e.GetIntArrayElement(kKeyRooms, i, room)) task.roomIds.push_back(room);
    }
  }
  record_reader::readText(e, -594, task.title);
  record_reader::readText(e, -593, task.descText);
  record_reader::readText(e, -592, task.awardText);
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
  std::unique_ptr<IDataX>(first)->GetShort(record_keys::kTaskCategory, kind);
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
    if (category == kTaskCategoryDaily && task.taskId == kTaskIdActive) {
      haveActive = true;
      active = task;
      continue;
    }
    tasks.push_back(std::move(task));
  }
  return true;
}
