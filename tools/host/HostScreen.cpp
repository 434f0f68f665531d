/*
 * Reads the running scene into plain strings that can be compared and printed. HostScreen::read
 * walks the node tree depth first, a parent before its children, and gathers dialogs and texts in
 * one pass; the toast comes from its own call. Two tables turn class names and node names into
 * words, and what they do not list is shown as it is. shownDialogs makes a similar walk but
 * returns the dialog objects themselves, for callers that need more than a name.
 */
#include "tools/host/HostScreen.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "app/frame/ParentScene.h"
#include "app/ui/DialogRoot.h"
#include "app/ui/Toast.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "tools/driver/ScreenReader.h"

namespace {

// Dialogs by class, in words.
constexpr struct {
  // Matched for equality with the demangled class name, so the order of the rows does not matter.
  // A renamed dialog class needs its row changed too, or the report shows the bare class name.
  const char* type;
  const char* words;
} kDialogWords[] = {
    {"LoadingLayer", "loading"},
    {"SettingsLayer", "settings"},
    {"GameRuleNode", "game rules"},
    {"NoNetNode", "no network"},
    {"RoomLayer", "room list"},
    {"FreeCoinNode", "free beans"},
    {"VIPNode", "VIP levels"},
    {"NewPlayerNode", "new player's gift"},
    {"VIPRuleNode", "VIP rules"},
    {"DoubleWinNode", "double the win offer"},
    {"FreeCoinForGameOverNode", "win back beans offer"},
    {"DailySignNode", "daily sign-in"},
    {"ActivityNode", "activities"},
    {"AwardNode", "award"},
    {"TaskLayer", "tasks"},
    {"AdNode", "advertisement offer"},
    {"ActiveAwardNode", "activity award"},
    {"SubsidyNode", "subsidy"},
    {"BagNode", "bag"},
    {"ExchangeTipLayer", "exchange notice"},
    {"ExchangeThemePreviewLayer", "exchange theme preview"},
    {"ExchangeLayer", "exchange store"},
    {"ExchangeFailNode", "exchange failed"},
    {"AddPropNode", "add a prop"},
    {"LessZuanshiNode_1", "too few diamonds"},
    {"LessZuanshiNode_2", "too few diamonds"},
    {"buyPropNode", "buy a prop"},
    {"BeanPackOffer", "bean pack offer"},
    {"OfferNode", "goods offer"},
    {"ShopLayer", "shop"},
    {"FirstPayLayer", "first purchase offer"},
    {"ShopThemePreviewLayer", "theme preview"},
    {"ThemePreviewLayer", "theme preview"},
    {"CoinSaleNode", "bean sale"},
    {"TrusteeNode", "trustee cover"},
    {"ScoreNode", "score breakdown"},
    {"PacketNode", "five-wins packet"},
    {"BankruptHelpNode", "bankrupt help"},
    {"BeanTooMuchLayer", "too many beans for the room"},
    {"BeanTooMuchLayer_1", "higher room notice"},
    {"UserInfoNode", "player info"},
    {"ChatNode", "chat"},
    {"GameoverNode", "game-over panel"},
};

// Texts by the name of the node that shows them.
constexpr struct {
  const char* node;
  const char* label;
} kTextLabels[] = {
    {"nameText", "name"},
    {"idText", "id"},
    {"coinTextAtlas", "beans"},
    {"ticketTextAtlas", "tickets"},
    {"zuanshiTextAtlas", "diamonds"},
    {"baseAtlasLabel", "base score"},
    {"peopleAtlasLabel", "players"},
    {"coinAtlasLabel", "bean window"},
};

std::string className(const DialogRoot* dialog) {
  // typeid of the dereferenced pointer gives the object's own class, not DialogRoot. It would
  // throw on a null pointer, which dialogName turns away first.
  const char* mangled = typeid(*dialog).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer that the caller must free, hence the deleter. When it
  // fails, the mangled name is returned instead.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

const char* labelOf(const std::string& node) {
  for (const auto& l : kTextLabels) {
    if (node == l.node) return l.label;
  }
  return nullptr;
}

void collect(const eng::Node* node, HostScreen& screen) {
  // Returning here drops the whole subtree, not just this node. The toast is left out because
  // read() reports it in its own field.
  if (node == nullptr || !node->isVisible() || node->getName() == kToastNodeName) return;
  if (auto* dialog = dynamic_cast<const DialogRoot*>(node)) screen.dialogs.push_back(dialogName(dialog));
  const std::string text = drv::shownText(node);
  if (!text.empty()) {
    // A node named "coinTextAtlas" that shows 20000 becomes "beans 20000"; with no label the text
    // stands alone.
    const char* label = labelOf(node->getName());
    screen.texts.push_back(label == nullptr ? text : std::string(label) + " " + text);
  }
  for (const eng::Node* child : node->getChildren()) collect(child, screen);
}

void collectDialogs(const eng::Node* node, std::vector<const DialogRoot*>& out) {
  // A hidden parent hides its dialogs, as in collect, but the toast node is not skipped here.
  if (node == nullptr || !node->isVisible()) return;
  if (auto* dialog = dynamic_cast<const DialogRoot*>(node)) out.push_back(dialog);
  for (const eng::Node* child : node->getChildren()) collectDialogs(child, out);
}

std::string joined(const std::vector<std::string>& items, const char* separator) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
  return out.empty() ? "none" : out;
}

}  // namespace

std::string dialogName(const DialogRoot* dialog) {
  if (dialog == nullptr) return "none";
  const std::string type = className(dialog);
  for (const auto& d : kDialogWords) {
    if (type == d.type) return d.words;
  }
  return type;
}

std::vector<const DialogRoot*> shownDialogs(const eng::Node* root) {
  // The pointers are borrowed from the tree and hold only as long as those nodes live.
  std::vector<const DialogRoot*> out;
  collectDialogs(root, out);
  return out;
}

HostScreen HostScreen::read() {
  HostScreen screen;
  eng::Scene* running = eng::Director::getInstance()->getRunningScene();
  // With no scene there is nothing to walk: the toast and both lists stay empty.
  if (running == nullptr) {
    screen.scene = "(none)";
    return screen;
  }
  // A running scene that is not a ParentScene has no name to ask for and is reported as a
  // transition; its nodes are still collected below.
  auto* scene = dynamic_cast<ParentScene*>(running);
  screen.scene = scene != nullptr ? scene->getSceneName() : "(transition)";
  screen.toast = toastText();
  collect(running, screen);
  return screen;
}

std::string HostScreen::describe() const {
  // The quotes tell a toast that reads "none" from no toast at all.
  return "scene " + scene + "\n  dialogs: " + joined(dialogs, ", ") +
         "\n  toast: " + (toast.empty() ? std::string("none") : "\"" + toast + "\"") +
         "\n  texts: " + joined(texts, " | ");
}

std::string HostScreen::describeDialogs() const { return "scene " + scene + ", dialogs: " + joined(dialogs, ", "); }
