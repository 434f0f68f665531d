/*
 * Offers two ways out when there is no network: getBtn restarts the application and closeBtn ends
 * it. initViews wires both buttons from the layout, and each handler closes the dialog before it
 * restarts or ends anything.
 */
#include "hall/NoNetNode.h"

#include "app/java/JavaCalls.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/DialogLayout.h"

namespace {
constexpr const char* kLayout = "noNetNode.csb";
}

NoNetNode* NoNetNode::create() { return eng::createWithInit<NoNetNode>(); }

void NoNetNode::initViews() {
  eng::Node* layout = loadDialogLayout(this, kDialogId, kLayout);
  if (layout == nullptr) return;
  if (auto* get = eng::ui::findChildAs<eng::ui::Widget>(layout, "getBtn")) {
    get->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchGetBtn(s, t); });
  }
  if (auto* close = eng::ui::findChildAs<eng::ui::Widget>(layout, "closeBtn")) {
    close->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchCloseBtn(s, t); });
  }
}

void NoNetNode::onTouchGetBtn(eng::Ref*, eng::ui::TouchEventType type) {
  // The listener also hears the other phases of a touch; acting on ENDED alone runs these steps
  // once per tap.
  if (type != eng::ui::TouchEventType::ENDED) return;
  call_java_interface(kJavaMainActivity, "sendException");
  closeDialog(nullptr, type);
  xRestartGame();
}

void NoNetNode::onTouchCloseBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  closeDialog(nullptr, type);
  eng::Director::getInstance()->end();
}
