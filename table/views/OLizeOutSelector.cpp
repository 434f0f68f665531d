/*
 * Shows each candidate as a row of cards and reports the index of the row the player picks.
 * setCandidateCards builds the view and fills rows_ with one box per candidate, then the panel's
 * box as the last entry, a layout that updateSelected and touchBegan rely on. Touches move
 * selected_; the play button posts it and removes the layer. The candidates keep their own order
 * and only their cards are rearranged, so the posted index fits the caller's vector.
 */
#include "table/views/OLizeOutSelector.h"

#include <algorithm>

#include "app/frame/MusicController.h"
#include "app/frame/SceneManagerNode.h"
#include "app/state/AppGlobals.h"
#include "engine/Create.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "net/link/SceneMessages.h"
#include "rules/LizeCore.h"
#include "table/views/PokerCard.h"
#include "table/views/TouchListeners.h"

namespace {
constexpr uint8_t kDimAlpha = 100;
constexpr const char* kCheckMark = "common/gou.png";
constexpr float kCheckScale = 0.8f;
constexpr int kCheckZ = 2;
constexpr float kCardScale = 0.35f;
constexpr int kCardZ = 1;
constexpr float kFirstRowY = 145.f;
constexpr float kRowGap = 15.f;
constexpr float kRowCentreX = 480.f;
constexpr float kMaxGap = 40.f;
constexpr const char* kPanel = "common/prop_bg1.png";
constexpr const char* kTitle = "gameScene/pokeNode/selectTip.png";
constexpr const char* kPlay = "gameScene/chupaiBtn.png";
constexpr const char* kPlayPressed = "gameScene/chupaiBtn_1.png";
constexpr float kPlayScale = 0.75f;
constexpr float kPlayDy = 50.f;
constexpr float kTitleDy = -5.f;
constexpr float kTitleMargin = 40.f;

// Plays with groups (trios and fours with wings) show grouped.
bool showsGrouped(int type) { return type >= DdzCardType::TrioWithSolo && type <= DdzCardType::FourWith2Pair; }
}  // namespace

OLizeOutSelector* OLizeOutSelector::create() { return eng::createWithInit<OLizeOutSelector>(); }

bool OLizeOutSelector::init() {
  return initWithColor(eng::Color4B(0, 0, 0, kDimAlpha), g_winSize.width, g_winSize.height);
}

void OLizeOutSelector::onEnter() {
  LayerColor::onEnter();
  listener_ = addSwallowingTouchListener(
      this, [this](eng::Touch* touch, eng::Event* event) { return touchBegan(touch, event); });
}

void OLizeOutSelector::onExit() {
  removeTouchListener(listener_);
  LayerColor::onExit();
}

float OLizeOutSelector::getHandCardPosX(signed char index, signed char count) {
  // Rows close up as they grow: 10 cards stand 20 apart, 5 cards 30 apart. With 5, index 0 lands
  // at 480 - 2 * 30 = 420 and index 4 at 540, centred on 480.
  const float gap = std::min(kMaxGap, 20.f + 2.f * (10 - count));
  return kRowCentreX + (index - (count - 1) / 2.f) * gap;
}

