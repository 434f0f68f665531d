#pragma once
#include <functional>
#include <utility>

#include "app/DialogQueue.h"

class DialogRoot;
struct GameRewardItem;

// Name of the reward display on the running scene.
constexpr const char* kAwardNodeName = "AwardNode";

// The one place where dialogs are opened. Every entry follows one pattern:
// create the dialog, hand it the caller's data in a fixed order, push it onto
// the queue with its z-order. Whether it waits in the queue is the dialog's
// own queued flag. Entries are added here by the screens that bring the
// dialogs; amounts of beans travel as 64-bit values. Main thread only.
class DialogLoader {
 public:
  static DialogLoader* getInstance();

  // T::create(args...), then fill(dialog), then DialogQueue::push(dialog, z).
  // Null (and nothing pushed) when the dialog cannot be created.
  template <typename T, typename Fill, typename... Args>
  static T* add(int z, Fill&& fill, Args&&... args) {
    T* dialog = T::create(std::forward<Args>(args)...);
    if (dialog == nullptr) return nullptr;
    fill(dialog);
    DialogQueue::getInstance()->push(dialog, z);
    return dialog;
  }

  // The reward display: the rewards screens install how it is built (create
  // and initViews) and how it takes one more reward.
  struct AwardDisplay {
    std::function<DialogRoot*()> create;
    std::function<void(DialogRoot* display, const GameRewardItem& item, int mode)> setData;
  };
  static void setAwardDisplay(AwardDisplay display);
  // A reward display already on the running scene takes the reward; else a
  // new one is built, named, given the reward and pushed at kDialogZReward.
  // Nothing while no display is installed.
  static void addAwardNode(const GameRewardItem& item, int mode);

 private:
  DialogLoader() = default;
};
