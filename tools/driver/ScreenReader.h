#pragma once
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace drv {

// What the screens show, in a few readable lines: the running scene (its
// registered name, "(transition)" during a fade, "(none)" before the first
// frame), the dialogs on screen ("dialog <id>", in draw order), the toast and
// the visible texts (labels, texts, atlases, fields, "[title]" of buttons),
// depth first in draw order; hidden subtrees and the toast node are skipped.
struct ScreenState {
  std::string scene;
  std::vector<std::string> dialogs;
  std::string toast;
  std::vector<std::string> texts;

  bool operator==(const ScreenState& o) const {
    return scene == o.scene && dialogs == o.dialogs && toast == o.toast && texts == o.texts;
  }
  bool operator!=(const ScreenState& o) const { return !(*this == o); }
};

ScreenState readScreen();
// The text a node shows itself (a label, text, atlas, field, or "[title]" of a
// button); empty for any other node.
std::string shownText(const eng::Node* node);
// The shown texts of a subtree, depth first in draw order.
void collectTexts(const eng::Node* root, std::vector<std::string>& out);
// "scene X", then indented lines "dialogs: ...", "toast: ...", "texts: a | b".
std::string describe(const ScreenState& state);
// describe(readScreen()).
std::string describeScreen();

}  // namespace drv
