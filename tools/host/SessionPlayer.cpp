/*
 * Plays a session as a chain of stages: each frame step() runs the branch of the current stage,
 * and enter() moves to another one and zeroes both timers. Scenes, dialogs and buttons are looked
 * up afresh when they are needed, so a screen that changes between frames is simply seen as it is
 * then. Taps on named buttons go through press(), which finds the node, says the line and touches
 * it. Two timers pace all this: inStage_ for the pauses and limits of a stage, sinceTap_ for the
 * gap between taps. After the first round kDealing also covers a return to the hall, through
 * backInTheHall().
 */
#include "tools/host/SessionPlayer.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "hall/HallScene.h"
#include "hall/RoomLayer.h"
#include "table/scenes/BaseGameScene.h"
#include "table/scenes/GameoverNode.h"
#include "table/scenes/TableEvents.h"
#include "app/ui/DialogRoot.h"
#include "app/ui/Toast.h"
#include "table/views/CardManager.h"
#include "table/views/HandCards.h"
#include "table/views/ViewManager.h"
#include "tools/driver/Lookup.h"
#include "tools/driver/ScreenReader.h"
#include "tools/driver/Touch.h"
#include "tools/host/HostOptions.h"
#include "tools/host/HostScreen.h"

namespace {

// Indexed by options_.table cast to int, so the order here must follow the values of that enum.
constexpr const char* kKindButtons[] = {"middleNode/threeBtn", "middleNode/laiziBtn", "middleNode/fourBtn"};
constexpr const char* kQuickStart = "quickBtn";
constexpr const char* kTableBack = "topLeftNode/backBtn";
constexpr const char* kBack = "backBtn";
constexpr const char* kTrustee = "topRightNode/tuoguanBtn";
constexpr const char* kContinue = "jixuBtn";
constexpr const char* kOk = "okBtn";
constexpr const char* kCancel = "cancleBtn";
constexpr const char* kHint = "tipBtn";
// The dialogs that end a round a player answers, with the button a player
// takes: the higher room, the subsidy, the advertisement.
constexpr struct {
  const char* dialog;
  // Tried from left to right, and the first one that can be tapped is taken: "subsidy" tries
  // okBtn, then adBtn. nullptr fills an unused slot.
  const char* buttons[2];
  const char* words;
} kAnswers[] = {
    {"too many beans for the room", {"getBtn", nullptr}, "takes the higher room"},
    {"higher room notice", {"getBtn", nullptr}, "takes the higher room"},
    {"bankrupt help", {"getBtn", nullptr}, "takes the subsidy"},
    {"subsidy", {"okBtn", "adBtn"}, "takes the subsidy"},
    {"advertisement offer", {"adBtn", nullptr}, "watches the advertisement"},
    {"award", {"okBtn", nullptr}, "takes the award"},
};
constexpr const char* kPanelDialog = "game-over panel";

eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
// The cast gives null both when another scene runs and when none does, so callers test for the
// hall and for a running scene in one go.
HallScene* hall() { return dynamic_cast<HallScene*>(running()); }
BaseGameScene* table() { return dynamic_cast<BaseGameScene*>(running()); }

// A shown, enabled node at a path under root ("a/b"), or by name anywhere
// under it; null otherwise.
const eng::Node* tappable(const eng::Node* root, const std::string& path) {
  if (root == nullptr) return nullptr;
  // A slash picks the lookup by path, as in "topLeftNode/backBtn"; a bare name such as "okBtn" is
  // searched for anywhere under root.
  const eng::Node* node = path.find('/') == std::string::npos ? drv::findByName(root, path) : drv::findNode(root, path);
  if (node == nullptr || !node->isVisibleInTree()) return nullptr;
  // Only a disabled Button is refused here. A visible node of another class has no enabled state
  // to ask for and passes.
  auto* button = dynamic_cast<const eng::ui::Button*>(node);
  return button != nullptr && !button->isEnabled() ? nullptr : node;
}

// The top dialog over the running scene, or null.
const DialogRoot* topDialog() {
  const std::vector<const DialogRoot*> dialogs = shownDialogs(running());
  return dialogs.empty() ? nullptr : dialogs.back();
}

std::string topDialogName() { return dialogName(topDialog()); }

}  // namespace

