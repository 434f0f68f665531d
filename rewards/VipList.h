#pragma once
#include <array>

#include "app/state/UserPropData.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

// Posted by the strip on every scroll (no object) and by a locked card before
// it opens the store (no object); the VIP dialog observes both.
constexpr const char* kEventChangPositonVIP = "kEventChangPositonVIP";
constexpr const char* kEventCloseVipDialog = "closeVipDialog";
// Name of the card node inside each cell of the strip.
constexpr const char* kCardName = "card";

// The VIP award table: three items per award, a level-up (kind 0) and a daily
// (kind 1) award per level, levels 1 to 10:
// entry 6 * (level - 1) + 3 * kind + slot.
constexpr int kVipItemsPerAward = 3;
constexpr int kVipItemsPerLevel = 2 * kVipItemsPerAward;
constexpr int kVipAwardEntries = 60;
using VipAwardTable = std::array<PropItem, kVipAwardEntries>;

// The level VIP screens draw: a negative level (never a real one) reads as
// none.
int shownVipLevel();

// The horizontally paged strip of VIP award cards, from the player's level
// (level 1 without VIP) to 10; two cards a level, two cards a page.
class VipList : public eng::Node, public eng::TableViewDataSource, public eng::TableViewDelegate {
 public:
  static constexpr float kViewWidth = 1036.f;
  static constexpr float kViewHeight = 360.f;
  static constexpr float kViewX = 231.f;
  static constexpr float kViewY = 93.5f;
  static constexpr float kCellWidth = 530.f;
  static constexpr float kPageWidth = 2 * kCellWidth;

  static VipList* create();
  ~VipList() override;

  void initViews();
  // Keeps the dialog's two arrows.
  void setDirection(eng::ui::Widget* left, eng::ui::Widget* right);
  // Copies the entries of the current level and above.
  void setData(const VipAwardTable& table);
  void reload();
  // -1 the previous page, 1 the next, 0 the arrows after a reload.
  void startMove(int direction, eng::ui::Widget* left, eng::ui::Widget* right);

  ssize_t numberOfCellsInTableView(eng::TableView* table) override;
  eng::Size tableCellSizeForIndex(eng::TableView* table, ssize_t idx) override;
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t idx) override;
  void scrollViewDidScroll(eng::TableView* table) override;
  void scrollViewDidZoom(eng::TableView*) override {}
  void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

  // The page in view, 1 for the first; 0 before the first scroll.
  int page() const { return m_page; }
  int count() const { return m_count; }
  eng::TableView* getTableView() const { return m_table; }

 private:
  eng::TableView* m_table = nullptr;
  VipAwardTable m_awards{};
  int m_count = 0;
  int m_page = 0;
  eng::ui::Widget* m_left = nullptr;   // retained
  eng::ui::Widget* m_right = nullptr;  // retained
};
