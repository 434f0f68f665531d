#include "tools/driver/ScreenReader.h"

#include "app/DialogRoot.h"
#include "app/ParentScene.h"
#include "app/Toast.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace drv {

std::string shownText(const eng::Node* node) {
  if (auto* label = dynamic_cast<const eng::Label*>(node)) return label->getString();
  if (auto* text = dynamic_cast<const eng::ui::Text*>(node)) return text->getString();
  if (auto* atlas = dynamic_cast<const eng::ui::TextAtlas*>(node)) return atlas->getString();
  if (auto* field = dynamic_cast<const eng::ui::TextField*>(node)) return field->getString();
  if (auto* button = dynamic_cast<const eng::ui::Button*>(node)) {
    return button->getTitleText().empty() ? std::string() : "[" + button->getTitleText() + "]";
  }
  return std::string();
}

namespace {

void collect(const eng::Node* node, ScreenState& state) {
  if (node == nullptr || !node->isVisible() || node->getName() == kToastNodeName) return;
  if (auto* dialog = dynamic_cast<const DialogRoot*>(node)) {
    state.dialogs.push_back("dialog " + std::to_string(dialog->getDialogId()));
  }
  std::string text = shownText(node);
  if (!text.empty()) state.texts.push_back(text);
  for (const eng::Node* child : node->getChildren()) collect(child, state);
}

}  // namespace

void collectTexts(const eng::Node* root, std::vector<std::string>& out) {
  ScreenState state;
  collect(root, state);
  out = std::move(state.texts);
}

ScreenState readScreen() {
  ScreenState state;
  eng::Scene* running = eng::Director::getInstance()->getRunningScene();
  if (running == nullptr) {
    state.scene = "(none)";
    return state;
  }
  if (auto* scene = dynamic_cast<ParentScene*>(running)) {
    state.scene = scene->getSceneName();
  } else {
    state.scene = "(transition)";
  }
  state.toast = toastText();
  collect(running, state);
  return state;
}

std::string describe(const ScreenState& state) {
  std::string out = "scene " + state.scene;
  out += "\n  dialogs: ";
  if (state.dialogs.empty()) out += "none";
  for (size_t i = 0; i < state.dialogs.size(); ++i) out += (i ? ", " : "") + state.dialogs[i];
  out += "\n  toast: " + (state.toast.empty() ? std::string("none") : "\"" + state.toast + "\"");
  out += "\n  texts: ";
  if (state.texts.empty()) out += "none";
  for (size_t i = 0; i < state.texts.size(); ++i) out += (i ? " | " : "") + state.texts[i];
  return out;
}

std::string describeScreen() { return describe(readScreen()); }

}  // namespace drv
