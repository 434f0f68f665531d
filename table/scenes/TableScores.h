#pragma once
#include <cstdint>

#include "table/scenes/ScoreData.h"

namespace eng::ui {
class ImageView;
class TextAtlas;
}  // namespace eng::ui

// The table's scores: the five parts of the round's multiple, the total the
// server last gave with its label, the room's base score with its label, and
// the room title picture of a room level.
class TableScores {
 public:
  // What it draws into; any may be null (a layout without it).
  struct Labels {
    eng::ui::TextAtlas* baseScore = nullptr;
    eng::ui::TextAtlas* multiple = nullptr;
    eng::ui::ImageView* title = nullptr;
  };

  void bind(const Labels& labels) { labels_ = labels; }

  // The breakdown the score panel shows; the landlord's counts twice.
  ScoreData data(bool ownLandlord) const;
  // A part grows by factor (0 counts as 1), held within int; the table
  // hears of the new breakdown ("kEventFreshScore").
  void multiply(int& part, int factor, bool ownLandlord);
  // Every part back to 1, and the other seats' dress-up back to the default.
  void reset();
  // The total multiple (0 counts as 1); a change other than to 1 shakes and
  // pulses the label before it shows.
  void setTotal(int multiple);
  int total() const { return total_; }
  // The base score of the room the player sits in.
  void updateBaseScore(int roomId);
  int baseScore() const { return baseScore_; }
  // The title picture of a room level; nothing for a level in no list.
  void showTitle(int level);

  int32_t bright = 1;
  int32_t callRob = 1;
  int32_t bottom = 1;
  int32_t bomb = 1;
  int32_t spring = 1;

 private:
  Labels labels_;
  int32_t total_ = 1;
  int32_t baseScore_ = 0;
};
