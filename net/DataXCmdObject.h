#pragma once
#include "engine/core/Ref.h"
#include "net/proto/DataXCmd.h"

// One decoded frame carried to notification observers. Its record belongs to
// the object; an observer that keeps the object past the post retains it.
class DataXCmdObject : public eng::Ref {
 public:
  // A new autoreleased object holding an empty frame.
  static DataXCmdObject* create();

  DataXCmd m_dataXCmd;

 private:
  DataXCmdObject() = default;
};

// The record of a notification's object when its command name is command;
// null otherwise (another command, no object, no record).
IDataX* commandRecord(void* object, const char* command);
