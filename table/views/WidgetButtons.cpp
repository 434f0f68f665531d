/*
 * Finds a button by its path in a layout and binds a touch handler, and turns a press into the
 * click sound and a scene message.
 */
#include "table/views/WidgetButtons.h"

#include "app/frame/MusicController.h"
#include "app/frame/SceneManagerNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

eng::ui::Button* bindButton(eng::Node* root, const std::string& path, eng::ui::Widget::TouchCallback handler) {
  auto* button = eng::ui::findChildAs<eng::ui::Button>(root, path);
  // Without a button the handler is dropped.
  if (button != nullptr) button->addTouchEventListener(std::move(handler));
  return button;
}

void clickAndPost(int messageId, long value) {
  MusicController::getInstance()->playButtonClickEffect();
  SceneManagerNode::getInstance()->PostSceneMessage(messageId, value);
}
