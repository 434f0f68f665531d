/*
 * Gives the dialog loader its functions for the store, the theme previews and, through
 * installOfferDialogs, the offers. Each one installed here adds its dialog at a fixed z order and
 * sets up its views.
 */
#include "shop/ShopDialogs.h"

#include "app/ui/DialogLoader.h"
#include "app/ui/DialogRoot.h"
#include "shop/OfferDialogs.h"
#include "shop/ShopLayer.h"
#include "screens/ShopThemePreviewLayer.h"
#include "shop/ThemePreviewLayer.h"

void installShopDialogs() {
  DialogLoader::addShopLayer.install([](int tab) {
    DialogLoader::add<ShopLayer>(kDialogZNormal, [tab](ShopLayer* d) {
      // The views come first, because showTabPage switches and fills the panels that initViews
      // creates.
      d->initViews();
      d->showTabPage(tab);
    });
  });
  DialogLoader::addThemePreviewLayer.install([] {
    DialogLoader::add<ShopThemePreviewLayer>(kDialogZNormal, [](ShopThemePreviewLayer* d) { d->initViews(); });
  });
  DialogLoader::addThemeShowNode.install([](int propId) {
    DialogLoader::add<ThemePreviewLayer>(kDialogZOffer, [propId](ThemePreviewLayer* d) { d->initViews(propId); });
  });
  installOfferDialogs();
}
