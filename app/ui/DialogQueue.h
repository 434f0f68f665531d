#pragma once
#include <cstddef>
#include <list>

class DialogRoot;

namespace eng {
class Scene;
}

// Decides when a dialog joins a scene: a dialog that is not queued at once on
// the running scene; queued dialogs one at a time, in push order, each on the
// scene that was running when it was pushed. Entries hold counted references
// on their dialog and scene. Main thread only.
class DialogQueue {
 public:
  static DialogQueue* getInstance();

  void push(DialogRoot* dialog, int z);
  // Removes the entry of that dialog (not of another with the same id).
  void pop(DialogRoot* dialog);
  // Shows the front entry unless it is shown already or a dialog of its id is
  // on screen. Entries whose scene left the director's stack are dropped first.
  void next();

  size_t size() const { return entries_.size(); }
  // Drops every waiting dialog (a shown one leaves its scene).
  void clear();

 private:
  struct Entry {
    DialogRoot* dialog;
    eng::Scene* scene;
    int z;
  };
  void dropStaleEntries();
  static void release(Entry& entry);

  std::list<Entry> entries_;
};
