#pragma once
#include <vector>

#include "net/proto/TaskListItem.h"

class IDataX;

// One task-list answer ("s70") as the task dialog reads it: the category of
// its first element, its tasks in the server's order and, for a daily list,
// the activity task (id 39) taken out of it.
struct TaskListAnswer {
  int category = 0;
  std::vector<TaskListItem> tasks;
  bool haveActive = false;
  TaskListItem active;  // the last element with id 39 of a daily answer

  // False (and the answer left empty) for a result other than 0, no
  // elements, a category other than daily or achievement, or an element
  // that is not a record.
  bool read(IDataX* record);
};
