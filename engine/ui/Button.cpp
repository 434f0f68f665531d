/*
 * Holds a button's three picture names and picks the one to show. Each name passes through
 * checked(), so a stored name is either empty or one the texture cache could supply at that time;
 * of the three, only the normal picture affects the button's size.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Texture.h"

namespace eng {
namespace ui {

Button* Button::create() { return createWithInit<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
  Button* button = create();
  if (button) button->loadTextures(normal, pressed, disabled);
  return button;
}

bool Button::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

std::string Button::checked(const std::string& file) const {
  if (file.empty() || !TextureCache::getInstance().addImage(file)) return std::string();
  return file;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  loadTextureNormal(normal);
  loadTexturePressed(pressed);
  loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
  normal_ = checked(file);
  // Without a normal picture the size is left as it was, not reset to zero.
  if (!normal_.empty()) adaptSize(TextureCache::getInstance().sizeOf(normal_));
}

void Button::loadTexturePressed(const std::string& file) { pressed_ = checked(file); }

void Button::loadTextureDisabled(const std::string& file) { disabled_ = checked(file); }

const std::string& Button::getShownPicture() const {
  // Disabled is tested before highlighted, so a disabled button with its own picture never shows
  // the pressed one.
  if (!isEnabled() && !disabled_.empty()) return disabled_;
  if (isHighlighted() && !pressed_.empty()) return pressed_;
  return normal_;
}

}  // namespace ui
}  // namespace eng
