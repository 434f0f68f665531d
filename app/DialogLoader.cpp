/*
 * Routes rewards to a single display on the running scene through two callbacks that other code
 * installs. A display found by name takes the reward directly; otherwise one is created, named,
 * filled and queued, in that order, so it already holds its data when pushed.
 */
#include "app/DialogLoader.h"

#include "app/DialogRoot.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "net/proto/HallRecords.h"

DialogLoader* DialogLoader::getInstance() {
  static DialogLoader* loader = new DialogLoader();
  return loader;
}

namespace {
DialogLoader::AwardDisplay& awardDisplay() {
  static DialogLoader::AwardDisplay* display = new DialogLoader::AwardDisplay();
  return *display;
}
}  // namespace

void DialogLoader::setAwardDisplay(AwardDisplay display) { awardDisplay() = std::move(display); }

void DialogLoader::addAwardNode(const GameRewardItem& item, int mode) {
  AwardDisplay& display = awardDisplay();
  // Both callbacks are required, since calling an empty std::function throws.
  if (!display.create || !display.setData) return;
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return;
  // A child with this name that is no DialogRoot gives null here.
  if (auto* shown = dynamic_cast<DialogRoot*>(scene->getChildByName(kAwardNodeName))) {
    display.setData(shown, item, mode);
    return;
  }
  DialogRoot* dialog = display.create();
  if (dialog == nullptr) return;
  dialog->setName(kAwardNodeName);
  display.setData(dialog, item, mode);
  DialogQueue::getInstance()->push(dialog, kDialogZReward);
}
