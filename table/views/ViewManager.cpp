/*
 * Puts the table's controls, clock, prompts and covers on one layer and finds them again by tag
 * instead of holding pointers to them. A show method typically clears or looks up what is there,
 * builds the widget, places it for three or four players and adds it under its tag; the matching
 * hide method looks it up and removes it. The card counter is found by name, and phrase bubbles
 * carry no tag and remove themselves. Calls that find no layer or no widget do nothing. The
 * subsidy and bean dialogs bypass the layer and go through the dialog classes.
 */
#include "table/views/ViewManager.h"

#include "app/state/AppGlobals.h"
#include "app/state/PropHelpers.h"
#include "app/state/RoomData.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/ui/DialogQueue.h"
#include "app/ui/DialogRoot.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Layer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"
#include "table/views/BrightCardNode.h"
#include "table/views/CallorRobLord.h"
#include "table/views/CardHelpNode.h"
#include "table/views/ClockNode.h"
#include "table/views/GameoverBtnNode.h"
#include "table/views/OLizeOutSelector.h"
#include "table/views/OLizeSelectorNode.h"
#include "table/views/OutCardNode.h"
#include "table/views/TrusteeNode.h"

namespace {
constexpr float kControlsY3P = 360.f;
constexpr float kControlsY4P = 290.f;
constexpr int kControlsZ = 1;
constexpr int kClockZ = 2;
constexpr int kPromptZ = 2;
constexpr int kBrightZ = 2;
constexpr int kCoverZ = 3;
constexpr int kRevealZ = 3;
constexpr int kCounterZ = 3;
constexpr int kBubbleZ = 3;
constexpr int kChooserZ = 4;
constexpr int kGameoverZ = 4;
constexpr float kClockSlideSeconds = 0.3f;
constexpr float kBrightY = 130.f;
constexpr float kGameoverDy = -45.f;
constexpr float kRevealScale = 0.75f;
constexpr float kCounterX = 840.f;
constexpr float kCounterY = 36.f;
constexpr int kPromptKinds = 6;
constexpr int kSeatSlotsPerTable = 4;
constexpr float kOffScreen = -1000.f;
constexpr float kPromptSlide = 100.f;
constexpr float kPromptRest = 10.f;
constexpr float kPromptStartScale = 0.2f;
constexpr const char* kPromptPictures[kPromptKinds] = {
    "gameScene/jiaodizhu.png", "gameScene/bujiao.png", "gameScene/qiangdizhu.png",
    "gameScene/buqiang.png",   "gameScene/buchu.png",  "gameScene/noBig.png",
};
constexpr const char* kBubblePicture = "gameScene/chatNode/bubbleBg.png";
constexpr const char* kPhraseFolder = "gameScene/chatNode/";
constexpr float kBubbleSeconds = 3.f;
constexpr int kPhraseZ = 11;
constexpr float kPhraseDy = 5.f;

// Tint of the phrase by the seat's chat bubble.
bool phraseTint(int bubble, eng::Color3B& out) {
  // For a bubble not listed, out stays unset and false tells the caller to leave the phrase's
  // colour alone.
  switch (bubble) {
    case kDefaultBubble: out = eng::Color3B(106, 70, 70); return true;
    case 5801:
    case 5802: out = eng::Color3B(118, 75, 76); return true;
    case 5803: out = eng::Color3B(245, 255, 253); return true;
    case 5804: out = eng::Color3B(48, 76, 87); return true;
    case 5805: out = eng::Color3B(227, 235, 255); return true;
    case 5806: out = eng::Color3B(58, 53, 49); return true;
    case 5807: out = eng::Color3B(209, 72, 72); return true;
    case 5808: out = eng::Color3B(200, 198, 211); return true;
    case 5809: out = eng::Color3B(70, 77, 89); return true;
    default: return false;
  }
}
}  // namespace

ViewManager::ViewManager(eng::Layer* tableLayer, bool fourPlayer) : layer_(tableLayer), fourPlayer_(fourPlayer) {}

