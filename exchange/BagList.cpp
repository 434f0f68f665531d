/*
 * Fills the bag's grid with item cells and marks the chosen ones. BagList copies the items and
 * builds a cell when asked for one; the cell loads its layout, sets icon and name, and picks a
 * permanent mark or a count from the prop id. A finished tap posts the prop id and then shows the
 * cell's own frame. Selection works on the cells that itemCellsOfRow returns, so it is not stored
 * for cells built later.
 */
#include "exchange/BagList.h"

#include <cmath>
#include <string>

#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "exchange/CountSheets.h"
#include "net/link/SceneMessages.h"

namespace {
constexpr const char* kLayout = "bagCellPropNode.csb";
constexpr double kSecondsADay = 86400.0;
constexpr int kLastDressUp = 5999;
constexpr int kFirstHeadFrame = 5400;
// Item cells of a row, by column.
constexpr const char* kSlotNames[] = {"slot_0", "slot_1", "slot_2", "slot_3"};

const ShopGrid::Geometry kGeometry{{930, 440}, {97, 103}, eng::TableView::Direction::VERTICAL, {220, 260}, 4,
                                   125, 196, 25, false};

// True for the first id of each block: kThemeRangeFirst, kThemeRangeFirst + kThemeRangeSize and so
// on, up to kLastDressUp.
bool defaultDressUp(int propId) {
  return propId >= kThemeRangeFirst && propId <= kLastDressUp && (propId - kThemeRangeFirst) % kThemeRangeSize == 0;
}

// With all set, id is ignored and each frame is hidden. Otherwise matching cells gain a frame and
// the others keep theirs, so moving a selection needs hideAllSelect first.
void showMarks(const std::vector<eng::Node*>& cells, int id, bool all) {
  for (eng::Node* child : cells) {
    auto* cell = dynamic_cast<BagCell*>(child);
    if (cell == nullptr) continue;
    if (all) {
      cell->showSelect(false);
    } else if (cell->item().propId == id) {
      cell->showSelect(true);
    }
  }
}
}  // namespace

BagCell* BagCell::create() { return eng::createWithInit<BagCell>(); }

void BagCell::setTaskData(const PropItem& item) {
  m_item = item;
  // Each call adds another layout, so call this once per cell, as createItemCell does.
  m_layout = eng::ui::LayoutLoader::load(kLayout);
  if (m_layout == nullptr) return;
  addChild(m_layout);
  // Looked up before setTextAlts, which switches this node on or off.
  m_yongjiu = eng::ui::findChild(m_layout, "yongjiu");
  if (m_yongjiu != nullptr) m_yongjiu->setVisible(false);
  setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "icon"), item.propId, item.value, 1);
  setPropName(eng::ui::findChildAs<eng::Sprite>(m_layout, "name"), item.propId);
  setTextAlts(eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_1"), item.propId, item.value);
  if (auto* bg = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "bg")) {
    // Lets a touch that starts on a cell also reach listeners behind it.
    bg->setSwallowTouches(false);
    bg->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
  }
  showSelect(false);
}

void BagCell::setTextAlts(eng::ui::TextAtlas* label, int propId, int value) {
  const char* sheet = nullptr;
  long long number = value;
  bool permanent = false;
  // Tested first, because these ids also fall into the ranges below and would get a day count
  // there.
  if (defaultDressUp(propId)) {
    permanent = true;
  } else if (propId > kThemeRangeFirst && propId < kFirstHeadFrame) {
    permanent = value >= g_yongjiuTime;
    sheet = kCountSheetDays;
    // The value is in seconds here and a started day counts in full: 90000 / 86400 is about 1.04
    // and shows 2, while 86400 shows 1.
    number = static_cast<long long>(std::ceil(static_cast<double>(value) / kSecondsADay));
  } else if (propId > kFirstHeadFrame && propId <= kLastDressUp) {
    permanent = true;
  } else if (propId == kPropWeekCard || propId == kPropMonthCard || propId == kPropBonusCard) {
    sheet = kCountSheetSheets;
  } else if (propId == kPropSeeBottomCards || (propId >= kPropInteractiveFirst && propId <= kLastListedInteractive)) {
    sheet = kCountSheetPieces;
  } else if (propId == kPropCardCounter || propId > kLastDressUp) {
    // Unlike the dress-up range above, the value is shown as it is, without dividing.
    sheet = kCountSheetDays;
  } else {
    // Other ids keep the mark hidden by setTaskData and the label as the layout has it.
    return;
  }
  if (m_yongjiu != nullptr) m_yongjiu->setVisible(permanent);
  if (label == nullptr) return;
  label->setVisible(!permanent);
  // The branches that set no sheet are permanent and stop here, so sheet is never null below.
  if (permanent) return;
  // kCountSheetStart is both the first character of the text and the character of the sheet's
  // first cell.
  label->setProperty(std::string(kCountSheetStart) + std::to_string(number) + kCountUnit, sheet, kCountGlyphWidth, kCountGlyphHeight,
                     kCountSheetStart);
}

void BagCell::showSelect(bool shown) {
  if (m_layout == nullptr) return;
  if (eng::Node* frame = eng::ui::findChild(m_layout, "select")) frame->setVisible(shown);
}

void BagCell::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  // The bag clears every frame while the post runs; then this one is marked.
  eng::NotificationCenter::getInstance().postNotification(kEventSelectBagItem, sceneMsgIntData(m_item.propId));
  showSelect(true);
}

BagList::BagList() : ShopGrid(kGeometry) {}
BagList* BagList::create() { return eng::createWithInit<BagList>(); }

void BagList::setSizeForDynamic(const eng::Size& size) {
  if (getTableView() != nullptr) getTableView()->setViewSize(size);
}

void BagList::setData(const std::vector<PropItem>& list) { items = list; }

eng::Node* BagList::createItemCell(int item) {
  BagCell* cell = BagCell::create();
  if (cell == nullptr) return nullptr;
  cell->setTaskData(items[static_cast<size_t>(item)]);
  // The name follows the column: with four columns, item 6 is 6 % 4 = 2 and becomes "slot_2".
  // kSlotNames needs a name for every column.
  cell->setName(kSlotNames[item % kGeometry.columns]);
  return cell;
}

void BagList::showFirstSelect(int& id) {
  // 0 stands for no choice yet. If the first row has no cell, id stays 0.
  if (id == 0) {
    const std::vector<eng::Node*> first = itemCellsOfRow(0);
    for (eng::Node* child : first) {
      if (auto* cell = dynamic_cast<BagCell*>(child)) {
        id = cell->item().propId;
        cell->showSelect(true);
        return;
      }
    }
    return;
  }
  const int rows = static_cast<int>(numberOfCellsInTableView(getTableView()));
  // Goes through all rows without stopping at a match, since several cells may show the same prop
  // id.
  for (int row = 0; row < rows; ++row) showMarks(itemCellsOfRow(row), id, false);
}

void BagList::hideAllSelect() {
  const int rows = static_cast<int>(numberOfCellsInTableView(getTableView()));
  for (int row = 0; row < rows; ++row) showMarks(itemCellsOfRow(row), 0, true);
}
