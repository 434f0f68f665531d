/*
 * Fills DialogLoader's slots with functions that each create one dialog, so callers can open it
 * without including its class. Installation therefore comes before the first use of a slot. Each
 * function passes a z level and a set-up step, and the order inside that step depends on the
 * dialog.
 */
#include "shop/OfferDialogs.h"

#include "app/ui/DialogLoader.h"
#include "shop/AddPropNode.h"
#include "shop/BeanPackOffers.h"
#include "shop/CoinSaleNode.h"
#include "shop/FirstPayLayer.h"
#include "shop/LessZuanshiNode_1.h"
#include "shop/LessZuanshiNode_2.h"
#include "shop/buyPropNode.h"

void installOfferDialogs() {
  DialogLoader::addPropNode.install([](int tab) {
    // The tab is captured by value, while the set-up steps below capture by reference and so must
    // run before their opener returns.
    DialogLoader::add<AddPropNode>(kDialogZNormal, [tab](AddPropNode* d) { d->initViews(tab); });
  });
  DialogLoader::addLessZuanshiNodeNode_1.install([] {
    DialogLoader::add<LessZuanshiNode_1>(kDialogZOffer, [](LessZuanshiNode_1* d) { d->initViews(); });
  });
  DialogLoader::addLessZuanshiNodeNode_2.install([](OMsgRecommendItemNotify& offer, int count, int type) {
    DialogLoader::add<LessZuanshiNode_2>(kDialogZOffer, [&](LessZuanshiNode_2* d) {
      d->initViews();
      // Comes after initViews, because setData writes into labels of the loaded layout.
      d->setData(offer, count, type);
    });
  });
  // A notice without packs opens nothing.
  DialogLoader::AddTeJiaJinDou.install([](OMsgTeJiaJinDouNotify& offer) {
    if (offer.packs.empty()) return;
    DialogLoader::add<CoinSaleNode>(kDialogZOffer, [&](CoinSaleNode* d) {
      d->initViews();
      d->setData(offer);
    });
  });
  DialogLoader::addFirstPayLayer.install([](OMsgRecommendItemNotify& offer, short kind, bool queued) {
    DialogLoader::add<FirstPayLayer>(kDialogZOffer, [&](FirstPayLayer* d) {
      // The reverse order here: initViews draws the goods lines and prices straight from the
      // stored offer, so the offer must be in place first.
      d->setOffer(offer);
      d->initViews(kind, queued);
    });
  });
  DialogLoader::addPropPayLayer.install([](OMsgRecommendItemNotify& offer, short kind) {
    DialogLoader::add<buyPropNode>(kDialogZNormal, [&](buyPropNode* d) {
      d->setOffer(offer);
      d->initViews(kind);
    });
  });
  DialogLoader::addPeakLayer.install([](OMsgRecommendItemNotify& offer) {
    DialogLoader::add<PeakNode>(kDialogZOffer, [&](PeakNode* d) {
      d->setOffer(offer);
      d->initViews();
    });
  });
  DialogLoader::addReturnCoinLayer.install([](OMsgRecommendItemNotify& offer) {
    DialogLoader::add<ReturnCoinNode>(kDialogZOffer, [&](ReturnCoinNode* d) {
      d->setOffer(offer);
      d->initViews();
    });
  });
}
