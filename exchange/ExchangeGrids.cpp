/*
 * Builds the store's scrolling grids and the cells in them. ExchangeList shows single offers,
 * while the two lists based on ExchangeGroupGrid show one cell for each group of offers. Tapping a
 * group's cell copies the group into g_exchangePropListData, the shared state that the detail
 * panel or the preview then works from.
 */
#include "exchange/ExchangeGrids.h"

#include "app/ui/DialogLoader.h"
#include "app/state/PropHelpers.h"
#include "engine/Create.h"
#include "engine/ui/Sprite.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "exchange/ExchangeCell.h"
#include "screens/ShopThemeList.h"

namespace {
constexpr const char* kPropCellLayout = "storeCellPropNode.csb";
// Names of the item cells of a row, by slot.
constexpr const char* kGridSlotNames[] = {"slot_0", "slot_1", "slot_2", "slot_3"};

constexpr auto kVertical = eng::TableView::Direction::VERTICAL;
// The column count here also picks the slot names, so it must not exceed the four entries of
// kGridSlotNames.
const ShopGrid::Geometry kListGeometry{{1200, 520}, {220, 83}, kVertical, {220, 340}, 4, 155, 250, 25, false};
const ShopGrid::Geometry kPropGeometry{{940, 520}, {195, 83}, kVertical, {220, 260}, 4, 118, 204, 15, false};
const ShopGrid::Geometry kThemeGeometry{{1220, 490}, {212, 57}, kVertical, {375, 280}, 3, 99, 360, 40, false};

// Names the cell of a slot, so that a row's cells can be found by slot.
eng::Node* named(eng::Node* cell, int item, int columns) {
  // Item 6 in a grid of 4 columns is slot_2 of its row; names repeat from row to row and are
  // unique only within one.
  if (cell != nullptr) cell->setName(kGridSlotNames[item % columns]);
  return cell;
}

void showMarksOf(const std::vector<eng::Node*>& cells, bool shown, bool firstOnly) {
  for (eng::Node* child : cells) {
    // Children of another type are skipped, and with firstOnly the walk ends at the first real
    // cell, not at the first child.
    if (auto* cell = dynamic_cast<ExchangePropCell*>(child)) {
      cell->showSelect(shown);
      if (firstOnly) return;
    }
  }
}
}  // namespace

ExchangeList::ExchangeList() : ShopGrid(kListGeometry) {}
ExchangeList* ExchangeList::create() { return eng::createWithInit<ExchangeList>(); }

void ExchangeList::clearData() {
  beanItems.clear();
  propItems.clear();
  ShopGrid::reload();
}

void ExchangeList::reload(int type) {
  // The chosen tab is copied into shownItems, from which createItemCell reads. A type that is
  // neither of the two redraws what is already shown.
  if (type == kReloadBeans) shownItems = beanItems;
  if (type == kReloadProps) shownItems = propItems;
  ShopGrid::reload();
}

eng::Node* ExchangeList::createItemCell(int item) {
  ExchangeCell* cell = ExchangeCell::create();
  if (cell != nullptr) cell->initViews(shownItems[static_cast<size_t>(item)]);
  return named(cell, item, kListGeometry.columns);
}

void ExchangeGroupGrid::setData(const std::vector<ExchangeItemData>& list) {
  items = list;
  // Recomputes the group sizes at once, because group() cuts items by them and stale sizes would
  // give wrong groups. The grid is not redrawn here.
  getItemCount();
}

// Despite its name it returns nothing; it refreshes groupSizes from the current items.
void ExchangeGroupGrid::getItemCount() { groupSizes = itemGroupSizes(items); }

void ExchangeGroupGrid::clearData() {
  items.clear();
  // Cleared together with the items, so the two stay in step.
  groupSizes.clear();
}

std::vector<ExchangeItemData> ExchangeGroupGrid::group(int g) const { return itemGroupAt(items, groupSizes, g); }

