/*
 * Draws a card from its code by choosing pictures for a fixed set of child sprites. create runs
 * init, which builds the children, and then hands over the code. The setters that change the face
 * end in redraw, which settles the level, suit icon and flower and passes them to drawRank or
 * drawJoker, or hides the face. Mask and marks are switched by visibility alone and survive a
 * redraw. The skin is looked up at drawing time, so a newly equipped one shows only when the card
 * is next redrawn.
 */
#include "table/views/PokerCard.h"

#include "app/state/AppGlobals.h"
#include "table/views/CardOrder.h"

namespace {

constexpr const char* kSkinFolderPrefix = "common/propIcon/poke_";
constexpr const char* kFlowerOdd = "/flower_1.png";
constexpr const char* kFlowerEven = "/flower_2.png";
constexpr const char* kSmallJoker = "/small.png";
constexpr const char* kBigJoker = "/big.png";

constexpr float kNumberScale = 0.9f;
const eng::Vec2 kLordPos(118, 168);
const eng::Vec2 kMingPaiPos(25, 37);
const eng::Vec2 kFlowerPos(83.5f, 109);
const eng::Vec2 kJokerPos(85, 97);
// Full face.
const eng::Vec2 kFullBigSuitPos(120, 50);
const eng::Vec2 kFullSmallSuitPos(35, 133);
const eng::Vec2 kFullNumberPos(35, 181);
constexpr float kFullSmallSuitScale = 0.35f;
// Large index.
const eng::Vec2 kIndexSmallSuitPos(50, 50);
const eng::Vec2 kIndexNumberPos(50, 140);
constexpr float kIndexSmallSuitScale = 0.75f;
constexpr float kIndexNumberScale = 1.8f;

// The mask lies over the face but under the landlord and show-cards marks; a flower shares the
// face's level.
enum ChildZ { kFaceZ = 0, kMaskZ = 1, kMarkZ = 2 };

eng::Sprite* addSprite(eng::Node* parent, const char* name, int z) {
  eng::Sprite* s = eng::Sprite::create();
  s->setName(name);
  parent->addChild(s, z);
  return s;
}

}  // namespace

std::string cardSkinFolder(int skin) { return kSkinFolderPrefix + std::to_string(skin); }

std::string cardSkinPicture(int skin, const char* file) { return cardSkinFolder(skin) + file; }

// The range check comes first because the seat indexes g_selectPoke directly.
int cardSkinOfSeat(int seat) { return seat >= 0 && seat < kSeatSlots ? g_selectPoke[seat] : kDefaultPoke; }

int mergeCardCodes(const std::vector<PokerCard*>& shown, const signed char* more, int n, signed char* out,
                   int maxCards) {
  // Shown cards take precedence when room is short: 4 shown, 5 more and maxCards 6 give the 4 and
  // the first 2 of more. A null more counts as no cards.
  int total = 0;
  for (PokerCard* c : shown) {
    if (total == maxCards) return total;
    out[total++] = c->getCardData();
  }
  for (int i = 0; more != nullptr && i < n && total < maxCards; ++i) out[total++] = more[i];
  return total;
}

PokerCard* PokerCard::create(CardSeq seq, bool bigIndex, int skinSeat) {
  PokerCard* card = new PokerCard();
  card->bigIndex_ = bigIndex;
  card->skinSeat_ = skinSeat;
  if (!card->init()) {
    delete card;
    return nullptr;
  }
  card->autorelease();
  // Code 0 equals the initial cardData_, so setCardData returns at once and a blank card keeps its
  // children as init left them.
  card->setCardData(seq);
  return card;
}

bool PokerCard::init() {
  if (!Sprite::init()) return false;
  initWithFile(kFront);
  numberSprite_ = addSprite(this, kNumberName, kFaceZ);
  numberSprite_->setScale(kNumberScale);
  bigSuitSprite_ = addSprite(this, kBigSuitName, kFaceZ);
  smallSuitSprite_ = addSprite(this, kSmallSuitName, kFaceZ);
  maskSprite_ = addSprite(this, kMaskName, kMaskZ);
  maskSprite_->initWithFile(kMask);
  // The size comes from the front picture, so kFront has to be loaded before the mask is centred.
  const eng::Size& size = getContentSize();
  maskSprite_->setPosition(size.width / 2, size.height / 2);
  maskSprite_->setVisible(false);
  lordMark_ = addSprite(this, kLordName, kMarkZ);
  lordMark_->initWithFile(kLordMark);
  lordMark_->setPosition(kLordPos);
  lordMark_->setVisible(false);
  mingPaiMark_ = addSprite(this, kMingPaiName, kMarkZ);
  mingPaiMark_->initWithFile(kMingPaiMark);
  mingPaiMark_->setPosition(kMingPaiPos);
  mingPaiMark_->setVisible(false);
  return true;
}

void PokerCard::setCardData(signed char seq) {
  if (seq == cardData_) return;
  cardData_ = seq;
  redraw();
}

// Redraws by itself because setCardData ignores an unchanged code and would leave the old icon.
void PokerCard::setIsLizi(bool wild) {
  isLizi_ = wild;
  redraw();
}

