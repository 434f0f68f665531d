/*
 * Takes a snapshot of the screen as plain strings and formats it. readScreen asks for the scene
 * name and the toast, then collect walks the node tree once and adds dialogs and texts. To save
 * repeated casts, kindOf keeps one NodeKind per dynamic type, and textOf relies on that kind for
 * its static casts. shownText and collectTexts use the same pieces for one node or a subtree.
 */
#include "tools/driver/ScreenReader.h"

#include <string>

#include "app/frame/ParentScene.h"
#include "app/ui/DialogRoot.h"
#include "app/ui/Toast.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "tools/driver/NodeClass.h"

namespace drv {

namespace {

// What a class of node shows, found once per class.
enum class Shows { kNothing, kLabel, kText, kAtlas, kField, kButton };
struct NodeKind {
  Shows shows = Shows::kNothing;
  bool dialog = false;
};

// The first cast that succeeds decides, so a class that fits several takes the earliest. The
// result may depend only on the class, because kindOf reuses it for other nodes of the same type.
NodeKind kindOfClass(const eng::Node* node) {
  NodeKind k;
  if (dynamic_cast<const eng::Label*>(node))
    k.shows = Shows::kLabel;
  else if (dynamic_cast<const eng::ui::Text*>(node))
    k.shows = Shows::kText;
  else if (dynamic_cast<const eng::ui::TextAtlas*>(node))
    k.shows = Shows::kAtlas;
  else if (dynamic_cast<const eng::ui::TextField*>(node))
    k.shows = Shows::kField;
  else if (dynamic_cast<const eng::ui::Button*>(node))
    k.shows = Shows::kButton;
  // Asked apart from the chain above, so a class can both show text and count as a dialog.
  k.dialog = dynamic_cast<const DialogRoot*>(node) != nullptr;
  return k;
}

// The node must not be null, as the table takes its typeid. Each thread fills its own table, so no
// lock is needed.
NodeKind kindOf(const eng::Node* node) {
  static thread_local ClassTable<NodeKind> kinds;
  return kinds.get(node, kindOfClass);
}

// The casts are unchecked: shows must come from kindOf for this same node.
std::string textOf(const eng::Node* node, Shows shows) {
  switch (shows) {
    case Shows::kLabel: return static_cast<const eng::Label*>(node)->getString();
    case Shows::kText: return static_cast<const eng::ui::Text*>(node)->getString();
    case Shows::kAtlas: return static_cast<const eng::ui::TextAtlas*>(node)->getString();
    case Shows::kField: return static_cast<const eng::ui::TextField*>(node)->getString();
    case Shows::kButton: {
      const std::string& title = static_cast<const eng::ui::Button*>(node)->getTitleText();
      // A button without a title gives an empty string rather than "[]", so collect leaves it out.
      return title.empty() ? std::string() : "[" + title + "]";
    }
    case Shows::kNothing: break;
  }
  return std::string();
}

void collect(const eng::Node* node, ScreenState& state) {
  static const std::string toastName = kToastNodeName;
  // Visibility is tested from the starting node down; a hidden ancestor above it goes unnoticed.
  if (node == nullptr || !node->isVisible() || node->getName() == toastName) return;
  const NodeKind kind = kindOf(node);
  if (kind.dialog) {
    state.dialogs.push_back("dialog " + std::to_string(static_cast<const DialogRoot*>(node)->getDialogId()));
  }
  if (kind.shows != Shows::kNothing) {
    std::string text = textOf(node, kind.shows);
    if (!text.empty()) state.texts.push_back(std::move(text));
  }
  for (const eng::Node* child : node->getChildren()) collect(child, state);
}

}  // namespace

std::string shownText(const eng::Node* node) { return node == nullptr ? std::string() : textOf(node, kindOf(node).shows); }

void collectTexts(const eng::Node* root, std::vector<std::string>& out) {
  ScreenState state;
  collect(root, state);
  // Replaces what out held; dialogs found on the way are dropped.
  out = std::move(state.texts);
}

ScreenState readScreen() {
  ScreenState state;
  eng::Scene* running = eng::Director::getInstance()->getRunningScene();
  if (running == nullptr) {
    state.scene = "(none)";
    return state;
  }
  if (auto* scene = nodeAs<ParentScene>(running)) {
    state.scene = scene->getSceneName();
  } else {
    state.scene = "(transition)";
  }
  // Read separately because collect skips the toast's node, which keeps its text out of texts.
  state.toast = toastText();
  // Room for as many texts as the last screen showed: screens change little
  // from one frame to the next.
  static thread_local size_t lastTexts = 0;
  state.texts.reserve(lastTexts);
  collect(running, state);
  lastTexts = state.texts.size();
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
