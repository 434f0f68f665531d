/*
 * Returns the app layer to its starting state for the reset hook registered at the end. The
 * application object goes first, then dialogs and scene pump, then globals and data. The data
 * singletons are not rebuilt: a default-constructed object is assigned over each, or its own clear
 * or reset runs, so pointers to them stay valid.
 */
#include "app/ClientState.h"

#include "app/GameApp.h"
#include "app/frame/MusicController.h"
#include "app/frame/SceneManagerNode.h"
#include "app/java/JavaCalls.h"
#include "app/java/OEntries.h"
#include "app/java/PayOrderGuard.h"
#include "app/state/AppGlobals.h"
#include "app/state/DialyAwardData.h"
#include "app/state/GamePropData.h"
#include "app/state/RoomData.h"
#include "app/state/ShopData.h"
#include "app/state/TaskData.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/ui/DialogQueue.h"
#include "engine/core/ResetHooks.h"
#include "net/proto/ProtocolSettings.h"

namespace {

void uninstallDialogEntries() {
// Expands once per entry in the list; the signature is unused because installing null needs no
// type.
#define DDZ_UNINSTALL_DIALOG_ENTRY(name, signature) DialogLoader::name.install(nullptr);
  DDZ_DIALOG_ENTRIES(DDZ_UNINSTALL_DIALOG_ENTRY)
#undef DDZ_UNINSTALL_DIALOG_ENTRY
}

}  // namespace

void resetClientState() {
  GameApp::destroy();
  DialogQueue::getInstance()->clear();
  DialogManager::instance()->reset();
  uninstallDialogEntries();
  SceneManagerNode::reset();
  resetAppGlobals();
  g_adTime = 0;
  clearRequestedAds();
  // This global lies outside ShopData, so the assignment to ShopData below would not empty it.
  g_shopPropListData.clear();
  *UserData::getInstance() = UserData();
  *RoomData::getInstance() = RoomData();
  *ShopData::getInstance() = ShopData();
  *GamePropData::getInstance() = GamePropData();
  *UserPropData::getInstance() = UserPropData();
  *OEntries::instance() = OEntries();
  TaskData::getInstance()->clear();
  DialyAwardData::getInstance()->clear();
  PayOrderGuard::getInstance()->reset();
  MusicController::getInstance()->reset();
  ProtocolSettings::reset();
}

// Every program that links the app registers this reset (app/CMakeLists.txt
// keeps the file linked in).
const eng::ResetHook kAppReset("app", resetClientState);
