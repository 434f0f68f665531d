/*
 * Matches a notification's object against a command name; the cast from void* is unchecked, so
 * object must be a DataXCmdObject or null.
 */
#include "hall/HallAnswers.h"

#include "net/DataXCmdObject.h"

IDataX* hallAnswerRecord(void* object, const char* command) { return commandRecord(object, command); }

bool isHallAnswer(void* object, const char* command) {
  const auto* answer = static_cast<DataXCmdObject*>(object);
  return answer != nullptr && command != nullptr && answer->m_dataXCmd.get_cmd_name() == command;
}
