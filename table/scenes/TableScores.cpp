/*
 * Keeps the parts of the round's multiple and draws the total, base score and room title into
 * whichever labels are bound. A changed part is announced with a fresh breakdown, while the total
 * comes separately through setTotal and is not computed from the parts.
 */
#include "table/scenes/TableScores.h"

#include <string>

#include "app/state/AppGlobals.h"
#include "app/state/RoomData.h"
#include "app/state/TextHelpers.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableValues.h"

namespace {

constexpr const char* kMultipleUnit = ":;";
constexpr float kShakeSeconds = 0.15f;
constexpr float kShakeStep = 5.f;
constexpr unsigned kShakes = 2;
constexpr float kPulseSeconds = 0.2f;
constexpr float kPulseScale = 1.5f;
constexpr int kLandlordFactor = 2;

// A room level's title picture: the list's letter and the level within it.
struct TitleList {
  int first;
  const char* prefix;
};
constexpr TitleList kTitleLists[] = {
    {0, "gameScene/title/b"},
    {100, "gameScene/title/a"},
    {200, "gameScene/title/c"},
    {300, "gameScene/title/d"},
};
constexpr int kLevelsPerList = 100;

}  // namespace

ScoreData TableScores::data(bool ownLandlord) const {
  ScoreData data;
  data.brightMultiple = bright;
  data.callRobMultiple = callRob;
  data.bottomMultiple = bottom;
  data.bombMultiple = bomb;
  data.springMultiple = spring;
  data.lordFactor = ownLandlord ? kLandlordFactor : 1;
  return data;
}

// part is meant to be one of this object's own fields: it is changed through the reference before
// data reads the fields, so the posted breakdown includes it.
void TableScores::multiply(int& part, int factor, bool ownLandlord) {
  part = clampToInt(ScoreData::times(part, factor == 0 ? 1 : factor));
  ScoreData fresh = data(ownLandlord);
  // fresh lives on the stack, so observers must read it during the call and not keep the pointer.
  eng::NotificationCenter::getInstance().postNotification(table_events::kFreshScore, &fresh);
}

// The total and the base score stay as they are, and seat 0 keeps its dress-up because the loop
// starts at 1.
void TableScores::reset() {
  bright = callRob = bottom = bomb = spring = 1;
  for (int seat = 1; seat < kSeatSlots; ++seat) {
    g_selectPoke[seat] = kDefaultPoke;
    g_selectHead[seat] = kDefaultHead;
    g_selectClock[seat] = kDefaultClock;
    g_selectBubble[seat] = kDefaultBubble;
  }
}

void TableScores::setTotal(int multiple) {
  if (multiple == 0) multiple = 1;
  eng::ui::TextAtlas* label = labels_.multiple;
  if (multiple == total_ || multiple == 1) {
    total_ = multiple;
    if (label != nullptr) label->setString(getNoPointNumberForWan(multiple, kMultipleUnit));
    return;
  }
  // Set before the animation, whose callback reads total_ and not the argument, so a change during
  // the shake shows the newest number.
  total_ = multiple;
  if (label == nullptr) return;
  // The two moves cancel out, leaving the label in place. Two shakes take 2 * 0.3 = 0.6 seconds
  // before the text changes, and the pulse adds another 0.6.
  auto* shake = eng::Sequence::create(eng::MoveBy::create(kShakeSeconds, eng::Vec2(-kShakeStep, 0.f)),
                                      eng::MoveBy::create(kShakeSeconds, eng::Vec2(kShakeStep, 0.f)));
  // The callback captures this and the label, so this object must outlive the running action.
  label->runAction(eng::Sequence::create(
      eng::Repeat::create(shake, kShakes),
      eng::CallFunc::create([this, label] { label->setString(getNoPointNumberForWan(total_, kMultipleUnit)); }),
      eng::ScaleTo::create(kPulseSeconds, kPulseScale), eng::DelayTime::create(kPulseSeconds),
      eng::ScaleTo::create(kPulseSeconds, 1.f)));
}

void TableScores::updateBaseScore(int roomId) {
  baseScore_ = RoomData::getInstance()->getRoomInfoByRoomId(roomId).baseScore;
  if (labels_.baseScore != nullptr) labels_.baseScore->setString(std::to_string(baseScore_));
}

// Level 205 falls in the list starting at 200 and loads "gameScene/title/c5.png". A level of 400
// or more keeps the current picture.
void TableScores::showTitle(int level) {
  if (labels_.title == nullptr || level < 0) return;
  for (const TitleList& list : kTitleLists) {
    if (level >= list.first && level < list.first + kLevelsPerList) {
      labels_.title->loadTexture(list.prefix + std::to_string(level - list.first) + ".png");
      return;
    }
  }
}
