/*
 * Keeps one shared calendar, emptied in place so held pointers stay valid.
 */
#include "app/state/DialyAwardData.h"

DialyAwardData* DialyAwardData::getInstance() {
  static DialyAwardData* instance = new DialyAwardData();
  return instance;
}

void DialyAwardData::clear() { *this = DialyAwardData(); }