void OLizeOutSelector::setCandidateCards(std::vector<DdzCard>& candidates, signed char wildLevel) {
  // This also drops the previous check mark, so checkMark_ has to be made anew before anything
  // uses it.
  removeAllChildren();
  rows_.clear();
  checkMark_ = eng::Sprite::create(kCheckMark);
  checkMark_->setScale(kCheckScale);
  addChild(checkMark_, kCheckZ);
  for (size_t r = 0; r < candidates.size(); ++r) {
    DdzCard& candidate = candidates[r];
    if (showsGrouped(DdzCard::calcCardTypeRascal(candidate, wildLevel))) {
      DdzCard grouped;
      LizeCore::sortDdzCardByCount(candidate, grouped);
      // Only the cards are taken over; the candidate's other fields keep their values.
      candidate.cards = grouped.cards;
    } else {
      std::sort(candidate.cards.begin(), candidate.cards.end(), LizeCore::outCardCmpByLevel);
    }
    // The cap at 127 keeps the count within signed char, the type of the loop counter and of
    // getHandCardPosX.
    const auto count = static_cast<signed char>(std::min<size_t>(candidate.cards.size(), 127));
    eng::Rect first, last;
    for (signed char n = 0; n < count; ++n) {
      const Card& card = candidate.cards[n];
      PokerCard* view = PokerCard::create(card.seq, false, 0);
      if (view == nullptr) continue;
      view->setIsLizi(card.isRascal);
      view->setLizeReplaceLevel(card.replaceLevel);
      const float h = view->getContentSize().height;
      view->setPosition(getHandCardPosX(n, count), kFirstRowY + r * (h * kCardScale + kRowGap));
      view->setScale(kCardScale);
      addChild(view, kCardZ);
      // The box is read after position and scale are set, because it is in this layer's
      // coordinates and must match what the player sees and touches.
      if (n == 0) first = view->getBoundingBox();
      last = view->getBoundingBox();
    }
    rows_.emplace_back(first.getMinX(), first.getMinY(), last.getMaxX() - first.getMinX(),
                       first.getMaxY() - first.getMinY());
  }
  // Without candidates there is no panel and no play button, and rows_ stays empty, so touches
  // select nothing.
  if (rows_.empty()) return;
  const eng::Rect f = rows_.front();
  const eng::Rect l = rows_.back();
  // The margins are 40 on each side, 90 below the first row for the play button, and 35 above the
  // last row, since 125 - 90 = 35. Rows stack upwards, so the last one is the highest.
  const eng::Rect panel(f.getMinX() - 40, f.getMinY() - 90, l.getMaxX() - f.getMinX() + 80,
                        l.getMaxY() - f.getMinY() + 125);
  rows_.push_back(panel);

  auto* background = eng::Scale9Sprite::create(kPanel);
  background->setPreferredSize(panel.size);
  background->setPosition(panel.getMidX(), panel.getMidY());
  addChild(background, 0);
  auto* title = eng::Sprite::create(kTitle);
  title->setPosition(panel.getMidX(), panel.getMaxY() + kTitleDy);
  const float titleWidth = title->getContentSize().width;
  if (panel.size.width < titleWidth + kTitleMargin) title->setScale(panel.size.width / (titleWidth + kTitleMargin));
  addChild(title, 1);
  auto* play = eng::ui::Button::create(kPlay, kPlayPressed, "");
  play->setPosition(panel.getMidX(), panel.getMinY() + kPlayDy);
  play->setScale(kPlayScale);
  play->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { cbOutCard1(s, t); });
  addChild(play, 1);
  updateSelected(0);
}

void OLizeOutSelector::updateSelected(signed char row) {
  // The last entry is the panel, not a row.
  if (row < 0 || static_cast<size_t>(row) + 1 >= rows_.size()) return;
  selected_ = row;
  const eng::Rect& box = rows_[row];
  if (checkMark_ != nullptr) checkMark_->setPosition(box.getMaxX(), box.getMaxY());
  MusicController::getInstance()->playButtonClickEffect();
}

bool OLizeOutSelector::touchBegan(eng::Touch* touch, eng::Event* /*event*/) {
  const eng::Vec2 point = convertTouchToNodeSpace(touch);
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i].containsPoint(point)) continue;
    // The rows lie inside the panel but come first in the list, so they win the search. A touch
    // between rows finds the panel, the last entry, and leaves the choice as it is.
    if (i + 1 < rows_.size()) updateSelected(static_cast<signed char>(i));
    break;
  }
  // True is returned wherever the touch lands, which claims it even outside the panel.
  return true;
}

// The button reports each phase of a touch; acting on the release alone posts the choice once per
// press.
void OLizeOutSelector::cbOutCard1(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  cbOutCard(sender);
}

void OLizeOutSelector::cbOutCard(eng::Ref* /*sender*/) {
  MusicController::getInstance()->playButtonClickEffect();
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgLaiziPlayChoice, static_cast<long>(selected_));
  // Removal can destroy this layer, so it comes after selected_ has been read and posted, and
  // nothing may use members afterwards.
  removeFromParentAndCleanup(true);
}
