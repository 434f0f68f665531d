/*
 * Binds five loader entry points to the concrete hall dialogs, so a caller can open one without
 * including its class. Nothing is shown here: a dialog is built when its entry is called.
 */
#include "hall/HallDialogs.h"

#include "app/ui/DialogLoader.h"
#include "app/ui/DialogRoot.h"
#include "hall/GameRuleNode.h"
#include "hall/LoadingLayer.h"
#include "hall/NoNetNode.h"
#include "hall/RoomLayer.h"
#include "hall/SettingsLayer.h"

void installHallDialogs() {
  DialogLoader::addRoomNodeLayer.install([](int location) {
    DialogLoader::add<RoomLayer>(kDialogZNormal, [location](RoomLayer* d) {
      // The views are built first, because the tab page for the location is then chosen on them.
      d->initViews();
      d->showTabPage(location);
    });
  });
  DialogLoader::addLoadingLayer.install(
      [] { DialogLoader::add<LoadingLayer>(kDialogZNormal, [](LoadingLayer* d) { d->initViews(); }); });
  DialogLoader::addNoNetNode.install(
      [] { DialogLoader::add<NoNetNode>(kDialogZNormal, [](NoNetNode* d) { d->initViews(); }); });
  DialogLoader::addGameRuleNode.install(
      [] { DialogLoader::add<GameRuleNode>(kDialogZNormal, [](GameRuleNode* d) { d->initViews(); }); });
  DialogLoader::addSettingsLayer.install(
      [] { DialogLoader::add<SettingsLayer>(kDialogZNormal, [](SettingsLayer* d) { d->initViews(); }); });
}
