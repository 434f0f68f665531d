/*
 * Connects the loader's entry points to the store's dialogs and the bag. Each installed function
 * creates its dialog at the normal depth and runs initViews on it, so callers can open one without
 * including its class.
 */
#include "exchange/ExchangeDialogs.h"

#include "app/ui/DialogLoader.h"
#include "exchange/BagNode.h"
#include "exchange/ExchangeFailNode.h"
#include "exchange/ExchangeLayer.h"
#include "exchange/ExchangeThemePreviewLayer.h"
#include "exchange/ExchangeTipLayer.h"

void installExchangeDialogs() {
  DialogLoader::addExchangeLayer.install(
      [] { DialogLoader::add<ExchangeLayer>(kDialogZNormal, [](ExchangeLayer* d) { d->initViews(); }); });
  // The prop id is captured by value because the inner function outlives this parameter.
  DialogLoader::addExchangeFailNode.install([](int costPropId) {
    DialogLoader::add<ExchangeFailNode>(kDialogZNormal, [costPropId](ExchangeFailNode* d) { d->initViews(costPropId); });
  });
  DialogLoader::addExchangeTipLayer.install(
      [] { DialogLoader::add<ExchangeTipLayer>(kDialogZNormal, [](ExchangeTipLayer* d) { d->initViews(); }); });
  DialogLoader::addExchangeThemePreviewLayer.install([] {
    DialogLoader::add<ExchangeThemePreviewLayer>(kDialogZNormal, [](ExchangeThemePreviewLayer* d) { d->initViews(); });
  });
  // The page goes the same way and becomes the bag's first tab.
  DialogLoader::addBagNode.install(
      [](int page) { DialogLoader::add<BagNode>(kDialogZNormal, [page](BagNode* d) { d->initViews(page); }); });
}