std::vector<PropAmount> propAmountsOf(const std::vector<ExchangeItemData>& items) {
  std::vector<PropAmount> out;
  out.reserve(items.size());
  for (const ExchangeItemData& item : items) out.push_back({item.propId, item.propCount});
  return out;
}

ExchangePropCell* ExchangePropCell::create() { return eng::createWithInit<ExchangePropCell>(); }

void ExchangePropCell::setTaskData(const std::vector<ExchangeItemData>& items) {
  group = items;
  m_layout = eng::ui::LayoutLoader::load(kPropCellLayout);
  if (m_layout == nullptr) return;
  addChild(m_layout);
  if (!group.empty()) {
    // The first item stands for the whole group; an empty group leaves icon and name as the layout
    // has them.
    setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "icon"), group.front().propId,
                group.front().propCount, 0);
    setPropName(eng::ui::findChildAs<eng::Sprite>(m_layout, "name"), group.front().propId);
  }
  if (auto* bg = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "bg")) {
    // Lets the touch pass on to the table beneath, so that a drag begun on a cell can still scroll
    // the list.
    bg->setSwallowTouches(false);
    bg->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
  }
  showSelect(false);
}

void ExchangePropCell::showSelect(bool shown) {
  if (m_layout == nullptr) return;
  if (eng::Node* mark = eng::ui::findChild(m_layout, "select")) mark->setVisible(shown);
}

void ExchangePropCell::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  // Filled before the event goes out, since the event itself carries no data and observers have to
  // read the group from here.
  g_exchangePropListData = group;
  eng::NotificationCenter::getInstance().postNotification(kEventSelectExchangeItem, nullptr);
  // Marked after the post, so an observer that clears all marks while handling the event does not
  // clear this one.
  showSelect(true);
}

ExchangePropList::ExchangePropList() : ExchangeGroupGrid(kPropGeometry) {}
ExchangePropList* ExchangePropList::create() { return eng::createWithInit<ExchangePropList>(); }

eng::Node* ExchangePropList::createItemCell(int item) {
  ExchangePropCell* cell = ExchangePropCell::create();
  if (cell != nullptr) cell->setTaskData(group(item));
  return named(cell, item, kPropGeometry.columns);
}

// Marks the first cell of the top row only, and leaves other marks alone.
void ExchangePropList::showFirstSelect() { showMarksOf(itemCellsOfRow(0), true, true); }

void ExchangePropList::hideAllSelect() {
  // The group count serves as an upper limit for the row number: 9 groups in 4 columns fill rows 0
  // to 2, so the loop reaches every row.
  for (size_t g = 0; g < groupSizes.size(); ++g) showMarksOf(itemCellsOfRow(static_cast<ssize_t>(g)), false, false);
}

ExchangeThemeCell* ExchangeThemeCell::create() { return eng::createWithInit<ExchangeThemeCell>(); }

void ExchangeThemeCell::initViews(const std::vector<ExchangeItemData>& items) {
  group = items;
  // The thumbnail needs only prop ids and counts, so the costs are left out here; group keeps the
  // complete offers for the tap.
  loadThemeThumbnail(this, propAmountsOf(group), [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
}

void ExchangeThemeCell::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  g_exchangePropListData = group;
  // The loader call takes no arguments, so the global has to be set before it.
  DialogLoader::addExchangeThemePreviewLayer();
}

ExchangeThemeList::ExchangeThemeList() : ExchangeGroupGrid(kThemeGeometry) {}
ExchangeThemeList* ExchangeThemeList::create() { return eng::createWithInit<ExchangeThemeList>(); }

eng::Node* ExchangeThemeList::createItemCell(int item) {
  ExchangeThemeCell* cell = ExchangeThemeCell::create();
  if (cell != nullptr) cell->initViews(group(item));
  return named(cell, item, kThemeGeometry.columns);
}
