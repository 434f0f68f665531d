#pragma once
#include <string>

#include "engine/ui/Widget.h"

// Binding a layout's widgets to their touch handlers.

// The widget at path under root with the handler bound; null (logged by the
// lookup) when the layout lacks it.
eng::ui::Widget* bindTouch(eng::Node* root, const std::string& path, eng::ui::Widget::TouchCallback handler);
// The same, tagged (when tag is not negative) and made to take touches.
eng::ui::Widget* bindWidget(eng::Node* root, const std::string& path, int tag, eng::ui::Widget::TouchCallback handler);
