#pragma once
#include "app/frame/ParentScene.h"
#include "engine/Event.h"

namespace eng {
class EventListenerKeyboard;
class ProgressTimer;
}  // namespace eng

// The first scene: a loading picture with a bar while the Java part logs the
// player in; on its callback (or at once without a network) the hall
// replaces it. It talks to no server.
class LoginScene : public ParentScene {
 public:
  // The bar creeps to kHeldTicks / kBarTicks (90 %) and waits there.
  static constexpr int kHeldTicks = 180;
  static constexpr int kBarTicks = 200;

  // A new login scene after its init; null when init fails.
  static ParentScene* getInstance();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  virtual void onKeyReleased(eng::EventKeyboard::KeyCode key, eng::Event* event);

  // The road: the Java login after 0.5 s with a network, else the hall.
  void login();
  void delayLogin(float dt);
  void updateProgress(float dt);
  void intoHall(float dt);
  void onLoginCallBack(void* object);

  eng::ProgressTimer* getProgressBar() const { return progress_; }
  int getProgressTicks() const { return ticks_; }

 private:
  void finishBar();

  eng::EventListenerKeyboard* keyboard_ = nullptr;
  eng::ProgressTimer* progress_ = nullptr;
  int ticks_ = 0;
  // Last tick count written to the log, so a bar held at the top logs once.
  int loggedTicks_ = -1;
};