// Gives null without a layer, without a child of that tag, or when the child is of another type,
// so callers need only one test.
template <typename T>
T* ViewManager::find(int tag) const {
  return layer_ == nullptr ? nullptr : dynamic_cast<T*>(layer_->getChildByTag(tag));
}

CardHelpNode* ViewManager::cardHelp() const {
  return layer_ == nullptr ? nullptr : dynamic_cast<CardHelpNode*>(layer_->getChildByName(kCardCalculatorName));
}

float ViewManager::controlsY() const { return fourPlayer_ ? kControlsY4P : kControlsY3P; }

// The old controls are cleared before the new widget is built, so they are gone even when create
// fails.
void ViewManager::showCallorRobLordControl(bool call) {
  clearCardOperationControls();
  CallorRobLord* widget = CallorRobLord::create(call);
  if (widget == nullptr || layer_ == nullptr) return;
  widget->setPosition(g_winSize.width / 2, controlsY());
  layer_->addChild(widget, kControlsZ, kTagCallorRobLord);
}

void ViewManager::showOutCardControl(bool leading, bool allowHint) {
  clearCardOperationControls();
  OutCardNode* widget = OutCardNode::create(leading);
  if (widget == nullptr || layer_ == nullptr) return;
  widget->setPosition(g_winSize.width / 2, controlsY());
  // Whoever leads cannot pass, so that button is off. Playing starts disabled in both cases until
  // setOutCardIsEnable turns it on. allowHint matters only when leading; a follower's hint button
  // is left as created.
  if (leading) {
    widget->setNoOutEnabled(false);
    widget->setOutCardEnabled(false);
    if (!allowHint) widget->setPromptEnable(false);
  } else {
    widget->setOutCardEnabled(false);
  }
  layer_->addChild(widget, kControlsZ, kTagOutCardNode);
}

void ViewManager::setOutCardIsEnable(bool enabled) {
  if (auto* widget = find<OutCardNode>(kTagOutCardNode)) widget->setOutCardEnabled(enabled);
}

void ViewManager::updatePropNum() {
  if (auto* widget = find<CallorRobLord>(kTagCallorRobLord)) widget->updatePropNum();
}

// These three tags form one group: showing the bidding or playing buttons also removes an open
// wild-card chooser.
void ViewManager::clearCardOperationControls() {
  for (int tag : {kTagCallorRobLord, kTagLizeOutSelector, kTagOutCardNode}) hideControlByTag(tag);
}

// The order decides when two are present: a chooser open over the playing buttons is reported, not
// the buttons. 0 means none.
int ViewManager::getShowingCardOperationControl() const {
  if (layer_ == nullptr) return 0;
  for (int tag : {kTagCallorRobLord, kTagLizeOutSelector, kTagOutCardNode})
    if (layer_->getChildByTag(tag) != nullptr) return tag;
  return 0;
}

// Walks the whole tag range, so a view is covered only if its tag lies between these two. The card
// counter and phrase bubbles are added without a tag and stay.
void ViewManager::unloadAllViews() {
  for (int tag = kTagCallorRobLord; tag <= kTagTrustee; ++tag) hideControlByTag(tag);
}

// getChildByTag returns one child at a time, so the loop repeats until no child with this tag is
// left.
void ViewManager::hideControlByTag(int tag) {
  if (layer_ == nullptr) return;
  while (eng::Node* child = layer_->getChildByTag(tag)) child->removeFromParentAndCleanup(true);
}