const DialogRoot* gameOverPanel(const eng::Node* table) {
  std::vector<DialogRoot*> dialogs;
  drv::findAllByClass<DialogRoot>(table, dialogs);
  // Recognised by dialog id, and a hidden match does not end the search, so a shown panel further
  // on is still found.
  for (DialogRoot* dialog : dialogs) {
    if (dialog->getDialogId() == GameoverNode::kDialogId && dialog->isVisibleInTree()) return dialog;
  }
  return nullptr;
}

// The options are copied, so a later change to the caller's object does not reach a running
// session.
SessionPlayer::SessionPlayer(const HostOptions& options, Say say) : options_(options), say_(std::move(say)) {}

// With sinceTap_ at zero too, a stage that checks the tap gap makes its first tap half a second
// after it is entered at the earliest.
void SessionPlayer::enter(Stage stage) {
  stage_ = stage;
  inStage_ = 0.f;
  sinceTap_ = 0.f;
}

std::string SessionPlayer::waitingFor() const {
  switch (stage_) {
    case Stage::kLaunching: return "the hall to show";
    case Stage::kHall: return "the room list to open";
    case Stage::kRoomList: return "quick start on the room list";
    case Stage::kToTable: return "the table to show";
    case Stage::kDealing: return "the deal";
    case Stage::kPlaying: return "the round to end";
    case Stage::kGameOver: return "the game-over panel's buttons";
    case Stage::kLeaving: return "the hall after leaving the table";
    case Stage::kDone: return "nothing";
    case Stage::kUnplayable: return "a table screen that plays";
    case Stage::kStopped: return "nothing (stopped: " + stopReason_ + ")";
  }
  return "?";
}

void SessionPlayer::step(float frameSeconds) {
  // Kept after the toast has gone from the screen, because stopWithoutADeal() may quote it many
  // seconds later.
  const std::string toast = toastText();
  if (!toast.empty()) lastToast_ = toast;
  inStage_ += frameSeconds;
  sinceTap_ += frameSeconds;
  const bool mayTap = sinceTap_ >= kTapRetrySeconds;
  switch (stage_) {
    case Stage::kLaunching:
      if (hall() != nullptr) enter(Stage::kHall);
      return;
    case Stage::kHall:
      // The settle time runs from entering the stage, not from the last closed dialog; between
      // closings only the tap gap applies.
      if (hall() != nullptr && inStage_ >= kHallSettleSeconds && mayTap) {
        // Offers and gifts the hall opens by itself are closed first.
        if (topDialog() != nullptr) {
          say_("player: presses the back key over the " + topDialogName());
          drv::pressBack();
          sinceTap_ = 0.f;
          return;
        }
        const char* path = kKindButtons[static_cast<int>(options_.table)];
        if (press(hall()->getRootNode(), path,
                  std::string("player: taps the ") + tableKindWord(options_.table) + " tables (" + path + ")")) {
          enter(Stage::kRoomList);
        }
        // Reset after a failed press as well, so a missing or disabled button is looked for every
        // half second instead of every frame.
        sinceTap_ = 0.f;
      }
      return;
    case Stage::kRoomList:
      if (mayTap) {
        // Null until the room list has opened; the stage then stays and looks again after the tap
        // gap.
        auto* rooms = running() == nullptr ? nullptr : drv::findByClass<RoomLayer>(running());
        if (rooms != nullptr && press(rooms->getLayoutRoot(), kQuickStart, "player: taps quick start on the room list")) {
          enter(Stage::kToTable);
        }
        sinceTap_ = 0.f;
      }
      return;
    case Stage::kToTable:
      if (table() != nullptr) enter(Stage::kDealing);
      return;
    case Stage::kDealing: {
      BaseGameScene* t = table();
      if (t == nullptr) {
        // The table can go away after a round has been played. Before that, backInTheHall()
        // returns at once and the stage just waits.
        backInTheHall(mayTap);
        return;
      }
      HandCards* hand = t->getCardManager() == nullptr ? nullptr : t->getCardManager()->getHand();
      // The status must have left GameOver: right after continue the old round may still be on the
      // table, and kPlaying would count it a second time. A running deal animation also holds the
      // stage back.
      if (t->getGameState() != GameStatus::GameOver && t->getCardManager() != nullptr &&
          t->getCardManager()->getHandCardNum() > 0 && hand != nullptr && !hand->isDealing()) {
        enter(Stage::kPlaying);
        return;
      }
      // The first deal and later ones have separate limits: 20 s ends in kUnplayable here, while
      // stopWithoutADeal() acts only once a round has been played.
      if (rounds_ == 0 && inStage_ >= kDealWaitSeconds) enter(Stage::kUnplayable);
      // Answering a dialog does not restart the stage's time. With a dialog answered 10 s after
      // continue, the 30 s limit still ends 20 s later.
      if (rounds_ > 0 && mayTap && answerDialog()) return;
      stopWithoutADeal();
      return;
    }
    case Stage::kPlaying: {
      BaseGameScene* t = table();
      if (t == nullptr) return;
      if (t->getGameState() == GameStatus::GameOver) {
        // Counted once for a round, because the stage is left in the same step.
        ++rounds_;
        enter(Stage::kGameOver);
        return;
      }
      playTurn(t);
      return;
    }
    case Stage::kGameOver: {
      BaseGameScene* t = table();
      if (t == nullptr || inStage_ < kGameOverReadSeconds || !mayTap) return;
      sinceTap_ = 0.f;
      // With options_.rounds at 2, the first game over makes rounds_ 1 and goes on to continue;
      // the second makes it 2 and goes on to leave.
      if (rounds_ < options_.rounds) {
        // A notice over the panel (the higher room, an offer after the
        // game) takes the touches: a person closes it first.
        if (answerDialog()) return;
        // The panel is itself among the shown dialogs, so its name is excluded; otherwise the back
        // key would be pressed over the panel that holds the continue button.
        if (gameOverPanel(t) != nullptr && topDialog() != nullptr && topDialogName() != kPanelDialog) {
          say_("player: presses the back key over the " + topDialogName());
          drv::pressBack();
          return;
        }
        // The panel's continue when it shows, else the one on the table.
        const eng::Node* panel = gameOverPanel(t);
        // May still be null afterwards. press() then returns false, the stage stays, and the
        // search repeats after the tap gap.
        if (panel == nullptr && t->getTableLayer() != nullptr) panel = t->getTableLayer()->getChildByTag(kTagGameoverBtn);
        if (press(panel, kContinue, "player: taps continue on the game-over panel")) {
          // Trustee is asked for once in each round, so the next deal needs a fresh request.
          trusteeAsked_ = false;
          enter(Stage::kDealing);
        }
        return;
      }
      // The back key closes the dialogs over the table, then the table's
      // back button leaves it.
      if (topDialog() != nullptr) {
        say_("player: presses the back key over the " + topDialogName());
        drv::pressBack();
        return;
      }
      if (press(t->getRootNode(), kTableBack, "player: taps back to leave the table")) enter(Stage::kLeaving);
      return;
    }
    case Stage::kLeaving:
      if (hall() != nullptr) enter(Stage::kDone);
      return;
    case Stage::kDone:
    case Stage::kUnplayable:
    case Stage::kStopped:
      return;
  }
}

