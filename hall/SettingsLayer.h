#pragma once
#include <cstdint>

#include "app/ui/DialogRoot.h"

// The settings dialog: the music, effect and vibration switches (stored
// settings read by the players and the vibration call), the account switch,
// the customer-service page, feedback and a hidden version display.
class SettingsLayer : public DialogRoot {
 public:
  static constexpr int kDialogId = 25;
  // Tags of the controls.
  enum Tag {
    kTagSettingsTab = 0,
    kTagServiceTab = 1,
    kTagSuggestTab = 2,
    kTagMusic = 3,
    kTagEffect = 4,
    kTagVibrate = 5,
    kTagSwitchAccount = 7,
    kTagServicePage0 = 8,
    kTagServicePage1 = 9,
    kTagDial = 11,
    kTagFeedback = 12,
    kTagNoPhoneTab = 100,
  };
  static constexpr int kTabCount = 4;
  // Five taps on the version button within this window show the version.
  static constexpr int64_t kVersionTapWindowMs = 2000;
  static constexpr int kVersionTaps = 5;

  static SettingsLayer* create();
  void initViews();

  void showTab(int tab);
  void showSubTab(int page);
  void changeSwitch(int tag);
  void updateButtonStatus();
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBtn_ver(eng::Ref* sender, eng::ui::TouchEventType type);

  bool isMusicOn() const { return music_; }
  bool isEffectOn() const { return effect_; }
  bool isVibrateOn() const { return vibrate_; }

  // Leaves whatever runs for a new login scene: the observers of the running
  // scene (and of the hall under a table) go, the connection closes and the
  // old login is forgotten (no user, not verified) until the new one reports.
  static void switchAccount();

 private:
  void storeSwitches();
  void sendFeedback();
  void bind(eng::Node* from, const char* path, int tag);

  eng::Node* layout_ = nullptr;
  eng::Node* panels_[kTabCount] = {};
  bool music_ = true;
  bool effect_ = true;
  bool vibrate_ = true;
  int versionTaps_ = 0;
  int64_t versionSeriesMs_ = 0;
};
