#include "rewards/RewardsDialogs.h"

#include "app/DialogLoader.h"
#include "rewards/AwardNode.h"

void installRewardsDialogs() {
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
}
