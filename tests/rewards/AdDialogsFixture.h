#pragma once
#include <string>
#include <vector>

#include "app/state/UserData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/NotificationCenter.h"
#include "net/proto/QzDataX.h"
#include "platform/JavaStandIn.h"
#include "rewards/RewardsDialogs.h"
#include "tests/rewards/RewardsFixture.h"
#include "tools/driver/Lookup.h"

namespace rewards_test {

constexpr int kAdAmount = 2022;
constexpr int kAdPropAmount = 10;

// (kind, amount) of each award claim "c100" the server was sent.
inline std::vector<std::pair<int, int>> claimsOf(const fake::GameServer& server) {
  std::vector<std::pair<int, int>> out;
  for (const fake::Request& r : server.requests()) {
    if (r.name != "c100") continue;
    int32_t kind = 0;
    int32_t amount = 0;
    r.record->GetInt(static_cast<unsigned short>(-599), kind);
    r.record->GetInt(static_cast<unsigned short>(-392), amount);
    out.emplace_back(kind, amount);
  }
  return out;
}

// The running hall with the reward dialogs, and what the server and the
// Java part were asked.
class AdDialogsFixture : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    reachHallWithRewards();
    // The amounts an ad promises, as the Java part hands them over.
    UserData* user = UserData::getInstance();
    user->adCoinAmount = user->adTaskAmount = user->adSubsidyAmount = kAdAmount;
    user->adCardCounterDays = user->adSeeCardsCount = kAdPropAmount;
    plat::JavaStandIn::getInstance().clearCalls();
  }
  void TearDown() override {
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    RewardsFixture::TearDown();
  }
  // The layout a dialog loaded.
  static eng::Node* layoutOf(eng::Node* dialog) {
    auto* root = static_cast<DialogRoot*>(dialog)->getRootNode();
    return root->getChildren().empty() ? nullptr : root->getChildren().front();
  }
  // The ad kinds asked of the Java part.
  std::vector<int> adsAsked() const {
    std::vector<int> kinds;
    for (const plat::JavaCall& c : plat::JavaStandIn::getInstance().callsTo("showNativeStatic")) {
      kinds.push_back(c.args.at(0).asInt());
    }
    return kinds;
  }
  // (kind, amount) of each award claim "c100".
  std::vector<std::pair<int, int>> claims() const { return claimsOf(server); }
  void count(const char* name) {
    eng::NotificationCenter::getInstance().addObserver(
        this, [this, n = std::string(name)](void*) { posted.push_back(n); }, name);
  }
  size_t postedCount(const std::string& name) const {
    size_t n = 0;
    for (const std::string& p : posted) n += p == name ? 1 : 0;
    return n;
  }
  std::vector<std::string> posted;
};

}  // namespace rewards_test
