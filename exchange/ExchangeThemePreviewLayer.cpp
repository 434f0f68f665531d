/*
 * Previews the store's theme groups one at a time, with a strip of thumbnails, arrows, duration
 * options and a buy button. The shown group is g_exchangePropListData, shared with the store,
 * while groupIndex is its place among the groups and optionIndex the chosen duration. Arrows and
 * strip touches change the group, then updateUI redraws everything from these three. The strip is
 * addressed in two ways: by record position in allItems and by group number.
 */
#include "exchange/ExchangeThemePreviewLayer.h"

#include <string>

#include "app/frame/MusicController.h"
#include "app/ui/ShopEvents.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "exchange/ExchangeGrids.h"
#include "exchange/ExchangeThemePreviewList.h"
#include "screens/DialogLayout.h"
#include "screens/ShopBuying.h"
#include "screens/ShopThemePreviewLayer.h"
#include "screens/ThemeBackground.h"

namespace {

constexpr const char* kLayout = "themePreviewNode.csb";
// One row each for one, two and three options.
constexpr OptionPlaces kPlaces = {{212.f}, {168.f, 252.f}, {130.f, 212.f, 296.f}};

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

void clickSound() { MusicController::getInstance()->playButtonClickEffect(); }

}  // namespace

ExchangeThemePreviewLayer* ExchangeThemePreviewLayer::create() {
  ExchangeThemePreviewLayer* layer = eng::createWithInit<ExchangeThemePreviewLayer>();
  if (layer != nullptr) layer->setPosition(0.f, 0.f);
  return layer;
}

