#pragma once
#include <string>
#include <vector>

class DialogRoot;
namespace eng {
class Node;
}

// The screen as the host prints it: the running scene's name, its dialogs
// by what they are ("room list", "game-over panel"), the toast, and the
// texts labelled by what they show where a layout names them ("beans
// 20000"), in draw order; hidden subtrees and the toast node are skipped.
struct HostScreen {
  std::string scene;
  std::vector<std::string> dialogs;
  std::string toast;
  std::vector<std::string> texts;

  bool operator==(const HostScreen& o) const {
    return scene == o.scene && dialogs == o.dialogs && toast == o.toast && texts == o.texts;
  }
  bool operator!=(const HostScreen& o) const { return !(*this == o); }

  static HostScreen read();
  // "scene X", then indented lines "dialogs: ...", "toast: ...", "texts: a | b".
  std::string describe() const;
  // The dialogs only: "scene X, dialogs: none".
  std::string describeDialogs() const;
};

// What a dialog is, in words; its class name for one the host does not know.
std::string dialogName(const DialogRoot* dialog);
// The dialogs shown over a node tree, in draw order.
std::vector<const DialogRoot*> shownDialogs(const eng::Node* root);
