#pragma once
#include <vector>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/ui/Widget.h"
#include "rules/DdzCard.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace eng

// The laizi reading chooser: one row of small cards per reading of the
// selection; the player touches a row and presses play, which posts
// kSceneMsgLaiziPlayChoice with the row. Takes every touch while shown.
class OLizeOutSelector : public eng::LayerColor {
 public:
  static OLizeOutSelector* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // Reorders the candidates' cards for display and builds a row for each.
  void setCandidateCards(std::vector<DdzCard>& candidates, signed char wildLevel);
  void updateSelected(signed char row);
  static float getHandCardPosX(signed char index, signed char count);
  bool touchBegan(eng::Touch* touch, eng::Event* event);
  void cbOutCard1(eng::Ref* sender, eng::ui::TouchEventType type);
  void cbOutCard(eng::Ref* sender);

  signed char getSelected() const { return selected_; }
  // The candidate rows, then the panel.
  const std::vector<eng::Rect>& getRows() const { return rows_; }
  eng::Sprite* getCheckMark() const { return checkMark_; }

 private:
  std::vector<eng::Rect> rows_;
  eng::Sprite* checkMark_ = nullptr;
  signed char selected_ = 0;
  eng::EventListenerTouchOneByOne* listener_ = nullptr;
};
