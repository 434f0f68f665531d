/*
 * Finds a layout's widget by path and attaches its touch handler. A null root skips the lookup and
 * gives null as a missing widget does, so callers must check the result before using it.
 */
#include "app/ui/WidgetBinding.h"

#include "engine/ui/LayoutLoader.h"

eng::ui::Widget* bindTouch(eng::Node* root, const std::string& path, eng::ui::Widget::TouchCallback handler) {
  auto* widget = root == nullptr ? nullptr : eng::ui::findChildAs<eng::ui::Widget>(root, path);
  if (widget != nullptr) widget->addTouchEventListener(std::move(handler));
  return widget;
}

eng::ui::Widget* bindWidget(eng::Node* root, const std::string& path, int tag, eng::ui::Widget::TouchCallback handler) {
  auto* widget = root == nullptr ? nullptr : eng::ui::findChildAs<eng::ui::Widget>(root, path);
  if (widget == nullptr) return nullptr;
  // Tag 0 counts as a real tag.
  if (tag >= 0) widget->setTag(tag);
  widget->setTouchEnabled(true);
  widget->addTouchEventListener(std::move(handler));
  return widget;
}
