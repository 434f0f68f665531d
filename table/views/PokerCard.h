#pragma once
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "rules/CardCodes.h"

// Folder of a card skin's pictures ("common/propIcon/poke_5200") and one
// picture of it (file starts with "/": "/big.png").
std::string cardSkinFolder(int skin);
std::string cardSkinPicture(int skin, const char* file);
// The skin equipped by a seat (g_selectPoke); the default skin for a seat
// outside the table.
int cardSkinOfSeat(int seat);

class PokerCard;
// The codes of the cards shown followed by n more, at most maxCards of them,
// into out; their number.
int mergeCardCodes(const std::vector<PokerCard*>& shown, const signed char* more, int n, signed char* out,
                   int maxCards);

// One face-up card: its face in the seat's card skin, in the full-face or
// the large-index layout, with the mask, landlord, show-cards and wild states.
class PokerCard : public eng::Sprite {
 public:
  static constexpr const char* kFront = "gameScene/pokeNode/cardBg_1.png";
  static constexpr const char* kMask = "gameScene/pokeNode/cardBg_2.png";
  static constexpr const char* kLordMark = "gameScene/pokeNode/lord.png";
  static constexpr const char* kMingPaiMark = "gameScene/pokeNode/mingpaizhong.png";
  static constexpr const char* kOddSuitNumbers = "gameScene/pokeNode/number_2.png";
  static constexpr const char* kEvenSuitNumbers = "gameScene/pokeNode/number_1.png";
  static constexpr const char* kSuits = "gameScene/pokeNode/huase.png";
  static constexpr float kNumberCellW = 64.f, kNumberCellH = 85.f, kSuitCell = 90.f;
  // Suit-icon index of the wild icon.
  static constexpr int kWildIcon = 6;
  // Names of the children, for lookups.
  static constexpr const char* kNumberName = "number";
  static constexpr const char* kSmallSuitName = "smallSuit";
  static constexpr const char* kBigSuitName = "bigSuit";
  static constexpr const char* kMaskName = "mask";
  static constexpr const char* kLordName = "lord";
  static constexpr const char* kMingPaiName = "mingPai";
  static constexpr const char* kFlowerName = "flower";

  // A card of seq (0: blank), null when it cannot be built.
  static PokerCard* create(CardSeq seq, bool bigIndex, int skinSeat);
  bool init() override;

  // Redraws only when seq differs from the card shown.
  void setCardData(signed char seq);
  signed char getCardData() const { return cardData_; }
  // Both always redraw.
  void setIsLizi(bool wild);
  bool getIsLizi() const { return isLizi_; }
  void setLizeReplaceLevel(signed char level);
  signed char getLizeReplaceLevel() const { return lizeReplaceLevel_; }
  void setIsSelected(bool selected) { isSelected_ = selected; }
  bool getIsSelected() const { return isSelected_; }
  void setMask(bool masked);
  bool getMask() const;
  void setLordVisible(bool visible);
  bool getLordVisible() const;
  void setMingPaiVisible(bool visible);
  bool getMingPaiVisible() const;
  bool getBigIndex() const { return bigIndex_; }
  int getSkinSeat() const { return skinSeat_; }

  // The box in the parent's space with its width replaced (left edge kept):
  // the strip the next card leaves visible.
  eng::Rect getNoTouchArea(float width) const;
  eng::Rect getTopTouchArea() const;

 private:
  PokerCard() = default;
  void redraw();
  void drawRank(int level, int icon, int flowerKey);
  void drawJoker(int level);

  signed char cardData_ = 0;
  bool isLizi_ = false;
  signed char lizeReplaceLevel_ = 0;
  eng::Sprite* numberSprite_ = nullptr;
  eng::Sprite* smallSuitSprite_ = nullptr;
  eng::Sprite* bigSuitSprite_ = nullptr;
  eng::Sprite* maskSprite_ = nullptr;
  eng::Sprite* lordMark_ = nullptr;
  eng::Sprite* mingPaiMark_ = nullptr;
  bool bigIndex_ = false;
  bool isSelected_ = false;
  int skinSeat_ = 0;
  eng::Sprite* flowerSprite_ = nullptr;
};
