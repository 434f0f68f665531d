#include "app/ClientState.h"

#include "app/AppGlobals.h"
#include "app/DialogLoader.h"
#include "app/DialogManager.h"
#include "app/DialogQueue.h"
#include "app/DialyAwardData.h"
#include "app/GameApp.h"
#include "app/GamePropData.h"
#include "app/JavaCalls.h"
#include "app/MusicController.h"
#include "app/OEntries.h"
#include "app/PayOrderGuard.h"
#include "app/RoomData.h"
#include "app/SceneManagerNode.h"
#include "app/ShopData.h"
#include "app/TaskData.h"
#include "app/UserData.h"
#include "app/UserPropData.h"
#include "engine/core/ResetHooks.h"
#include "net/proto/ProtocolSettings.h"

namespace {

void uninstallDialogEntries() {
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
