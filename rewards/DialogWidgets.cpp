#include "rewards/DialogWidgets.h"

#include "app/AppGlobals.h"
#include "app/DialogRoot.h"
#include "app/SkeletonHelper.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

namespace dialog_widgets {

namespace {
constexpr const char* kGlowFolder = "common/btnGuang/";
constexpr const char* kGlowName = "btnGuang";
constexpr float kGlowX = 120.f;
constexpr float kGlowY = 50.f;
constexpr float kGlowScale = 0.9f;
}  // namespace

eng::Node* loadLayout(DialogRoot* dialog, const char* file) {
  eng::Node* layout = eng::ui::LayoutLoader::load(file);
  if (layout == nullptr) return nullptr;
  layout->setPosition(g_offsetWinSizeX, 0.f);
  dialog->getRootNode()->addChild(layout);
  return layout;
}

eng::ui::Widget* bindTouch(eng::Node* root, const std::string& path, TouchHandler handler) {
  if (root == nullptr) return nullptr;
  auto* widget = eng::ui::findChildAs<eng::ui::Widget>(root, path);
  if (widget != nullptr) widget->addTouchEventListener(std::move(handler));
  return widget;
}

eng::ui::Widget* bindClose(eng::Node* root, const std::string& path, DialogRoot* dialog) {
  return bindTouch(root, path, [dialog](eng::Ref* s, eng::ui::TouchEventType t) { dialog->closeDialog(s, t); });
}

void setNumber(eng::Node* root, const std::string& path, int64_t value, const std::string& suffix) {
  if (root == nullptr) return;
  if (auto* text = eng::ui::findChildAs<eng::ui::TextAtlas>(root, path)) {
    text->setString(std::to_string(value) + suffix);
  }
}

void addAdGlow(eng::Node* button) {
  if (button == nullptr) return;
  setSkeletonImage(button, eng::Vec2(kGlowX, kGlowY), kGlowFolder, kGlowName, -1, "newAnimation", kGlowScale,
                   1.f);
}

void closeNow(DialogRoot* dialog) { dialog->closeDialog(dialog, eng::ui::TouchEventType::ENDED); }

}  // namespace dialog_widgets
