#pragma once
#include <cstddef>
#include <vector>

class DialogRoot;

// The dialogs on screen, in registration order; the last is the front one.
// Main thread only.
class DialogManager {
 public:
  static DialogManager* instance();

  void registerDialog(DialogRoot* dialog);
  // Removes the dialog; when it was closed (not only covered by a pushed
  // scene) its queue entry goes and the next queued dialog may show.
  void unRegisterDialog(DialogRoot* dialog);

  bool isDialogEmpty() const { return dialogs_.empty(); }
  size_t dialogCount() const { return dialogs_.size(); }
  // The back key: closes the front dialog, if any.
  void closeFrontDialog();
  // Removes every dialog, the queued ones that show meanwhile included.
  void closeAllDialog();
  bool isShowing(int id) const;
  // Forgets every dialog (they are not closed).
  void reset() { dialogs_.clear(); }

 private:
  std::vector<DialogRoot*> dialogs_;
};
