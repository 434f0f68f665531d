#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/DialogQueue.h"

class DialogRoot;
class OMsgRecommendItemNotify;
struct DailyAwardItem;
struct GameRewardItem;
struct OMsgTeJiaJinDouNotify;
struct ScoreData;

// Name of the reward display on the running scene.
constexpr const char* kAwardNodeName = "AwardNode";

// Writes the one line of an entry called while nothing is installed.
void logDialogEntryMissing(const char* name);

// One entry of the loader: a named, replaceable function. Calling an entry
// that is not installed logs one line and does nothing (a factory entry then
// gives null).
template <typename Signature>
class DialogEntry;

template <typename R, typename... Args>
class DialogEntry<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  explicit DialogEntry(const char* name) : name_(name) {}
  DialogEntry(const DialogEntry&) = delete;
  DialogEntry& operator=(const DialogEntry&) = delete;

  const char* name() const { return name_; }
  bool installed() const { return static_cast<bool>(function_); }
  // Installs function (an empty one uninstalls); returns what was there.
  Function install(Function function) {
    std::swap(function_, function);
    return function;
  }

  R operator()(Args... args) const {
    if (!function_) {
      logDialogEntryMissing(name_);
      return R();
    }
    return function_(std::forward<Args>(args)...);
  }

 private:
  const char* name_;
  Function function_;
};

// Every entry: name, then signature. Payloads passed by reference are read
// during the call only; a dialog that needs them later keeps its own copy.
#define DDZ_DIALOG_ENTRIES(X)                                                                            \
  /* hall */                                                                                             \
  X(addSettingsLayer, void())                                                                            \
  X(addRoomNodeLayer, void(int location))                                                                \
  X(addLoadingLayer, void())                                                                             \
  X(addNoNetNode, void())                                                                                \
  X(addGameRuleNode, void())                                                                             \
  /* table */                                                                                            \
  X(addChatLayer, void())                                                                                \
  X(addUserInfoNode, void(int seat))                                                                     \
  /* selfRow: the player's own row (-1 none); the rows keep the game-end record's order. */            \
  X(addGameoverNode, void(bool won, signed char players, std::vector<std::string>& names,                \
                          std::vector<int>& beanChanges, std::vector<long>& totals,                      \
                          std::vector<int>& vipExtras, int doubleTimes, int exchangeExtra,               \
                          std::vector<int>& playerFlags, int selfRow))                                   \
  X(addScoreNode, void(bool fromGameover, ScoreData& data))                                              \
  X(addPacketNode, void())                                                                               \
  X(addBankruptSubsidyLayer, void(int times, int beans, bool flag))                                      \
  X(addBeanTooMuchLayer, void(int room, bool changeRoom))                                                \
  X(addBeanTooMuchLayer_1, void(int room))                                                               \
  /* The table views' bankruptcy help: built (create, initViews, setBankruptData) but not pushed. */     \
  X(createBankruptHelpNode, DialogRoot*(int times, int beans, int room))                                 \
  /* shop */                                                                                             \
  X(addShopLayer, void(int tab))                                                                         \
  X(addThemePreviewLayer, void())                                                                        \
  X(addThemeShowNode, void(int propId))                                                                  \
  X(AddTeJiaJinDou, void(OMsgTeJiaJinDouNotify& offer))                                                  \
  X(addFirstPayLayer, void(OMsgRecommendItemNotify& offer, short kind, bool queued))                     \
  X(addReturnCoinLayer, void(OMsgRecommendItemNotify& offer))                                            \
  X(addPeakLayer, void(OMsgRecommendItemNotify& offer))                                                  \
  X(addPropPayLayer, void(OMsgRecommendItemNotify& offer, short kind))                                   \
  X(addPropNode, void(int tab))                                                                          \
  X(addLessZuanshiNodeNode_1, void())                                                                    \
  X(addLessZuanshiNodeNode_2, void(OMsgRecommendItemNotify& offer, int count, int type))                 \
  /* exchange store and bag */                                                                           \
  X(addExchangeLayer, void())                                                                            \
  X(addExchangeThemePreviewLayer, void())                                                                \
  X(addExchangeTipLayer, void())                                                                         \
  X(addExchangeFailNode, void(int costPropId))                                                           \
  X(addBagNode, void(int tab))                                                                           \
  /* tasks, sign-in, VIP and rewards */                                                                  \
  X(addTaskLayer, void())                                                                                \
  X(addActivityNode, void())                                                                             \
  X(addFreeNode, void())                                                                                 \
  /* Daily true: nothing when the gift was collected today (g_haveGetNewPlayer == getTheDate()). */      \
  X(addNewPlayerNode, void(bool daily))                                                                  \
  /* The display on the running scene (named kAwardNodeName) takes the reward, else a new one: see  */   \
  /* DialogLoader::showOrUpdate. */                                                                      \
  X(addAwardNode, void(GameRewardItem& item, int mode))                                                  \
  X(addActiveAwardNode, void(int a, int b, int c, int d, int e, bool flag))                              \
  X(addVipNode, void())                                                                                  \
  X(addVipRuleNode, void())                                                                              \
  X(addAdNode, void(int adKind, bool queued))                                                            \
  X(addFreeCoinForGameOverNode, void(int loss))                                                          \
  X(addDoubleWinNode, void(int win))                                                                     \
  X(addSubsidyNode, void())                                                                              \
  X(addLoginLayer, void(std::vector<DailyAwardItem>& days, int signFlags, int signDay))

// The one place where dialogs are opened: a table of entries, one per dialog,
// called as DialogLoader::addShopLayer(tab). Main thread only.
//
// The dialogs belong to the screen folders above app/, so each folder installs
// the entries of its own dialogs, once, from the composition root (client/):
//
//   void installShopDialogs() {
//     DialogLoader::addShopLayer.install([](int tab) {
//       DialogLoader::add<ShopLayer>(kDialogZNormal, [tab](ShopLayer* d) {
//         d->initViews();
//         d->showTabPage(tab);
//       });
//     });
//     ...
//   }
//
// Code in any folder then opens a dialog through its entry, whoever owns it.
// An entry that is not installed logs one line and does nothing. Tests install
// recorders (tests/support/DialogRecorder.h).
class DialogLoader {
 public:
  static DialogLoader* getInstance();

#define DDZ_DIALOG_ENTRY_MEMBER(name, signature) static DialogEntry<signature> name;
  DDZ_DIALOG_ENTRIES(DDZ_DIALOG_ENTRY_MEMBER)
#undef DDZ_DIALOG_ENTRY_MEMBER

  // The body of most entries: T::create(args...), then fill(dialog), then
  // DialogQueue::push(dialog, z). Null (and nothing pushed) when the dialog
  // cannot be created. Whether it waits in the queue is its own queued flag.
  template <typename T, typename Fill, typename... Args>
  static T* add(int z, Fill&& fill, Args&&... args) {
    T* dialog = T::create(std::forward<Args>(args)...);
    if (dialog == nullptr) return nullptr;
    fill(dialog);
    DialogQueue::getInstance()->push(dialog, z);
    return dialog;
  }

  // A dialog that takes more data while it is shown: the child named name on
  // the running scene gets update(dialog); else create() builds one, which is
  // named, updated and pushed at z. Nothing without a running scene or when
  // create gives null.
  static void showOrUpdate(const char* name, int z, const std::function<DialogRoot*()>& create,
                           const std::function<void(DialogRoot* dialog)>& update);

 private:
  DialogLoader() = default;
};
