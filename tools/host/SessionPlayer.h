#pragma once
#include <functional>
#include <string>

#include "tools/host/HostJob.h"

class BaseGameScene;
class DialogRoot;
namespace eng {
class Node;
}

// The game-over panel shown over a table, or null.
const DialogRoot* gameOverPanel(const eng::Node* table);

// Plays one session through the screens, a step each frame, as a person
// would: waits for the hall, opens the table kind's room list, taps quick
// start, answers its own turns at the table (call the landlord, let others
// rob, the hint then play or else pass, the first reading the laizi chooser
// offers; or trustee once dealt), answers the dialogs a round can end in
// (takes the higher room, the subsidy or the advertisement offered),
// continues on the game-over buttons until the rounds are played, then goes
// back to the hall. It stops, saying why, when no next deal comes and nothing
// is offered to go on with.
class SessionPlayer {
 public:
  enum class Stage { kLaunching, kHall, kRoomList, kToTable, kDealing, kPlaying, kGameOver, kLeaving, kDone, kUnplayable, kStopped };

  using Say = std::function<void(const std::string& line)>;
  SessionPlayer(const HostOptions& options, Say say);

  // One frame's worth of looking and tapping; frameSeconds is the frame's length.
  void step(float frameSeconds);
  Stage stage() const { return stage_; }
  bool finished() const { return stage_ == Stage::kDone || stage_ == Stage::kUnplayable || stage_ == Stage::kStopped; }
  // Why the session stopped before its rounds were played (kStopped).
  const std::string& stopReason() const { return stopReason_; }
  int roundsPlayed() const { return rounds_; }
  // What the session waits for, for the report of a session that ran out of time.
  std::string waitingFor() const;

  // A table scene is given up when its first deal shows no card this long after it shows.
  static constexpr float kDealWaitSeconds = 20.f;
  // Pauses a person makes: before the first tap in the hall, between taps, on the game-over panel.
  static constexpr float kHallSettleSeconds = 1.5f;
  static constexpr float kTapRetrySeconds = 0.5f;
  static constexpr float kGameOverReadSeconds = 2.5f;
  // After continue, the next deal comes this long after at the latest.
  static constexpr float kNextDealWaitSeconds = 30.f;

 private:
  void enter(Stage stage);
  void playTurn(BaseGameScene* table);
  // Answers a dialog a round can end in as a player would; false when the
  // top dialog is none of them.
  bool answerDialog();
  // Between rounds in the hall: answers its dialogs and quick starts again.
  void backInTheHall(bool mayTap);
  // Gives the session up when no next deal came for kNextDealWaitSeconds.
  void stopWithoutADeal();
  // Taps the shown, enabled node at path under root (or by name anywhere
  // under it), saying words first; false when there is none.
  bool press(const eng::Node* root, const std::string& path, const std::string& words);

  HostOptions options_;
  Say say_;
  Stage stage_ = Stage::kLaunching;
  // Seconds in the stage, and since the last tap.
  float inStage_ = 0.f;
  float sinceTap_ = 0.f;
  int rounds_ = 0;
  bool trusteeAsked_ = false;
  std::string stopReason_;
  std::string lastToast_;
  // The own-turn control last seen (compared, never touched).
  const void* control_ = nullptr;
};
