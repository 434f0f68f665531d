#include "tools/host/SessionPlayer.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "hall/HallScene.h"
#include "hall/RoomLayer.h"
#include "table/scenes/BaseGameScene.h"
#include "table/scenes/GameoverNode.h"
#include "table/scenes/TableEvents.h"
#include "app/DialogRoot.h"
#include "table/views/CardManager.h"
#include "table/views/HandCards.h"
#include "table/views/ViewManager.h"
#include "tools/driver/Lookup.h"
#include "tools/driver/ScreenReader.h"
#include "tools/driver/Touch.h"
#include "tools/host/HostOptions.h"

namespace {

constexpr const char* kKindButtons[] = {"middleNode/threeBtn", "middleNode/laiziBtn", "middleNode/fourBtn"};
constexpr const char* kQuickStart = "quickBtn";
constexpr const char* kTableBack = "topLeftNode/backBtn";
constexpr const char* kBack = "backBtn";
constexpr const char* kTrustee = "topRightNode/tuoguanBtn";
constexpr const char* kContinue = "jixuBtn";
constexpr const char* kOk = "okBtn";
constexpr const char* kCancel = "cancleBtn";
constexpr const char* kHint = "tipBtn";
// The game-over panel as the screen reader names it.
const std::string kPanelDialog = "dialog " + std::to_string(GameoverNode::kDialogId);

eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
HallScene* hall() { return dynamic_cast<HallScene*>(running()); }
BaseGameScene* table() { return dynamic_cast<BaseGameScene*>(running()); }

// A shown button by name under root, or null.
eng::ui::Button* shownButton(const eng::Node* root, const char* name) {
  auto* button = root == nullptr ? nullptr : dynamic_cast<eng::ui::Button*>(drv::findByName(root, name));
  return button != nullptr && button->isVisibleInTree() ? button : nullptr;
}

bool tapButton(const eng::Node* root, const char* name) {
  eng::ui::Button* button = shownButton(root, name);
  if (button == nullptr || !button->isEnabled()) return false;
  drv::tap(button);
  return true;
}

}  // namespace

const DialogRoot* gameOverPanel(const eng::Node* table) {
  std::vector<DialogRoot*> dialogs;
  drv::findAllByClass<DialogRoot>(table, dialogs);
  for (DialogRoot* dialog : dialogs) {
    if (dialog->getDialogId() == GameoverNode::kDialogId && dialog->isVisibleInTree()) return dialog;
  }
  return nullptr;
}

SessionPlayer::SessionPlayer(const HostOptions& options, Say say) : options_(options), say_(std::move(say)) {}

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
  }
  return "?";
}

