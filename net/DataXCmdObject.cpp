#include "net/DataXCmdObject.h"

DataXCmdObject* DataXCmdObject::create() {
  auto* object = new DataXCmdObject();
  object->autorelease();
  return object;
}
