/*
 * Wraps a decoded frame for notification observers and gives access to its record, which the frame
 * keeps owning.
 */
#include "net/DataXCmdObject.h"

DataXCmdObject* DataXCmdObject::create() {
  auto* object = new DataXCmdObject();
  object->autorelease();
  return object;
}

IDataX* commandRecord(void* object, const char* command) {
  // The cast is unchecked, so object must be null or point to a DataXCmdObject.
  auto* answer = static_cast<DataXCmdObject*>(object);
  if (answer == nullptr || command == nullptr) return nullptr;
  if (answer->m_dataXCmd.get_cmd_name() != command) return nullptr;
  return answer->m_dataXCmd.datax();
}
