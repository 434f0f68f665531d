#pragma once

class IDataX;
class OMsgRecommendItemNotify;
class TableBalances;
class ViewManager;

// The offers the server makes at the table: the bean sale, the recommended
// goods (shown at once, or with the game-over panel), the bankrupt subsidy,
// and whether one of them is up (which holds the automatic play again).
class TableOffers {
 public:
  // The subsidy's beans go through the balances.
  explicit TableOffers(TableBalances& balances);
  ~TableOffers();
  TableOffers(const TableOffers&) = delete;
  TableOffers& operator=(const TableOffers&) = delete;

  // The table's views, for the subsidy's panel; null before they exist.
  void bind(ViewManager* views) { views_ = views; }

  // "MultiSpecialBeanNotify".
  void onCoinSale(IDataX& record);
  // "RecommendGoodsNotify": kept; shown by its kind, a game-over offer with
  // the panel or as soon as it is up.
  void onRecommend(IDataX& record);
  // "s95": the subsidy granted, or why not.
  void onBankruptHelp(IDataX& record);
  // The game-over offer of the last notice.
  void showGameoverGoods();
  // The game-over panel is up: a game-over offer waiting shows now; true
  // when one did.
  bool onGameOverShown();
  // A new deal: the last round's panel is gone.
  void beginRound() { gameOverShown_ = false; }
  // The table resets: no notice counts as up.
  void clearNotice() { noticeUp_ = false; }

  // The last offer notice received at the table; an empty one before.
  const OMsgRecommendItemNotify& recommend() const { return *recommend_; }
  bool isNoticeUp() const { return noticeUp_; }
  bool isOfferPending() const { return offerPending_; }

 private:
  TableBalances& balances_;
  ViewManager* views_ = nullptr;
  OMsgRecommendItemNotify* recommend_ = nullptr;
  bool gameOverShown_ = false;
  bool offerPending_ = false;
  bool noticeUp_ = false;
};
