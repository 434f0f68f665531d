/*
 * Fills the DialogLoader entries through which the ad dialogs are opened. Each entry adds its
 * dialog at a fixed z layer and hands its arguments to initViews, so installAdDialogs must run
 * before an entry is used.
 */
#include "rewards/AdDialogs.h"

#include "app/ui/DialogLoader.h"
#include "rewards/AdNode.h"
#include "rewards/FreeCoinNode.h"
#include "rewards/GameOverAdOffers.h"
#include "rewards/SubsidyNode.h"

void installAdDialogs() {
  DialogLoader::addAdNode.install([](int kind, bool queued) {
    // Captured by value, so the setup callback does not depend on the outer parameters staying
    // alive.
    DialogLoader::add<AdNode>(kDialogZAdOffer, [kind, queued](AdNode* d) { d->initViews(kind, queued); });
  });
  DialogLoader::addFreeNode.install([] {
    DialogLoader::add<FreeCoinNode>(kDialogZNormal, [](FreeCoinNode* d) { d->initViews(); });
  });
  DialogLoader::addDoubleWinNode.install([](int win) {
    DialogLoader::add<DoubleWinNode>(kDialogZOffer, [win](DoubleWinNode* d) { d->initViews(win); });
  });
  DialogLoader::addFreeCoinForGameOverNode.install([](int loss) {
    DialogLoader::add<FreeCoinForGameOverNode>(kDialogZOffer,
                                               [loss](FreeCoinForGameOverNode* d) { d->initViews(loss); });
  });
  DialogLoader::addSubsidyNode.install([] {
    DialogLoader::add<SubsidyNode>(kDialogZOffer, [](SubsidyNode* d) { d->initViews(); });
  });
}