void ExchangeThemePreviewLayer::initViews() {
  // A copy, so an offer list that arrives while the preview is open does not shift the positions
  // in use here.
  allItems = g_exchangePropListDataForSkin;
  m_layout = loadDialogLayout(this, ShopThemePreviewLayer::kDialogId, kLayout);
  if (m_layout == nullptr) return;
  m_bg = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "bg");
  bindWidget(m_layout, "closeBtn", -1, [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  bindOptions(m_layout, "priceBg/", m_options,
              [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchSelectBtn(s, t); });
  m_buyBtn = dynamic_cast<eng::ui::Button*>(
      bindWidget(m_layout, "priceBg/buyBtn", -1, [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBuyBtn(s, t); }));
  if (m_buyBtn != nullptr) {
    // The price is written to AtlasLabel_2, so the button's other label is hidden.
    setShown(m_buyBtn->getChildByName("AtlasLabel_1"), false);
    m_costLabel = eng::ui::findChildAs<eng::ui::TextAtlas>(m_buyBtn, "AtlasLabel_2");
  }
  setShown(eng::ui::findChild(m_layout, "priceBg/zuanshiBuyBtn"), false);
  m_leftBtn = bindWidget(m_layout, "Button_left", -1,
                         [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchLeftBtn(s, t); });
  m_rightBtn = bindWidget(m_layout, "Button_right", -1,
                          [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchRightBtn(s, t); });

  m_strip = ExchangeThemePreviewList::create();
  if (m_strip != nullptr) {
    m_strip->initViews();
    m_layout->addChild(m_strip);
    // The strip needs its items before it can be moved or asked for a group number.
    m_strip->setData(allItems);
    m_strip->reload();
    const int p = shownThemePosition();
    if (p >= 0) {
      m_strip->updatePosition(p);
      // Turns a record position into a group number: with prop ids 5, 5, 7 and 7 selected, p is 2
      // and the group is 1.
      groupIndex = m_strip->getItemIndexByCount(p);
    }
  }
  updateUI();
}

void ExchangeThemePreviewLayer::onEnter() {
  DialogRoot::onEnter();
  centre().addObserver(this, [this](void* o) { onNofitySelectShopItem(o); }, kEventSelectShopItem);
}

void ExchangeThemePreviewLayer::onExit() {
  centre().removeObserver(this, kEventSelectShopItem);
  DialogRoot::onExit();
}

// Position in allItems of the shown group's first record, or -1 when nothing is selected or the
// theme is not in the list. Callers must test for -1 before using it.
int ExchangeThemePreviewLayer::shownThemePosition() const {
  if (g_exchangePropListData.empty()) return -1;
  return firstItemOfProp(allItems, g_exchangePropListData.front().propId);
}

void ExchangeThemePreviewLayer::updateUI() {
  const int groups = m_strip != nullptr ? m_strip->getItemCount() : 0;
  setShown(m_leftBtn, groupIndex > 0);
  // Without a strip groups is 0, which hides this arrow too.
  setShown(m_rightBtn, groupIndex + 1 < groups);

  const std::vector<ExchangeItemData>& group = g_exchangePropListData;
  const int n = static_cast<int>(group.size());
  if (n == 0) return;
  // The chosen duration is kept while browsing, so it may exceed a smaller group: 2 becomes 1 in a
  // group of two.
  if (optionIndex >= n) optionIndex = n - 1;
  showOptions(m_options, propAmountsOf(group), optionIndex, kPlaces, false);

  const ExchangeItemData& chosen = group[static_cast<size_t>(optionIndex)];
  if (m_costLabel != nullptr) m_costLabel->setString(std::to_string(chosen.cost));
  updateSelect();
  showThemeBackground(m_bg, chosen.propId);

  const char* vip = vipMarkOf(chosen.propId);
  if (m_buyBtn != nullptr) {
    // Compares the text, not the pointers. Without a mark every one is hidden and the price shows;
    // with one, the mark takes the price's place.
    for (const char* mark : kVipMarks) setShown(m_buyBtn->getChildByName(mark), vip != nullptr && std::string(mark) == vip);
  }
  setShown(m_costLabel, vip == nullptr);
}

void ExchangeThemePreviewLayer::updateSelect() {
  const int p = shownThemePosition();
  if (p >= 0 && m_strip != nullptr) m_strip->showSelectIndex(p);
}

// Shows another group. The callers make sure that the strip exists and the group number is in
// range.
void ExchangeThemePreviewLayer::browseTo(int group) {
  g_exchangePropListData = m_strip->getItemDataByIndex(group);
  const int p = shownThemePosition();
  if (p >= 0) {
    m_strip->updatePosition(p);
    groupIndex = group;
  }
  // Clears the old mark first, because updateUI sets the new one through updateSelect.
  m_strip->hideAllSelect();
  updateUI();
}

void ExchangeThemePreviewLayer::onTouchLeftBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  clickSound();
  if (m_strip == nullptr || groupIndex <= 0) return;
  browseTo(groupIndex - 1);
}

void ExchangeThemePreviewLayer::onTouchRightBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  clickSound();
  // With three groups, index 2 is the last: 2 + 1 reaches the count and the touch does nothing
  // more.
  if (m_strip == nullptr || groupIndex + 1 >= m_strip->getItemCount()) return;
  browseTo(groupIndex + 1);
}

void ExchangeThemePreviewLayer::onTouchSelectBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  clickSound();
  if (auto* button = dynamic_cast<eng::Node*>(sender)) optionIndex = button->getTag();
  updateUI();
}

// Reads the selection from g_exchangePropListData, which must therefore be set before the event is
// posted. The strip is not moved, unlike in browseTo.
void ExchangeThemePreviewLayer::onNofitySelectShopItem(void*) {
  if (m_strip == nullptr) return;
  m_strip->hideAllSelect();
  const int p = shownThemePosition();
  if (p >= 0) groupIndex = m_strip->getItemIndexByCount(p);
  updateUI();
}

void ExchangeThemePreviewLayer::onTouchBuyBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  if (optionIndex < 0 || static_cast<size_t>(optionIndex) >= g_exchangePropListData.size()) {
    // Only this branch needs its own click sound; startItemExchange plays one for a valid option.
    clickSound();
    return;
  }
  // A copy: the request may open dialogs that rewrite the selection.
  const ExchangeItemData item = g_exchangePropListData[static_cast<size_t>(optionIndex)];
  // False sends the item straight to the balance and ownership checks, without the advertisement
  // step.
  startItemExchange(item, false);
}