void ViewManager::showClock(SeatType seat, signed char clockType, signed char seconds) {
  // Seat -1 goes on to hide the clock; any other seat the table lacks leaves the current clock
  // untouched.
  if (seat != -1 && !hasSeat(seat)) return;
  bool sliding = false;
  eng::Vec2 start;
  // Read before hideClock clears the old clock. If that clock is still sliding, its destination is
  // used, so the new one starts from a proper slot and not from a point halfway.
  if (ClockNode* old = find<ClockNode>(kTagClock)) {
    sliding = true;
    start = old->hasSlideTarget() ? old->getSlideTarget() : old->getPosition();
  }
  hideClock();
  if (seat == -1 || layer_ == nullptr) return;
  ClockNode* clock = ClockNode::create(seat, seconds, clockType);
  if (clock == nullptr) return;
  const eng::Vec2* slots = fourPlayer_ ? g_posClock4P : g_posClock3P;
  // During the player's own play turn the clock uses the slot at index players(), after those of
  // the seats; when bidding, seat 0 keeps slot 0.
  const bool ownPlayTurn = seat == 0 && (clockType == ClockType::OutCard || clockType == ClockType::NoBig);
  const eng::Vec2 target = slots[ownPlayTurn ? players() : seat];
  if (sliding) {
    clock->setPosition(start);
    clock->runAction(eng::MoveTo::create(kClockSlideSeconds, target));
    // Kept so that a showClock arriving during the slide can start from this target.
    clock->keepSlideTarget(target);
  } else {
    clock->setPosition(target);
  }
  layer_->addChild(clock, kClockZ, kTagClock);
}

void ViewManager::hideClock() {
  if (ClockNode* clock = find<ClockNode>(kTagClock)) clock->clearClock();
}

void ViewManager::showOperPrompt(SeatType seat, int prompt) {
  // A negative prompt is refused because its remainder would index before the picture table.
  // Larger values wrap: prompt 7 shows picture 1.
  if (!hasSeat(seat) || prompt < 0 || layer_ == nullptr) return;
  clearOperPrompt(seat);
  auto* sprite = eng::Sprite::create(kPromptPictures[prompt % kPromptKinds]);
  // Kept out of view until the first action places it; otherwise it could appear at the layer's
  // origin for a frame.
  sprite->setPosition(kOffScreen, kOffScreen);
  layer_->addChild(sprite, kPromptZ, kTagOperPromptFirst + seat);
  // Seat 1's picture ends at its slot and grows to the left; those of seats 2 and 3 begin at their
  // slot and grow to the right.
  if (seat == 0)
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  else if (seat == 1)
    sprite->setAnchorPoint(eng::Vec2(1.f, 0.5f));
  else
    sprite->setAnchorPoint(eng::Vec2(0.f, 0.5f));
  const eng::Vec2* slots = fourPlayer_ ? g_posOutTip4P : g_posOutTip3P;
  // This prompt ignores the seat's own slot and does not move, but it still carries the seat's
  // tag, so clearOperPrompt finds it.
  if (prompt == OperPromptType::NoBig) {
    sprite->setPosition(slots[players()]);
    return;
  }
  const eng::Vec2 p = slots[seat];
  if (seat == 0) {
    sprite->setPosition(p);
    return;
  }
  // The two sides mirror each other. For seat 1 with its slot at x = 1000, the picture starts at
  // 1100 at scale 0.2, reaches 990 at full size after 0.2 s, swings to 1000 and settles at 990.
  const float d = seat == 1 ? kPromptSlide : -kPromptSlide;
  const float e = seat == 1 ? -kPromptRest : kPromptRest;
  const eng::Vec2 rest(p.x + e, p.y);
  sprite->runAction(eng::Sequence::create(
      eng::Place::create(eng::Vec2(p.x + d, p.y)), eng::ScaleTo::create(0.f, kPromptStartScale),
      eng::Spawn::create(eng::MoveTo::create(0.2f, rest), eng::ScaleTo::create(0.2f, 1.f), nullptr),
      eng::MoveTo::create(0.1f, p), eng::MoveTo::create(0.1f, rest), nullptr));
}

void ViewManager::clearOperPrompt(SeatType seat) {
  // Taken as unsigned: -1, or any value past the last seat, clears them all.
  if (static_cast<unsigned>(seat) >= static_cast<unsigned>(kSeatSlotsPerTable)) {
    // Runs over four seats at either table size; a seat without a prompt costs only a failed
    // lookup.
    for (int s = 0; s < kSeatSlotsPerTable; ++s) hideControlByTag(kTagOperPromptFirst + s);
    return;
  }
  hideControlByTag(kTagOperPromptFirst + seat);
}

