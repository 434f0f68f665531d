#pragma once
#include <array>
#include <vector>

#include "engine/ui/Widget.h"
#include "net/proto/HallRecords.h"

namespace eng {
class Node;
}  // namespace eng

// The special-offer bean packs as rows of a layout, shared by the offer
// dialog and the store's panel: up to three rows "FileNode_1".."_3", one
// pack selected, the buy buttons' prices of the selected pack, and its
// purchase. A fourth and later pack is never shown.
class CoinSaleRows {
 public:
  static constexpr int kRows = 3;

  // Finds the rows of layout, keeps their laid-out x and gives each
  // background (rowParts, as many as the row has) its row index as tag and
  // the handler.
  void bind(eng::Node* layout, std::initializer_list<const char*> rowParts,
            const eng::ui::Widget::TouchCallback& onRow);
  // The notice's packs; pack 0 selected.
  void setPacks(const std::vector<tagTeJiaJinDouData>& packs);
  // The row of the tag selected, pack 0 for a tag beyond the packs.
  void select(int tag);
  // Draws every shown row (prices times priceTimes), the buy buttons' labels
  // when the selected pack's goods are in the catalogue, and the row layout.
  // Without packs nothing changes.
  void draw(eng::Node* layout, int priceTimes);
  // A buy press: the analytics hook, then an order for money on the money
  // button, else a diamond purchase (only when the goods are listed when
  // listedOnly is set). False, sending nothing, without packs.
  bool buy(int buttonTag, int offerPointId, int saleKind, bool listedOnly) const;

  bool empty() const { return packs_.empty(); }
  int selected() const { return selected_; }
  const std::vector<tagTeJiaJinDouData>& packs() const { return packs_; }
  eng::Node* row(int i) const { return rows_[i]; }

 private:
  void drawRow(int row, const tagTeJiaJinDouData& pack, int priceTimes);
  void layOutRows();

  std::array<eng::Node*, kRows> rows_{};
  std::array<float, kRows> rowX_{};
  std::vector<tagTeJiaJinDouData> packs_;
  int selected_ = 0;
};
