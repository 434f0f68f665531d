/*
 * Shows the VIP award cards from the player's level up as a horizontal strip that moves by pages
 * of two cards. reload and startMove do nothing until initViews has built the table. setData fills
 * m_awards and m_count, and the table then asks for its cells. Filling and drawing both read
 * shownVipLevel, so a changed level needs setData before reload.
 */
#include "rewards/VipList.h"

#include <algorithm>
#include <cmath>

#include "app/state/AppGlobals.h"
#include "engine/Create.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "rewards/VipCellNode.h"

int shownVipLevel() { return std::max<int>(g_vipLevel, 0); }

namespace {

void show(eng::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

// The strip starts at the current level, at level 1 without VIP.
int firstLevel() { return std::max(shownVipLevel(), 1); }

}  // namespace

VipList* VipList::create() { return eng::createWithInit<VipList>(); }

VipList::~VipList() {
  if (m_left != nullptr) m_left->release();
  if (m_right != nullptr) m_right->release();
}

void VipList::initViews() {
  m_table = eng::TableView::create(this, eng::Size(kViewWidth, kViewHeight));
  if (m_table == nullptr) return;
  m_table->setDirection(eng::TableView::Direction::HORIZONTAL);
  m_table->setPosition(kViewX, kViewY);
  m_table->setDelegate(this);
  addChild(m_table);
}

void VipList::setDirection(eng::ui::Widget* left, eng::ui::Widget* right) {
  // The new arrows are retained before the old ones are released, so passing the same widget again
  // cannot destroy it in between.
  if (left != nullptr) left->retain();
  if (right != nullptr) right->retain();
  if (m_left != nullptr) m_left->release();
  if (m_right != nullptr) m_right->release();
  m_left = left;
  m_right = right;
}

void VipList::setData(const VipAwardTable& table) {
  m_count = 0;
  const int level = shownVipLevel();
  for (int i = 0; i < kVipAwardEntries; ++i) {
    // Entries keep their table index instead of moving to the front. At level 3 entries 12 to 59
    // are copied, 48 in all or 16 cards; without VIP all 60 pass.
    if (i / kVipItemsPerLevel >= level - 1) {
      m_awards[static_cast<size_t>(i)] = table[static_cast<size_t>(i)];
      ++m_count;
    }
  }
}

void VipList::reload() {
  if (m_table != nullptr) m_table->reloadData();
}

void VipList::startMove(int direction, eng::ui::Widget* left, eng::ui::Widget* right) {
  if (m_table == nullptr) return;
  const float x = m_table->getContentOffset().x;
  const float width = m_table->getContentSize().width;
  // The offset is 0 on the first page and falls as the strip moves on: 16 cards are 8480 wide, and
  // the end is reached at -7420.
  const bool atStart = x >= 0.f;
  const bool atEnd = x - kPageWidth <= -width;
  switch (direction) {
    case 0:
      if (atStart) show(left, false);
      else if (atEnd) show(right, false);
      return;
    case -1: {
      if (atStart) {
        show(left, false);
        return;
      }
      show(left, true);
      show(right, true);
      // From -1060 this gives 0; from -1500, between two pages, floor gives -2 and the target is
      // -1060.
      const float target = (std::floor(x / kPageWidth) + 1.f) * kPageWidth;
      m_table->setContentOffset(eng::Vec2(target, 0.f), true);
      if (target >= 0.f) show(left, false);
      return;
    }
    case 1: {
      if (atEnd) {
        show(right, false);
        return;
      }
      show(left, true);
      show(right, true);
      // trunc rounds toward 0 for these negative offsets, so -1500 leads to -2120 and -500 to
      // -1060, without skipping a page.
      const float target = (std::trunc(x / kPageWidth) - 1.f) * kPageWidth;
      m_table->setContentOffset(eng::Vec2(target, 0.f), true);
      if (target - kPageWidth <= -width) show(right, false);
      return;
    }
    default:
      return;
  }
}

ssize_t VipList::numberOfCellsInTableView(eng::TableView*) { return m_count / kVipItemsPerAward; }

eng::Size VipList::tableCellSizeForIndex(eng::TableView*, ssize_t) { return eng::Size(kCellWidth, kViewHeight); }

eng::TableViewCell* VipList::tableCellAtIndex(eng::TableView* table, ssize_t idx) {
  // Every card is built anew from the current state; a cell offered for
  // reuse goes.
  if (eng::TableViewCell* reused = table->dequeueCell()) reused->removeFromParentAndCleanup(true);
  eng::TableViewCell* cell = eng::TableViewCell::create();
  if (cell == nullptr) return nullptr;
  const int level = shownVipLevel();
  const int a = static_cast<int>(idx);
  // Steps over the levels setData left out: at level 3 card 1 starts at entry 3 + 12 = 15, that
  // level's daily award.
  const int first = level != 0 ? kVipItemsPerAward * a + kVipItemsPerLevel * (level - 1) : kVipItemsPerAward * a;
  if (a < 0 || first < 0 || first + kVipItemsPerAward > kVipAwardEntries) {
    eng::log("VipList: card %d lies outside the award table", a);
    return cell;
  }
  std::vector<PropItem> items(m_awards.begin() + first, m_awards.begin() + first + kVipItemsPerAward);
  if (VipCellNode* card = VipCellNode::create()) {
    card->setData(a + 2 * (firstLevel() - 1), a, items);
    card->setName(kCardName);
    card->setPosition(0.f, 0.f);
    cell->addChild(card);
  }
  return cell;
}

void VipList::scrollViewDidScroll(eng::TableView* table) {
  const int x = static_cast<int>(table->getContentOffset().x);
  const int width = static_cast<int>(table->getContentSize().width);
  const int page = static_cast<int>(kPageWidth);
  // Counts whole pages: -1059 is still page 1, -1060 is page 2. It is set before the event goes
  // out, so observers can read the new page.
  m_page = -x / page + 1;
  if (x >= 0) {
    show(m_left, false);
    show(m_right, true);
  } else {
    show(m_left, true);
    show(m_right, x - page > -width);
  }
  eng::NotificationCenter::getInstance().postNotification(kEventChangPositonVIP);
}
