#pragma once
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
class Button;
class TextAtlas;
}  // namespace eng::ui

// The card counter: per rank from the big joker down to the three, either how
// many cards the other players may still hold ("left" mode) or how many have
// been played ("out" mode); its button switches the mode.
class CardHelpNode : public eng::Node {
 public:
  static constexpr int kLevels = 15;  // CardLevel 1..15, index level - 1

  // Null when the layout cannot be loaded. Empties the own-hand record.
  static CardHelpNode* create(bool fourPlayer);

  // Rebuilds the shared own-hand record from a hand of CardSeq codes; no redraw.
  static void setSelfCardData(const signed char* cards, int count);
  static signed char selfCount(int level);

  void setLeftCardData(const signed char remaining[kLevels]);
  // One card fewer left of each card's level, never below 0.
  void subLeftCard(const signed char* cards, signed char count);
  // Empty own hand, every rank back to the full count.
  void clearData();
  void updateUI();
  void showAction();
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  void onEnter() override;
  void onExit() override;

  bool isLeftMode() const { return leftMode_ != 0; }
  signed char getRemaining(int level) const;
  // The number shown for a level, as the label holds it.
  eng::ui::TextAtlas* getLabel(int level) const;
  eng::ui::Button* getButton() const { return button_; }

  bool init(bool fourPlayer);

 private:
  signed char fullCount(int level) const;

  signed char leftMode_ = 1;
  signed char fourPlayer_ = 0;
  eng::Node* root_ = nullptr;
  eng::ui::Button* button_ = nullptr;
  eng::ui::TextAtlas* labels_[kLevels] = {};
  signed char remaining_[kLevels] = {};

  static signed char s_selfCardData[kLevels];
};
