#pragma once
#include <string>
#include <vector>

#include "app/state/DialyAwardData.h"
#include "app/state/LocalStore.h"
#include "app/state/TimeHelpers.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "rewards/RewardsDialogs.h"
#include "tests/hall/HallFixture.h"
#include "net/proto/IDataX.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/RewardsResponder.h"

namespace rewards_test {

// The client in the hall against the fake server, with its task and sign-in
// side answering.
class RewardsFixture : public hall_test::HallFixture {
 protected:
  void SetUp() override {
    HallFixture::SetUp();
    rewards.install(server);
    realDialogs = [] { installRewardsDialogs(); };
    // The new-player gift was claimed today: the hall does not open it at
    // start-up.
    setDataToLocal("OldNewTheDay", getTheDate());
  }
  // The hall, with the reward dialogs shown, not recorded, and the calendar
  // the test prepared: the hall's start-up
  // sign-in answer (an empty one from the fake server) does not replace it.
  void reachHallWithRewards() {
    DialyAwardData* shared = DialyAwardData::getInstance();
    const std::vector<DailyAwardItem> items = shared->awardItems;
    const int flags = shared->signFlags;
    const int day = shared->signDay;
    const bool today = shared->isGetToday;
    reachHall();
    shared->awardItems = items;
    shared->signFlags = flags;
    shared->signDay = day;
    shared->isGetToday = today;
  }
  template <typename T>
  std::vector<T*> shown() const {
    std::vector<T*> all;
    drv::findAllByClass<T>(eng::Director::getInstance()->getRunningScene(), all);
    return all;
  }
  template <typename T>
  T* one() const {
    std::vector<T*> all = shown<T>();
    return all.size() == 1 ? all.front() : nullptr;
  }
  // A request's integer field; -9999 when the request or the key is missing.
  int requestInt(const std::string& name, int key) const {
    const fake::Request* request = server.last(name);
    int32_t value = -9999;
    if (request != nullptr) request->record->GetInt(static_cast<unsigned short>(key), value);
    return value;
  }

  fake::RewardsResponder rewards;
};

inline bool visible(eng::Node* root, const std::string& path) {
  eng::Node* node = drv::findNode(root, path);
  return node != nullptr && node->isVisible();
}

}  // namespace rewards_test