// The stage stays kDealing throughout: once a table runs again, step() takes its normal path and
// waits for the cards there.
void SessionPlayer::backInTheHall(bool mayTap) {
  HallScene* h = hall();
  if (rounds_ == 0 || h == nullptr) return;
  if (mayTap) {
    // Sent back to the hall between rounds (bankrupt, another room): a
    // player takes what is offered, closes the rest, and quick starts again.
    if (answerDialog()) return;
    const DialogRoot* top = topDialog();
    // The room list is a dialog too, but it holds the quick start button, so it must not be closed
    // with the others.
    if (top != nullptr && dynamic_cast<const RoomLayer*>(top) == nullptr) {
      say_("player: presses the back key over the " + topDialogName());
      drv::pressBack();
      sinceTap_ = 0.f;
      return;
    }
    auto* rooms = dynamic_cast<const RoomLayer*>(top);
    if (rooms != nullptr && press(rooms->getLayoutRoot(), kQuickStart, "player: taps quick start on the room list")) {
      sinceTap_ = 0.f;
      return;
    }
    const char* path = kKindButtons[static_cast<int>(options_.table)];
    // The table kind is tapped only with no dialog on top. A room list without a usable quick
    // start falls through to the time limit instead.
    if (top == nullptr &&
        press(h->getRootNode(), path,
              std::string("player: taps the ") + tableKindWord(options_.table) + " tables (" + path + ")")) {
      sinceTap_ = 0.f;
      return;
    }
  }
  stopWithoutADeal();
}

