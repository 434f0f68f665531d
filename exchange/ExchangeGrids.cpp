#include "exchange/ExchangeGrids.h"

#include "app/DialogLoader.h"
#include "app/PropHelpers.h"
#include "engine/Create.h"
#include "engine/ui/Sprite.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "exchange/ExchangeCell.h"

namespace {
constexpr const char* kPropCellLayout = "storeCellPropNode.csb";
constexpr const char* kSkinCellLayout = "storeCellSkinNode.csb";
// Names of the item cells of a row, by slot.
constexpr const char* kGridSlotNames[] = {"slot_0", "slot_1", "slot_2", "slot_3"};

const ExchangeGrid::Geometry kListGeometry{4, {220, 340}, 155, 250, 25, {1200, 520}, {220, 83}};
const ExchangeGrid::Geometry kPropGeometry{4, {220, 260}, 118, 204, 15, {940, 520}, {195, 83}};
const ExchangeGrid::Geometry kThemeGeometry{3, {375, 280}, 99, 360, 40, {1220, 490}, {212, 57}};

void showMarksOf(eng::TableViewCell* row, bool shown, bool firstOnly) {
  if (row == nullptr) return;
  for (eng::Node* child : row->getChildren()) {
    if (auto* cell = dynamic_cast<ExchangePropCell*>(child)) {
      cell->showSelect(shown);
      if (firstOnly) return;
    }
  }
}
}  // namespace

void ExchangeGrid::initViews() {
  m_table = eng::TableView::create(this, m_geometry.viewSize);
  if (m_table == nullptr) return;
  m_table->setDirection(eng::TableView::Direction::VERTICAL);
  m_table->setPosition(m_geometry.viewPosition);
  m_table->setDelegate(this);
  m_table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TOP_DOWN);
  addChild(m_table);
}

void ExchangeGrid::reload() {
  if (m_table != nullptr) m_table->reloadData();
}

ssize_t ExchangeGrid::numberOfCellsInTableView(eng::TableView*) {
  const size_t slots = static_cast<size_t>(m_geometry.slots);
  return static_cast<ssize_t>((shownCount() + slots - 1) / slots);
}

eng::Size ExchangeGrid::tableCellSizeForIndex(eng::TableView*, ssize_t) { return m_geometry.rowSize; }

eng::TableViewCell* ExchangeGrid::tableCellAtIndex(eng::TableView* table, ssize_t idx) {
  eng::TableViewCell* row = table->dequeueCell();
  if (row == nullptr) row = eng::TableViewCell::create();
  if (row == nullptr) return nullptr;
  row->removeAllChildrenWithCleanup(true);
  if (idx < 0) return row;
  for (int s = 0; s < m_geometry.slots; ++s) {
    const size_t i = static_cast<size_t>(idx) * static_cast<size_t>(m_geometry.slots) + static_cast<size_t>(s);
    if (i >= shownCount()) break;
    eng::Node* cell = makeCell(i);
    if (cell == nullptr) continue;
    cell->setPosition(m_geometry.firstX + m_geometry.stepX * static_cast<float>(s), m_geometry.slotY);
    cell->setName(kGridSlotNames[s]);
    row->addChild(cell);
  }
  return row;
}

ExchangeList::ExchangeList() : ExchangeGrid(kListGeometry) {}
ExchangeList* ExchangeList::create() { return eng::createWithInit<ExchangeList>(); }

void ExchangeList::clearData() {
  beanItems.clear();
  propItems.clear();
  ExchangeGrid::reload();
}

void ExchangeList::reload(int type) {
  if (type == kReloadBeans) shownItems = beanItems;
  if (type == kReloadProps) shownItems = propItems;
  ExchangeGrid::reload();
}

eng::Node* ExchangeList::makeCell(size_t i) {
  ExchangeCell* cell = ExchangeCell::create();
  if (cell != nullptr) cell->initViews(shownItems[i]);
  return cell;
}

void ExchangeGroupGrid::setData(const std::vector<ExchangeItemData>& list) {
  items = list;
  getItemCount();
}

void ExchangeGroupGrid::getItemCount() { groupSizes = itemGroupSizes(items); }

void ExchangeGroupGrid::clearData() {
  items.clear();
  groupSizes.clear();
}

std::vector<ExchangeItemData> ExchangeGroupGrid::group(size_t g) const {
  size_t start = 0;
  for (size_t k = 0; k < g; ++k) start += static_cast<size_t>(groupSizes[k]);
  const auto first = items.begin() + static_cast<std::ptrdiff_t>(start);
  return std::vector<ExchangeItemData>(first, first + groupSizes[g]);
}

ExchangePropCell* ExchangePropCell::create() { return eng::createWithInit<ExchangePropCell>(); }

void ExchangePropCell::setTaskData(const std::vector<ExchangeItemData>& items) {
  group = items;
  m_layout = eng::ui::LayoutLoader::load(kPropCellLayout);
  if (m_layout == nullptr) return;
  addChild(m_layout);
  if (!group.empty()) {
    setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "icon"), group.front().propId,
                group.front().propCount, 0);
    setPropName(eng::ui::findChildAs<eng::Sprite>(m_layout, "name"), group.front().propId);
  }
  if (auto* bg = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "bg")) {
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
  g_exchangePropListData = group;
  eng::NotificationCenter::getInstance().postNotification(kEventSelectExchangeItem, nullptr);
  showSelect(true);
}

ExchangePropList::ExchangePropList() : ExchangeGroupGrid(kPropGeometry) {}
ExchangePropList* ExchangePropList::create() { return eng::createWithInit<ExchangePropList>(); }

eng::Node* ExchangePropList::makeCell(size_t i) {
  ExchangePropCell* cell = ExchangePropCell::create();
  if (cell != nullptr) cell->setTaskData(group(i));
  return cell;
}

void ExchangePropList::showFirstSelect() {
  if (getTableView() != nullptr) showMarksOf(getTableView()->cellAtIndex(0), true, true);
}

void ExchangePropList::hideAllSelect() {
  if (getTableView() == nullptr) return;
  for (size_t g = 0; g < groupSizes.size(); ++g) {
    showMarksOf(getTableView()->cellAtIndex(static_cast<ssize_t>(g)), false, false);
  }
}

ExchangeThemeCell* ExchangeThemeCell::create() { return eng::createWithInit<ExchangeThemeCell>(); }

void ExchangeThemeCell::initViews(const std::vector<ExchangeItemData>& items) {
  group = items;
  m_layout = eng::ui::LayoutLoader::load(kSkinCellLayout);
  if (m_layout == nullptr) return;
  addChild(m_layout);
  if (eng::Node* mark = eng::ui::findChild(m_layout, "select")) mark->setVisible(false);
  if (auto* icon = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "icon")) {
    icon->setSwallowTouches(false);
    icon->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
    if (!group.empty()) setPropIcon(icon, group.front().propId, group.front().propCount, 0);
  }
}

void ExchangeThemeCell::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  g_exchangePropListData = group;
  DialogLoader::addExchangeThemePreviewLayer();
}

ExchangeThemeList::ExchangeThemeList() : ExchangeGroupGrid(kThemeGeometry) {}
ExchangeThemeList* ExchangeThemeList::create() { return eng::createWithInit<ExchangeThemeList>(); }

eng::Node* ExchangeThemeList::makeCell(size_t i) {
  ExchangeThemeCell* cell = ExchangeThemeCell::create();
  if (cell != nullptr) cell->initViews(group(i));
  return cell;
}