void ViewManager::showShortcutText(SeatType seat, int phrase) {
  if (!hasSeat(seat) || layer_ == nullptr) return;
  const float o = g_offsetWinSizeX;
  // Bubble and phrase share a holder, so a single RemoveSelf takes both away after 3 seconds.
  // Nothing clears an earlier bubble, so two quick phrases from one seat overlap.
  auto* holder = eng::Node::create();
  auto* bubble = eng::ui::ImageView::create(kBubblePicture);
  // Phrases count from 0 and their pictures from 1: phrase 0 loads 1.png.
  auto* text = eng::Sprite::create(kPhraseFolder + to_string_platform(phrase + 1) + ".png");
  eng::Vec2 at;
  if (seat == 0) {
    at = eng::Vec2(o + 440, 330);
  } else if (seat == 1) {
    at = eng::Vec2(o + 1020, 580);
    // Mirrors the bubble alone; the phrase is its sibling, not its child, and stays readable.
    bubble->setScaleX(-1.f);
  } else if (seat == 2 && fourPlayer_) {
    at = eng::Vec2(o + 950, 630);
  } else {
    at = eng::Vec2(o + 480, 580);
  }
  bubble->setPosition(at);
  holder->addChild(bubble);
  text->setPosition(at.x, at.y + kPhraseDy);
  holder->addChild(text, kPhraseZ);
  holder->runAction(eng::Sequence::create(eng::DelayTime::create(kBubbleSeconds), eng::RemoveSelf::create(), nullptr));
  const int skin = g_selectBubble[seat];
  if (skin != kDefaultBubble) setPropIcon(bubble, skin, 1, 2);
  eng::Color3B tint;
  if (phraseTint(skin, tint)) text->setColor(tint);
  layer_->addChild(holder, kBubbleZ);
}

void ViewManager::showBrightView() {
  // A view already present is kept, so repeated calls neither stack it nor restart it.
  if (layer_ == nullptr || find<BrightCardNode>(kTagBrightCard) != nullptr) return;
  BrightCardNode* widget = BrightCardNode::create();
  widget->setPosition(g_winSize.width / 2, kBrightY);
  layer_->addChild(widget, kBrightZ, kTagBrightCard);
}

void ViewManager::hideBrightView() {
  if (auto* widget = find<BrightCardNode>(kTagBrightCard)) widget->removeFromParentAndCleanup(true);
}

void ViewManager::flashBrightView() {
  if (auto* widget = find<BrightCardNode>(kTagBrightCard)) widget->beginFlash();
}

void ViewManager::showBtnAtDesk(bool visible) {
  if (layer_ == nullptr) return;
  // The buttons are built on the first call, even one that asks for them hidden; later calls only
  // switch their visibility.
  GameoverBtnNode* buttons = find<GameoverBtnNode>(kTagGameoverBtn);
  if (buttons == nullptr) {
    buttons = GameoverBtnNode::create();
    if (buttons == nullptr) return;
    buttons->setPosition(g_winSize.width / 2, g_winSize.height / 2 + kGameoverDy);
    layer_->addChild(buttons, kGameoverZ, kTagGameoverBtn);
  }
  buttons->setVisible(visible);
}

void ViewManager::showTrustee() {
  if (layer_ == nullptr || find<TrusteeNode>(kTagTrustee) != nullptr) return;
  TrusteeNode* cover = TrusteeNode::create();
  if (cover == nullptr) return;
  // create leaves the cover without its button and picture, so initViews has to run before it is
  // shown.
  cover->initViews();
  layer_->addChild(cover, kCoverZ, kTagTrustee);
}

// Removes the cover directly; going through closeDialog would also post the cancel message.
void ViewManager::hideTrustee() {
  if (auto* cover = find<TrusteeNode>(kTagTrustee)) cover->removeFromParentAndCleanup(true);
}

