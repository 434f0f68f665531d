/*
 * Shows a waiting dialog with a turning circle and a skeleton animation, and closes itself when
 * kEventCloseLoadingLayer is posted. initViews builds the picture from the layout, while onEnter
 * and onExit add and remove the observer, so the event reaches the dialog just while it is on
 * stage.
 */
#include "hall/LoadingLayer.h"

#include "app/state/SkeletonHelper.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/IntervalActions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/DialogLayout.h"
#include "screens/HallEvents.h"

namespace {
constexpr const char* kLayout = "loadingNode.csb";
constexpr float kTurnDegrees = 360.f;
constexpr float kTurnSeconds = 1.f;
}  // namespace

LoadingLayer* LoadingLayer::create() { return eng::createWithInit<LoadingLayer>(); }

void LoadingLayer::initViews() {
  eng::Node* layout = loadDialogLayout(this, kDialogId, kLayout);
  if (layout == nullptr) return;
  // The layout's close button is hidden, so the wait is ended by the event and not by a tap on
  // that button.
  if (eng::Node* close = eng::ui::findChild(layout, "closeBtn")) close->setVisible(false);
  if (eng::Node* circle = eng::ui::findChild(layout, "circle")) {
    circle->runAction(eng::RepeatForever::create(eng::RotateBy::create(kTurnSeconds, kTurnDegrees)));
  }
  setSkeletonImage(eng::ui::findChild(layout, "bg"), eng::Vec2(0, 0), "hallScene/loadingNode/", "match", -1,
                   "newAnimation", 1.f, 1.f);
}

void LoadingLayer::onEnter() {
  DialogRoot::onEnter();
  // The event is no touch, so the handler passes ENDED itself, as a finished tap would.
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void*) { closeDialog(nullptr, eng::ui::TouchEventType::ENDED); }, kEventCloseLoadingLayer);
}

void LoadingLayer::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, kEventCloseLoadingLayer);
  DialogRoot::onExit();
}