void PokerCard::setLizeReplaceLevel(signed char level) {
  lizeReplaceLevel_ = level;
  redraw();
}

// Visibility is the only record of these states, so the getters read it back from the sprites that
// init built.
void PokerCard::setMask(bool masked) { maskSprite_->setVisible(masked); }
bool PokerCard::getMask() const { return maskSprite_->isVisible(); }
void PokerCard::setLordVisible(bool visible) { lordMark_->setVisible(visible); }
bool PokerCard::getLordVisible() const { return lordMark_->isVisible(); }
void PokerCard::setMingPaiVisible(bool visible) { mingPaiMark_->setVisible(visible); }
bool PokerCard::getMingPaiVisible() const { return mingPaiMark_->isVisible(); }

eng::Rect PokerCard::getNoTouchArea(float width) const {
  eng::Rect box = getBoundingBox();
  box.size.width = width;
  return box;
}

eng::Rect PokerCard::getTopTouchArea() const { return getBoundingBox(); }

void PokerCard::redraw() {
  const int suit = cardSuitIndex(cardData_);
  int level = seqToLevel(cardData_);
  int icon = suit;
  int flowerKey = suit;
  // A wild card keeps its own level and flower until a replacement level is set; then it shows
  // that level without a flower.
  if (isLizi_) {
    icon = kWildIcon;
    if (lizeReplaceLevel_ != 0) {
      level = lizeReplaceLevel_;
      flowerKey = 0;
    }
  }
  // drawRank adds a new flower whenever one is due, so the old one goes first; jokers and blanks
  // are left with none.
  if (flowerSprite_ != nullptr) {
    flowerSprite_->removeFromParent();
    flowerSprite_ = nullptr;
  }
  if (level >= 1 && level <= kLevelTwo) {
    drawRank(level, icon, flowerKey);
  } else if (level == kLevelSmallJoker || level == kLevelBigJoker) {
    drawJoker(level);
  } else {
    // No card: a blank front, nothing left of an earlier face.
    numberSprite_->setVisible(false);
    smallSuitSprite_->setVisible(false);
    bigSuitSprite_->setVisible(false);
  }
}

void PokerCard::drawRank(int level, int icon, int flowerKey) {
  // The strip holds one cell per number: number 5 is cell 4, cut at x = 256.
  const int cell = levelToNumber(level) - 1;
  numberSprite_->initWithFile(icon % 2 == 1 ? kOddSuitNumbers : kEvenSuitNumbers,
                              eng::Rect(kNumberCellW * cell, 0, kNumberCellW, kNumberCellH));
  numberSprite_->setVisible(true);
  const bool hasIcon = (icon >= 1 && icon <= 4) || icon == kWildIcon;
  if (hasIcon) {
    // Suit 3 is cut at x = 180; the wild icon, though numbered 6, lies in the fifth cell at x =
    // 360.
    const float x = icon == kWildIcon ? 4 * kSuitCell : kSuitCell * (icon - 1);
    const eng::Rect suitCell(x, 0, kSuitCell, kSuitCell);
    smallSuitSprite_->initWithFile(kSuits, suitCell);
    bigSuitSprite_->initWithFile(kSuits, suitCell);
  }
  const int skin = cardSkinOfSeat(skinSeat_);
  if (skin != kDefaultPoke && flowerKey != 0) {
    flowerSprite_ = eng::Sprite::create(cardSkinPicture(skin, flowerKey % 2 == 1 ? kFlowerOdd : kFlowerEven));
    flowerSprite_->setName(kFlowerName);
    flowerSprite_->setPosition(kFlowerPos);
    addChild(flowerSprite_, kFaceZ);
  }
  // Scale and position are set on every draw because drawJoker leaves the number sprite at scale 1
  // and kJokerPos.
  if (!bigIndex_) {
    bigSuitSprite_->setVisible(hasIcon);
    bigSuitSprite_->setPosition(kFullBigSuitPos);
    smallSuitSprite_->setVisible(hasIcon);
    smallSuitSprite_->setScale(kFullSmallSuitScale);
    smallSuitSprite_->setPosition(kFullSmallSuitPos);
    numberSprite_->setScale(kNumberScale);
    numberSprite_->setPosition(kFullNumberPos);
  } else {
    bigSuitSprite_->setVisible(false);
    smallSuitSprite_->setVisible(hasIcon);
    smallSuitSprite_->setScale(kIndexSmallSuitScale);
    smallSuitSprite_->setPosition(kIndexSmallSuitPos);
    numberSprite_->setScale(kIndexNumberScale);
    numberSprite_->setPosition(kIndexNumberPos);
  }
}

void PokerCard::drawJoker(int level) {
  const int skin = cardSkinOfSeat(skinSeat_);
  // The number sprite carries the whole joker picture, taken from the skin folder even for the
  // default skin and placed alike in both layouts.
  numberSprite_->initWithFile(cardSkinPicture(skin, level == kLevelSmallJoker ? kSmallJoker : kBigJoker));
  numberSprite_->setVisible(true);
  numberSprite_->setPosition(kJokerPos);
  numberSprite_->setScale(1.f);
  smallSuitSprite_->setVisible(false);
  bigSuitSprite_->setVisible(false);
}
