/*
 * Keeps two tallies per card level and derives the number on each label from them. remaining_
 * belongs to the node, starts at the full count and falls as cards are passed to subLeftCard. The
 * own-hand tally is static, so it can be set without a node, but creating a node or calling
 * clearData empties it for all. updateUI combines the two, so after setSelfCardData the caller has
 * to redraw.
 */
#include "table/views/CardHelpNode.h"

#include <cstring>
#include <string>

#include "app/frame/MusicController.h"
#include "app/state/TextHelpers.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/IntervalActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/core/ResetHooks.h"
#include "rules/CardCodes.h"
#include "table/views/WidgetButtons.h"

namespace {
constexpr const char* kLayout = "cardHelpNode.csb";
constexpr const char* kLeftPicture = "gameScene/cardHelpLeft.png";
constexpr const char* kOutPicture = "gameScene/cardHelpOut.png";
constexpr signed char kRankCount = 4;
constexpr signed char kJokerCount = 1;
constexpr signed char kDecks4P = 2;

// The arrays are indexed by level - 1, so a code whose level is outside 1..15 is skipped rather
// than reaching past their ends.
bool isCountedLevel(int level) { return level >= 1 && level <= CardHelpNode::kLevels; }
}  // namespace

signed char CardHelpNode::s_selfCardData[CardHelpNode::kLevels] = {};

CardHelpNode* CardHelpNode::create(bool fourPlayer) { return eng::createWithInit<CardHelpNode>(fourPlayer); }

bool CardHelpNode::init(bool fourPlayer) {
  if (!Node::init()) return false;
  leftMode_ = 1;
  fourPlayer_ = fourPlayer ? 1 : 0;
  std::memset(s_selfCardData, 0, sizeof s_selfCardData);
  root_ = eng::ui::LayoutLoader::load(kLayout);
  if (root_ == nullptr) return false;
  addChild(root_);
  button_ = bindButton(root_, "bg/btn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
  // The layout numbers its labels from the highest level down: level 15 takes AtlasLabel_1 and
  // level 1 takes AtlasLabel_15.
  for (int level = 1; level <= kLevels; ++level)
    labels_[level - 1] =
        eng::ui::findChildAs<eng::ui::TextAtlas>(root_, "bg/AtlasLabel_" + std::to_string(kLevels + 1 - level));
  clearData();
  updateUI();
  return true;
}

void CardHelpNode::onEnter() { Node::onEnter(); }
void CardHelpNode::onExit() { Node::onExit(); }

void CardHelpNode::setSelfCardData(const signed char* cards, int count) {
  // Cleared before the null check, so a null hand empties the record; the reset hook below relies
  // on this.
  std::memset(s_selfCardData, 0, sizeof s_selfCardData);
  if (cards == nullptr) return;
  for (int i = 0; i < count; ++i) {
    const int level = seqToLevel(cards[i]);
    if (isCountedLevel(level)) ++s_selfCardData[level - 1];
  }
}

signed char CardHelpNode::selfCount(int level) { return isCountedLevel(level) ? s_selfCardData[level - 1] : 0; }

// Levels from kLevelSmallJoker up have one card per deck and the others four; the four-player
// table doubles this to 2 and 8.
signed char CardHelpNode::fullCount(int level) const {
  const signed char one = level >= kLevelSmallJoker ? kJokerCount : kRankCount;
  return fourPlayer_ ? one * kDecks4P : one;
}

signed char CardHelpNode::getRemaining(int level) const { return isCountedLevel(level) ? remaining_[level - 1] : 0; }

eng::ui::TextAtlas* CardHelpNode::getLabel(int level) const {
  return isCountedLevel(level) ? labels_[level - 1] : nullptr;
}

void CardHelpNode::setLeftCardData(const signed char remaining[kLevels]) {
  if (remaining == nullptr) return;
  // The size is taken from the member because the parameter is only a pointer; the caller must
  // supply all 15 entries in level order.
  std::memcpy(remaining_, remaining, sizeof remaining_);
  updateUI();
}

void CardHelpNode::subLeftCard(const signed char* cards, signed char count) {
  if (cards == nullptr) return;
  for (int i = 0; i < count; ++i) {
    const int level = seqToLevel(cards[i]);
    if (isCountedLevel(level) && remaining_[level - 1] > 0) --remaining_[level - 1];
  }
  updateUI();
}

void CardHelpNode::clearData() {
  std::memset(s_selfCardData, 0, sizeof s_selfCardData);
  // fullCount reads fourPlayer_, so init sets that flag before it calls clearData.
  for (int level = 1; level <= kLevels; ++level) remaining_[level - 1] = fullCount(level);
  updateUI();
}

void CardHelpNode::updateUI() {
  if (button_ != nullptr) {
    const char* picture = leftMode_ ? kLeftPicture : kOutPicture;
    button_->loadTextures(picture, picture, "");
  }
  for (int level = 1; level <= kLevels; ++level) {
    eng::ui::TextAtlas* label = labels_[level - 1];
    if (label == nullptr) continue;
    const int left = remaining_[level - 1];
    // With 4 cards of a level, one played by another seat and two in the own hand, remaining_ is
    // 3: left mode shows 3 - 2 = 1 and out mode 4 - 3 = 1. When the player's own cards go out,
    // both tallies must drop, or left mode subtracts those cards twice.
    const int shown = leftMode_ ? left - s_selfCardData[level - 1] : fullCount(level) - left;
    label->setString(to_string_platform(shown));
  }
}

void CardHelpNode::showAction() {
  eng::Node* bg = root_ != nullptr ? root_->getChildByName("bg") : nullptr;
  if (bg == nullptr) return;
  bg->setScaleX(0.f);
  // Unfolds sideways from zero width, overshoots to 1.1 in 0.2 s and settles at 1 in 0.1 s.
  bg->runAction(
      eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f, 1.f), eng::ScaleTo::create(0.1f, 1.f, 1.f), nullptr));
}

void CardHelpNode::onTouchBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  leftMode_ = leftMode_ ? 0 : 1;
  updateUI();
}

namespace {
const eng::ResetHook kSelfCardsReset("table.cardHelpSelfCards", [] { CardHelpNode::setSelfCardData(nullptr, 0); });
}  // namespace
