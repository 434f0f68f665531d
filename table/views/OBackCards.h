#pragma once
#include "engine/Node.h"
#include "table/views/CardBuffer.h"
#include "table/views/CardParam.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class PokerCard;

// The bottom cards at the top of the table: face down, turned up with a flip
// the first time, the badge of their multiple, and on laizi tables the laizi
// card beside the closed-up row.
class OBackCards : public eng::Node {
 public:
  static constexpr const char* kBadgePicture = "gameScene/multiBg.png";
  static constexpr const char* kBadgeDigits = "gameScene/number_8.png";

  static OBackCards* create(bool fourPlayer);
  ~OBackCards() override;
  bool init() override;

  void showBackCards(const signed char* cards, bool animate);
  void showBackCards4P(const signed char* cards, bool animate);
  void showBackCardsInner(const signed char* cards, int n, bool animate);
  void showBackMulti(signed char multiple);
  void hideBackMulti();
  void showLizeCard(signed char level, bool animate);
  void reset();
  void clearBackCards() { reset(); }

  int getRowSize() const { return rowSize_; }
  PokerCard* getFront(int i) const { return i >= 0 && i < rowSize_ ? fronts_[i] : nullptr; }
  eng::Sprite* getBack(int i) const { return i >= 0 && i < rowSize_ ? backs_[i] : nullptr; }
  PokerCard* getLizeCard() const { return lizeCard_; }
  eng::Node* getMultiBadge() const { return multiBadge_; }
  eng::Label* getMultiLabel() const { return multiLabel_; }
  bool getFlipped() const { return flipped_; }

 private:
  template <typename T, typename... Args>
  friend T* createView(Args&&... args);
  explicit OBackCards(bool fourPlayer);

  PokerCard* fronts_[kMaxBackCards] = {};
  eng::Sprite* backs_[kMaxBackCards] = {};
  PokerCard* lizeCard_ = nullptr;
  eng::Node* multiBadge_ = nullptr;
  eng::Label* multiLabel_ = nullptr;
  bool fourPlayer_ = false;
  bool flipped_ = false;
  int rowSize_ = 3;
  IDiffCardParam param_;
};