void SessionPlayer::stopWithoutADeal() {
  if (rounds_ == 0 || inStage_ < kNextDealWaitSeconds) return;
  const DialogRoot* top = topDialog();
  // With no dialog and no toast seen this reads "no next deal 30 s after continue, and nothing
  // offered to go on with (no dialog on screen)". The cast to int keeps decimals out of the text.
  stopReason_ = "no next deal " + std::to_string(static_cast<int>(kNextDealWaitSeconds)) +
                " s after continue, and nothing offered to go on with (" +
                (top == nullptr ? std::string("no dialog") : "the " + topDialogName()) + " on screen" +
                (lastToast_.empty() ? std::string() : ", last toast \"" + lastToast_ + "\"") + ")";
  say_("player: stops: " + stopReason_);
  enter(Stage::kStopped);
}

// Leaves sinceTap_ alone: callers reset it themselves or through enter(), some of them on failure
// too. A null root counts as nothing to tap.
bool SessionPlayer::press(const eng::Node* root, const std::string& path, const std::string& words) {
  const eng::Node* node = tappable(root, path);
  if (node == nullptr) return false;
  // Said first: what the tap makes the table do is told after it.
  say_(words);
  drv::tap(node);
  return true;
}

// Looks at the top dialog alone. A known dialog whose buttons cannot be tapped also gives false,
// which lets the callers go on to the back key. On success it resets the tap gap itself.
bool SessionPlayer::answerDialog() {
  const DialogRoot* top = topDialog();
  if (top == nullptr) return false;
  const std::string name = dialogName(top);
  for (const auto& answer : kAnswers) {
    if (name != answer.dialog) continue;
    for (const char* button : answer.buttons) {
      if (button != nullptr && press(top, button, "player: " + std::string(answer.words) + " on the " + name + " (" + button + ")")) {
        sinceTap_ = 0.f;
        return true;
      }
    }
  }
  return false;
}

void SessionPlayer::playTurn(BaseGameScene* t) {
  eng::Layer* layer = t->getTableLayer();
  if (layer == nullptr) return;
  // A person looks at a new control a moment before touching it.
  eng::Node* control = nullptr;
  // Takes the first control present, in the same order in which the branches below handle them.
  for (int tag : {kTagCallorRobLord, kTagLizeOutSelector, kTagOutCardNode}) {
    if (control == nullptr) control = layer->getChildByTag(tag);
  }
  // Compared by address. A control that appears, goes or is replaced restarts the half-second
  // pause, so a new one is not touched in the frame it shows up.
  if (control != control_) {
    control_ = control;
    sinceTap_ = 0.f;
  }
  if (sinceTap_ < kTapRetrySeconds) return;
  if (options_.trustee) {
    // A failed press resets nothing, so the button is tried again on the next frame. Once it has
    // been tapped, the turns of this round are left alone.
    if (!trusteeAsked_ && press(t->getRootNode(), kTrustee, "player: taps trustee")) {
      trusteeAsked_ = true;
      sinceTap_ = 0.f;
    }
    return;
  }
  if (eng::Node* bid = layer->getChildByTag(kTagCallorRobLord)) {
    // One bid node serves both questions, and the game state tells them apart: in RobLord the
    // cancel button is tapped, in other states the ok button.
    const bool call = t->getGameState() != GameStatus::RobLord;
    press(bid, call ? kOk : kCancel, call ? "player: bids for the landlord" : "player: declines to rob");
    sinceTap_ = 0.f;
    return;
  }
  if (eng::Node* chooser = layer->getChildByTag(kTagLizeOutSelector)) {
    if (auto* reading = drv::findByClass<eng::ui::Button>(chooser)) {
      say_("player: takes the first reading of the wild cards");
      drv::tap(reading);
    }
    sinceTap_ = 0.f;
    return;
  }
  eng::Node* panel = layer->getChildByTag(kTagOutCardNode);
  if (panel == nullptr) return;
  sinceTap_ = 0.f;
  // The hint selects, the play button sends what it selected. With nothing
  // bigger the hint may pass at once and take the panel away.
  press(panel, kHint, "player: taps hint");
  // Fetched again because the pointer from before the hint may belong to a panel that is already
  // gone.
  panel = layer->getChildByTag(kTagOutCardNode);
  // Play is tried first; when its button is hidden or disabled, pass is tapped instead. With
  // neither usable, the next try comes after the tap gap.
  if (panel != nullptr && !press(panel, kOk, "player: taps play")) press(panel, kCancel, "player: taps pass");
}