void ViewManager::showRandomLizeSelector(signed char wildLevel) {
  // Level 0 means there is no wild level to reveal, and a reveal already on the layer is left to
  // finish.
  if (wildLevel == 0 || layer_ == nullptr || find<OLizeSelectorNode>(kTagLizeSelector) != nullptr) return;
  OLizeSelectorNode* reveal =
      OLizeSelectorNode::create(eng::Vec2(g_winSize.width / 2, g_winSize.height / 2), kRevealScale);
  if (reveal == nullptr) return;
  layer_->addChild(reveal, kRevealZ, kTagLizeSelector);
  reveal->setLizeLevel(wildLevel);
}

// An empty candidate list opens nothing. The playing buttons are not cleared and stay under the
// chooser, which has the higher z.
void ViewManager::showLizeOutSelector(std::vector<DdzCard>& candidates, signed char wildLevel) {
  if (layer_ == nullptr || candidates.empty() || find<OLizeOutSelector>(kTagLizeOutSelector) != nullptr) return;
  OLizeOutSelector* chooser = OLizeOutSelector::create();
  if (chooser == nullptr) return;
  layer_->addChild(chooser, kChooserZ, kTagLizeOutSelector);
  chooser->setCandidateCards(candidates, wildLevel);
}

void ViewManager::hideLizeOutSelector() {
  if (auto* chooser = find<OLizeOutSelector>(kTagLizeOutSelector)) chooser->removeFromParentAndCleanup(true);
}

void ViewManager::createCardHelpNode(bool fourPlayer) {
  if (layer_ == nullptr) return;
  // An existing counter is reused, in which case fourPlayer has no effect; new or old, it ends up
  // hidden.
  CardHelpNode* counter = cardHelp();
  if (counter == nullptr) {
    counter = CardHelpNode::create(fourPlayer);
    if (counter == nullptr) return;
    counter->setName(kCardCalculatorName);
    const float o = g_offsetWinSizeX;
    // A negative offset counts twice: o = 50 gives x = 890, while o = -50 gives 740.
    counter->setPosition(o >= 0 ? kCounterX + o : kCounterX + 2 * o, kCounterY);
    layer_->addChild(counter, kCounterZ);
  }
  counter->setVisible(false);
}

void ViewManager::showCardHelpNode(bool shown) {
  CardHelpNode* counter = cardHelp();
  if (counter == nullptr) return;
  counter->setVisible(shown);
  // The action runs only on showing, after the counter has become visible.
  if (shown) counter->showAction();
}

bool ViewManager::isCardHelpShowing() const {
  CardHelpNode* counter = cardHelp();
  return counter != nullptr && counter->isVisible();
}

// This and the next three methods look the counter up by name, not by visibility, so a hidden
// counter is kept current too. Before createCardHelpNode they do nothing.
void ViewManager::setLeftCardData(const signed char remaining[15]) {
  if (CardHelpNode* counter = cardHelp()) counter->setLeftCardData(remaining);
}

void ViewManager::resetCardCalcData() {
  if (CardHelpNode* counter = cardHelp()) counter->clearData();
}

void ViewManager::subLeftCard(const signed char* cards, signed char count) {
  if (CardHelpNode* counter = cardHelp()) counter->subLeftCard(cards, count);
}

void ViewManager::updateCardData() {
  if (CardHelpNode* counter = cardHelp()) counter->updateUI();
}

void ViewManager::showBankruptSubsidyLayer(int times, int beans, int roomId, bool /*ignored*/) {
  // Checked before building, so no second subsidy dialog is created while one is showing.
  if (DialogManager::instance()->isShowing(kBankruptHelpDialogId)) return;
  DialogRoot* dialog = DialogLoader::createBankruptHelpNode(times, beans, roomId);
  if (dialog == nullptr) return;
  // Handed to the dialog queue, not added to layer_, so it works without a table layer and
  // unloadAllViews does not reach it.
  DialogQueue::getInstance()->push(dialog, kBankruptHelpZ);
}

void ViewManager::showBeanTooMuchLayer(int roomId, bool changeRoom) {
  // The test uses the room stored in UserData; the roomId argument only goes on to the dialog.
  if (RoomData::getInstance()->isMaxHeightRoom(UserData::getInstance()->roomId)) return;
  DialogLoader::addBeanTooMuchLayer(roomId, changeRoom);
}
