#pragma once
#include "app/ui/DialogRoot.h"

namespace eng::ui {
class ImageView;
}

// A read-only show of one table theme over the whole screen, with a close
// button: the reward dialogs' "watch" buttons open it.
class ThemePreviewLayer : public DialogRoot {
 public:
  static constexpr int kDialogId = 48;

  static ThemePreviewLayer* create();
  void initViews(int propId);
  void updateUI();

  int getPropId() const { return propId_; }
  eng::Node* getLayoutRoot() const { return layout_; }

 private:
  int propId_ = 0;
  eng::Node* layout_ = nullptr;
  eng::ui::ImageView* bg_ = nullptr;
};
