/*
 * Both functions add the same suffix, so a value written by one is found by the other under the
 * plain key.
 */
#include "app/state/LocalStore.h"

#include "engine/UserDefault.h"

void setDataToLocal(const std::string& key, int value) {
  eng::UserDefault* store = eng::UserDefault::getInstance();
  store->setIntegerForKey(key + kLocalStoreSuffix, value);
  store->flush();
}

int getDataFromLocal(const std::string& key, int def) {
  return eng::UserDefault::getInstance()->getIntegerForKey(key + kLocalStoreSuffix, def);
}
