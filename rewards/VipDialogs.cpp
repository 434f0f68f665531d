/*
 * Gives the loader entries of the two VIP dialogs a callback each, which adds the dialog and runs
 * its initViews.
 */
#include "rewards/VipDialogs.h"

#include "app/ui/DialogLoader.h"
#include "rewards/VIPNode.h"
#include "rewards/VIPRuleNode.h"

void installVipDialogs() {
  DialogLoader::addVipNode.install(
      [] { DialogLoader::add<VIPNode>(kDialogZNormal, [](VIPNode* d) { d->initViews(); }); });
  DialogLoader::addVipRuleNode.install(
      [] { DialogLoader::add<VIPRuleNode>(kDialogZNormal, [](VIPRuleNode* d) { d->initViews(); }); });
}
