#pragma once
#include <string>
#include <vector>

// What the screens show, in a few readable lines: the running scene, the
// dialogs on screen, the toast and the visible texts.
struct ScreenState {
  std::string scene;
  std::vector<std::string> dialogs;
  std::string toast;
  std::vector<std::string> texts;

  bool operator==(const ScreenState& o) const {
    return scene == o.scene && dialogs == o.dialogs && toast == o.toast && texts == o.texts;
  }
  bool operator!=(const ScreenState& o) const { return !(*this == o); }
};

ScreenState readScreen();
std::string describe(const ScreenState& state);
