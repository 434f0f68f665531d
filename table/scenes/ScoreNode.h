#pragma once
#include "app/ui/DialogRoot.h"
#include "table/scenes/ScoreData.h"

// The score breakdown of the hand: the five parts of the multiple, their
// product, the landlord's factor and the total. Follows every part change
// while it is open; any touch closes it.
class ScoreNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 11;

  static ScoreNode* create();
  // fromGameover places the panel beside the game-over panel.
  void initViews(bool fromGameover, const ScoreData& data);
  // With a ScoreData, copies it first.
  void updateUI(void* data);

  void onEnter() override;
  void onExit() override;
  bool touchBegan(eng::Touch* touch, eng::Event* event) override;

  const ScoreData& getData() const { return data_; }

 private:
  eng::Node* layout_ = nullptr;
  ScoreData data_;
};
