#pragma once
#include "app/ui/DialogRoot.h"

// The matching-wait dialog: covers the screen until "EVENT_CLOSE_LOADING_LAYER".
class LoadingLayer : public DialogRoot {
 public:
  static constexpr int kDialogId = 23;

  static LoadingLayer* create();
  void initViews();
  void onEnter() override;
  void onExit() override;
};
