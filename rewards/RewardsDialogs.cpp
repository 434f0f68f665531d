/*
 * Fills the dialog loader's entries with functions that build the reward dialogs. Nothing is
 * created at installation: a dialog is built when its entry is called, so callers need the loader
 * and not the dialog classes. These entries must therefore be installed before the first call to
 * one of them.
 */
#include "rewards/RewardsDialogs.h"

#include "app/state/AppGlobals.h"
#include "app/state/TimeHelpers.h"
#include "app/ui/DialogLoader.h"
#include "rewards/ActiveAwardNode.h"
#include "rewards/ActivityNode.h"
#include "rewards/AdDialogs.h"
#include "rewards/AwardNode.h"
#include "rewards/DailySignNode.h"
#include "rewards/NewPlayerNode.h"
#include "rewards/TaskLayer.h"
#include "rewards/VipDialogs.h"

void installRewardsDialogs() {
  installAdDialogs();
  installVipDialogs();
  DialogLoader::addAwardNode.install([](GameRewardItem& item, int flag) {
    DialogLoader::showOrUpdate(
        kAwardNodeName, kDialogZReward,
        []() -> DialogRoot* {
          AwardNode* node = AwardNode::create();
          if (node != nullptr) node->initViews();
          return node;
        },
        [&item, flag](DialogRoot* dialog) {
          if (auto* award = dynamic_cast<AwardNode*>(dialog)) award->setData(item, flag);
        });
  });
  DialogLoader::addTaskLayer.install(
      [] { DialogLoader::add<TaskLayer>(kDialogZNormal, [](TaskLayer* d) { d->initViews(); }); });
  DialogLoader::addLoginLayer.install([](std::vector<DailyAwardItem>& days, int signFlags, int signDay) {
    DialogLoader::add<DailySignNode>(kDialogZNormal, [&](DailySignNode* d) {
      // The calendar data goes in before the views are built; the active award entry below does
      // the reverse, views first and then data.
      d->setData(days, signFlags, signDay);
      d->initViews();
    });
  });
  DialogLoader::addNewPlayerNode.install([](bool automatic) {
    // Skips only automatic openings on a day whose gift was claimed with the get button; an
    // opening by hand goes through.
    if (automatic && g_haveGetNewPlayer == getTheDate()) return;
    DialogLoader::add<NewPlayerNode>(kDialogZNormal, [automatic](NewPlayerNode* d) { d->initViews(automatic); });
  });
  DialogLoader::addActivityNode.install(
      [] { DialogLoader::add<ActivityNode>(kDialogZNormal, [](ActivityNode* d) { d->initViews(); }); });
  DialogLoader::addActiveAwardNode.install(
      [](int prop1, int count1, int prop2, int count2, int taskId, bool showAd) {
        DialogLoader::add<ActiveAwardNode>(kDialogZNormal, [=](ActiveAwardNode* d) {
          d->initViews();
          d->setData(prop1, count1, prop2, count2, taskId, showAd);
        });
      });
}
