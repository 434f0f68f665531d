/*
 * Defines the table of dialog entries and the shared routine that updates a dialog already on
 * screen or opens a new one.
 */
#include "app/ui/DialogLoader.h"

#include "app/ui/DialogRoot.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/Log.h"

#define DDZ_DIALOG_ENTRY_DEFINITION(name, signature) DialogEntry<signature> DialogLoader::name{#name};
// Each entry starts uninstalled, with its own identifier as the name used in the log.
DDZ_DIALOG_ENTRIES(DDZ_DIALOG_ENTRY_DEFINITION)
#undef DDZ_DIALOG_ENTRY_DEFINITION

void logDialogEntryMissing(const char* name) { eng::log("DialogLoader: %s is not installed", name); }

DialogLoader* DialogLoader::getInstance() {
  static DialogLoader* loader = new DialogLoader();
  return loader;
}

void DialogLoader::showOrUpdate(const char* name, int z, const std::function<DialogRoot*()>& create,
                                const std::function<void(DialogRoot* dialog)>& update) {
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  if (scene == nullptr || name == nullptr) return;
  // A child of that name that is not a DialogRoot casts to null, so a new dialog is built.
  if (auto* shown = dynamic_cast<DialogRoot*>(scene->getChildByName(name))) {
    if (update) update(shown);
    return;
  }
  DialogRoot* dialog = create ? create() : nullptr;
  if (dialog == nullptr) return;
  // The name is what lets a later call find this dialog and update it instead of opening another.
  dialog->setName(name);
  if (update) update(dialog);
  DialogQueue::getInstance()->push(dialog, z);
}
