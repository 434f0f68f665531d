#include "hall/NoNetNode.h"

#include "app/java/JavaCalls.h"
#include "app/state/AppGlobals.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/ui/LayoutLoader.h"

namespace {
constexpr const char* kLayout = "noNetNode.csb";
}

NoNetNode* NoNetNode::create() { return eng::createWithInit<NoNetNode>(); }

void NoNetNode::initViews() {
  initDialog(kDialogId, false, kDialogSlideIn, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  eng::Node* layout = eng::ui::LayoutLoader::load(kLayout);
  if (layout == nullptr) return;
  layout->setPosition(g_offsetWinSizeX, 0.f);
  getRootNode()->addChild(layout);
  if (auto* get = eng::ui::findChildAs<eng::ui::Widget>(layout, "getBtn")) {
    get->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchGetBtn(s, t); });
  }
  if (auto* close = eng::ui::findChildAs<eng::ui::Widget>(layout, "closeBtn")) {
    close->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchCloseBtn(s, t); });
  }
}

void NoNetNode::onTouchGetBtn(eng::Ref*, eng::ui::TouchEventType type) {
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
