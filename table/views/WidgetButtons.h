#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng::ui {
class Button;
}

// The button at path under root with its touch handler bound; null (logged by
// the lookup) when the layout lacks it.
eng::ui::Button* bindButton(eng::Node* root, const std::string& path, eng::ui::Widget::TouchCallback handler);

// A table button's press: the click sound, then the scene message.
void clickAndPost(int messageId, long value = 0);