void SessionPlayer::step(float frameSeconds) {
  inStage_ += frameSeconds;
  sinceTap_ += frameSeconds;
  const bool mayTap = sinceTap_ >= kTapRetrySeconds;
  switch (stage_) {
    case Stage::kLaunching:
      if (hall() != nullptr) enter(Stage::kHall);
      return;
    case Stage::kHall:
      if (hall() != nullptr && inStage_ >= kHallSettleSeconds && mayTap) {
        // Offers and gifts the hall opens by itself are closed first.
        const drv::ScreenState screen = drv::readScreen();
        if (!screen.dialogs.empty()) {
          say_("player: presses the back key over " + screen.dialogs.back());
          drv::pressBack();
          sinceTap_ = 0.f;
          return;
        }
        const char* path = kKindButtons[static_cast<int>(options_.table)];
        if (drv::tapPath(hall()->getRootNode(), path)) {
          say_(std::string("player: taps the ") + tableKindWord(options_.table) + " tables (" + path + ")");
          enter(Stage::kRoomList);
        }
        sinceTap_ = 0.f;
      }
      return;
    case Stage::kRoomList:
      if (mayTap) {
        auto* rooms = running() == nullptr ? nullptr : drv::findByClass<RoomLayer>(running());
        if (rooms != nullptr && drv::tapPath(rooms->getLayoutRoot(), kQuickStart)) {
          say_("player: taps quick start on the room list");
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
      if (t == nullptr) return;
      HandCards* hand = t->getCardManager() == nullptr ? nullptr : t->getCardManager()->getHand();
      if (t->getGameState() != GameStatus::GameOver && t->getCardManager() != nullptr &&
          t->getCardManager()->getHandCardNum() > 0 && hand != nullptr && !hand->isDealing()) {
        enter(Stage::kPlaying);
        return;
      }
      if (rounds_ == 0 && inStage_ >= kDealWaitSeconds) enter(Stage::kUnplayable);
      return;
    }
    case Stage::kPlaying: {
      BaseGameScene* t = table();
      if (t == nullptr) return;
      if (t->getGameState() == GameStatus::GameOver) {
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
      if (rounds_ < options_.rounds) {
        // A notice over the panel (the higher room, an offer after the
        // game) takes the touches: a person closes it first.
        const drv::ScreenState screen = drv::readScreen();
        if (gameOverPanel(t) != nullptr && !screen.dialogs.empty() && screen.dialogs.back() != kPanelDialog) {
          say_("player: presses the back key over " + screen.dialogs.back());
          drv::pressBack();
          return;
        }
        // The panel's continue when it shows, else the one on the table.
        const eng::Node* panel = gameOverPanel(t);
        if (panel == nullptr && t->getTableLayer() != nullptr) panel = t->getTableLayer()->getChildByTag(kTagGameoverBtn);
        if (tapButton(panel, kContinue)) {
          say_("player: taps continue on the game-over panel");
          trusteeAsked_ = false;
          enter(Stage::kDealing);
        }
        return;
      }
      // The back key closes the dialogs over the table, then the table's
      // back button leaves it.
      const drv::ScreenState screen = drv::readScreen();
      if (!screen.dialogs.empty()) {
        say_("player: presses the back key over " + screen.dialogs.back());
        drv::pressBack();
        return;
      }
      if (drv::tapPath(t->getRootNode(), kTableBack)) {
        say_("player: taps back to leave the table");
        enter(Stage::kLeaving);
      }
      return;
    }
    case Stage::kLeaving:
      if (hall() != nullptr) enter(Stage::kDone);
      return;
    case Stage::kDone:
    case Stage::kUnplayable:
      return;
  }
}

void SessionPlayer::playTurn(BaseGameScene* t) {
  eng::Layer* layer = t->getTableLayer();
  if (layer == nullptr) return;
  // A person looks at a new control a moment before touching it.
  eng::Node* control = nullptr;
  for (int tag : {kTagCallorRobLord, kTagLizeOutSelector, kTagOutCardNode}) {
    if (control == nullptr) control = layer->getChildByTag(tag);
  }
  if (control != control_) {
    control_ = control;
    sinceTap_ = 0.f;
  }
  if (sinceTap_ < kTapRetrySeconds) return;
  if (options_.trustee) {
    if (!trusteeAsked_ && drv::tapPath(t->getRootNode(), kTrustee)) {
      trusteeAsked_ = true;
      say_("player: taps trustee");
      sinceTap_ = 0.f;
    }
    return;
  }
  if (eng::Node* bid = layer->getChildByTag(kTagCallorRobLord)) {
    const bool call = t->getGameState() != GameStatus::RobLord;
    if (tapButton(bid, call ? kOk : kCancel)) {
      say_(call ? "player: bids for the landlord" : "player: declines to rob");
    }
    sinceTap_ = 0.f;
    return;
  }
  if (eng::Node* chooser = layer->getChildByTag(kTagLizeOutSelector)) {
    if (auto* reading = drv::findByClass<eng::ui::Button>(chooser)) {
      drv::tap(reading);
      say_("player: takes the first reading of the wild cards");
    }
    sinceTap_ = 0.f;
    return;
  }
  eng::Node* panel = layer->getChildByTag(kTagOutCardNode);
  if (panel == nullptr) return;
  sinceTap_ = 0.f;
  // The hint selects, the play button sends what it selected. With nothing
  // bigger the hint may pass at once and take the panel away.
  const bool hinted = tapButton(panel, kHint);
  panel = layer->getChildByTag(kTagOutCardNode);
  if (panel == nullptr) {
    say_("player: taps hint, which passes");
  } else if (tapButton(panel, kOk)) {
    say_(hinted ? "player: taps hint, then play" : "player: taps play");
  } else if (tapButton(panel, kCancel)) {
    say_(hinted ? "player: taps hint, nothing bigger: taps pass" : "player: taps pass");
  }
}
