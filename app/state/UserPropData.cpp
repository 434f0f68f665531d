/*
 * Holds the shared prop map, created on first use and never freed.
 */
#include "app/state/UserPropData.h"

UserPropData* UserPropData::getInstance() {
  static UserPropData* instance = new UserPropData();
  return instance;
}

int UserPropData::getValue(int propId) const {
  // Unlike operator[], find adds no entry for an unknown id.
  auto it = props.find(propId);
  return it == props.end() ? 0 : it->second.value;
}
