#include "shop/OfferDialogs.h"

#include "app/DialogLoader.h"
#include "shop/AddPropNode.h"
#include "shop/LessZuanshiNode_1.h"

void installOfferDialogs() {
  DialogLoader::addPropNode.install([](int tab) {
    DialogLoader::add<AddPropNode>(kDialogZNormal, [tab](AddPropNode* d) { d->initViews(tab); });
  });
  DialogLoader::addLessZuanshiNodeNode_1.install([] {
    DialogLoader::add<LessZuanshiNode_1>(kDialogZOffer, [](LessZuanshiNode_1* d) { d->initViews(); });
  });
}
