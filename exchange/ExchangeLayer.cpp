/*
 * Runs the exchange store from request to answer. Opening it asks the server for the offers; the
 * "s86" answer fills m_items, and each page shows a filtered copy of that list. m_currentTab
 * decides which page is visible and, less one, which list kind it shows. On the dress-up sub-tabs
 * the detail panel draws g_exchangePropListData at m_selectIndex, and the buy button sends that
 * same record, so the two must change together. Observers live from onEnter to onExit.
 */
#include "exchange/CountSheets.h"
#include "exchange/ExchangeLayer.h"

#include <string>

#include "app/state/AppGlobals.h"
#include "app/state/LocalStore.h"
#include "app/frame/MusicController.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/RedNotes.h"
#include "app/ui/ScreenAdapt.h"
#include "app/ui/ShopEvents.h"
#include "app/state/TextHelpers.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "exchange/ExchangeGrids.h"
#include "screens/CurrencyBar.h"
#include "screens/DialogLayout.h"
#include "screens/HallEvents.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"
#include "screens/ShopWidgets.h"

namespace {
constexpr const char* kLayout = "exchangeNode.csb";
// In ASCII these two characters follow '9', so in a number picture that starts at "0" they select
// the two glyphs after the digits.
constexpr const char* kUnit = ":;";
constexpr const char* kPictures = "hallScene/storeNode/";
constexpr float kPanelYDressUp = 305.f;
constexpr float kPropListShift = 50.f;
// The test is "greater than": 9999 is still written as a number, 10000 shows the permanent mark.
constexpr int kPermanentDays = 9999;
constexpr float kDurationGlyphWidth = 22.f;
constexpr float kDurationGlyphHeight = 34.f;


struct TabPictures {
  const char* name;
  const char* selected;
  const char* normal;
};
// The order is fixed by the tags: entry i belongs to tab i + 1, from kExchangeTabBeans to
// kExchangeTabTheme.
constexpr TabPictures kTabs[] = {
    {"coinBtn", "coinBtn_1.png", "coinBtn.png"},
    {"propBtn", "propBtn_1.png", "propBtn.png"},
    {"skinBtn", "skinBtn_1.png", "skinBtn.png"},
};
const eng::Size kTabSelectedSize(208, 83);
const eng::Size kTabNormalSize(171, 64);
// Entry i belongs to sub-tab kExchangeTabTheme + i, so the order must follow ExchangeTab.
constexpr TabPictures kSkinTabs[] = {
    {"Button_1", "btn.png", "btn_1.png"},   {"Button_2", "btn_2.png", "btn_3.png"},
    {"Button_3", "btn_4.png", "btn_5.png"}, {"Button_4", "btn_6.png", "btn_7.png"},
    {"Button_5", "btn_8.png", "btn_9.png"},
};

// x of the duration buttons by the number of options.
constexpr float kDurationX[ExchangeLayer::kDurations][ExchangeLayer::kDurations] = {
    {130}, {88, 172}, {46, 130, 213}};

// The answers of "s87" that are not a success.
struct ResultToast {
  int result;
  const char* text;
};
// Codes without an entry, such as 2, fall back to kFailedToast.
constexpr ResultToast kResultToasts[] = {
    {1, "抱歉，不满足兑换条件！"},
    {3, "抱歉，兑换物数量不足！"},
    {4, "您已兑换过了，明日再来吧！参与游戏获取更多兑换券"},
};
constexpr const char* kFailedToast = "兑换失败，请重试！";

std::string picture(const char* name) { return std::string(kPictures) + name; }

void setPictures(eng::ui::Button* button, const std::string& file) {
  if (button != nullptr) button->loadTextures(file, file);
}

int readInt(const IDataX& record, unsigned short k, int fallback) {
  // Preset so that a field GetInt does not write keeps the fallback.
  int32_t value = fallback;
  record.GetInt(k, value);
  return value;
}

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }
}  // namespace

ExchangeLayer* ExchangeLayer::create() {
  ExchangeLayer* layer = eng::createWithInit<ExchangeLayer>();
  if (layer != nullptr) layer->setPosition(0.f, 0.f);
  return layer;
}

// Ties a layout widget to a member handler. The handlers are shared by several buttons and learn
// which one was touched from the tag given here.
void ExchangeLayer::bind(const char* path, int tag,
                         void (ExchangeLayer::*handler)(eng::Ref*, eng::ui::TouchEventType)) {
  bindWidget(m_layout, path, tag, [this, handler](eng::Ref* s, eng::ui::TouchEventType t) { (this->*handler)(s, t); });
}

void ExchangeLayer::initViews() {
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout != nullptr) {
    addScreenAdapt(eng::ui::findChild(m_layout, "bg_1"), 0.5f);
    if (auto* back = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "title/backBtn")) {
      back->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
    }
    for (int i = 0; i < 3; ++i) {
      const std::string path = std::string("bg_1/") + kTabs[i].name;
      // Tags start at 1 because onTouchBtn passes them to showTabPage as ExchangeTab values.
      bind(path.c_str(), i + 1, &ExchangeLayer::onTouchBtn);
      m_tabBtns[i] = eng::ui::findChildAs<eng::ui::Button>(m_layout, path);
    }
    bindCurrencyBar(m_layout, [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn_1(s, t); });
    m_leftBg = eng::ui::findChild(m_layout, "leftBg");
    m_icon = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "leftBg/icon");
    m_content = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "leftBg/content");
    for (int i = 0; i < kDurations; ++i) {
      const std::string path = "leftBg/selectBtn_" + std::to_string(i + 1);
      // These tags start at 0, unlike the tabs': onTouchSelectBtn stores them as an index into the
      // selected group.
      bind(path.c_str(), i, &ExchangeLayer::onTouchSelectBtn);
      m_selectBtns[i] = eng::ui::findChildAs<eng::ui::Button>(m_layout, path);
      m_selectLabels[i] = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, path + "/AtlasLabel_1");
      m_selectMarks[i] = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, path + "/yongjiu");
    }
    if (auto* buy = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "leftBg/buyBtn")) {
      buy->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBuyBtn(s, t); });
      m_costLabel = eng::ui::findChildAs<eng::ui::TextAtlas>(buy, "AtlasLabel_1");
    }
    m_themeNode = eng::ui::findChild(m_layout, "themeNode");
    for (int i = 0; i < 5; ++i) {
      const std::string path = std::string("themeNode/") + kSkinTabs[i].name;
      bind(path.c_str(), kExchangeTabTheme + i, &ExchangeLayer::onTouchSkinBtn);
      m_skinBtns[i] = eng::ui::findChildAs<eng::ui::Button>(m_layout, path);
    }

    eng::Node* pages = m_layout;
    m_list = ExchangeList::create();
    if (m_list != nullptr) {
      m_list->initViews();
      pages->addChild(m_list);
      // The three lists start hidden; showTabPage and updateSkinBtn reveal the one that the
      // current tab needs once offers arrive.
      m_list->setVisible(false);
    }
    m_themeList = ExchangeThemeList::create();
    if (m_themeList != nullptr) {
      m_themeList->initViews();
      pages->addChild(m_themeList);
      m_themeList->clearData();
      m_themeList->setVisible(false);
    }
    m_propList = ExchangePropList::create();
    if (m_propList != nullptr) {
      m_propList->initViews();
      pages->addChild(m_propList);
      m_propList->setVisible(false);
      // A shift relative to the list's own position, so it must run once per list; a second run
      // would move it by another 50.
      m_propList->setPositionY(m_propList->getPositionY() - kPropListShift);
    }
  }
  updateRedpoint();
  // The answer comes back as "s86" and is handled by the observer that onEnter registers. Until
  // then no tab is current.
  SocketSend::instance().requestExchangeList();
  updateInfo(nullptr);
}

void ExchangeLayer::onEnter() {
  DialogRoot::onEnter();
  centre().addObserver(this, [this](void* o) { updateInfo(o); }, kEventFreshCoinAndTicket);
  centre().addObserver(this, [this](void* o) { onNofitySelectExchangeItem(o); }, kEventSelectExchangeItem);
  centre().addObserver(this, [this](void* o) { onExchangeList(o); }, "s86");
  centre().addObserver(this, [this](void* o) { onExchangeResult(o); }, "s87");
  centre().addObserver(this, [this](void* o) { onReceiveFreshAd(o); }, kEventFreshAdGoods);
}

void ExchangeLayer::onExit() {
  // Must name the same events as onEnter; one left out would keep a callback holding this layer
  // after it has gone.
  for (const char* name : {kEventFreshCoinAndTicket, kEventSelectExchangeItem, "s86", "s87", kEventFreshAdGoods}) {
    centre().removeObserver(this, name);
  }
  DialogRoot::onExit();
}

void ExchangeLayer::onExchangeList(void* object) {
  IDataX* record = commandRecord(object, "s86");
  if (record == nullptr) return;
  // Replaces the whole master list, starting with the advertisement items so that they stand
  // before the server's offers on the props page.
  m_items = adExchangeItems();
  record_reader::forEachElement(*record, record_keys::kList, [this](const IDataX& element) {
    // The values go in by the field order of ExchangeItemData, not by key name: kAuxValue is the
    // prop received, kTickets its amount, kAwardPropId the prop paid and kCount the price. A field
    // that is absent reads as 0, which as a prop id means beans.
    m_items.push_back({readInt(element, record_keys::kItemId, 0), readInt(element, record_keys::kAuxValue, 0),
                       readInt(element, record_keys::kTickets, 0), readInt(element, record_keys::kAwardPropId, 0),
                       readInt(element, record_keys::kCount, 0)});
  });
  if (m_list != nullptr) {
    m_list->beanItems = getPropTypeList(0);
    m_list->propItems = getPropTypeList(1);
  }
  // The theme preview takes its items from this global, so it has to be refreshed with every new
  // list.
  g_exchangePropListDataForSkin = getPropTypeList(2);
  // showTabPage returns at once for the tab already shown, so a new list on the beans tab needs a
  // direct reload. From any other tab, including none at first opening, the answer leads to the
  // beans page.
  if (m_currentTab == kExchangeTabBeans) {
    if (m_list != nullptr) m_list->reload(ExchangeList::kReloadBeans);
  } else {
    showTabPage(kExchangeTabBeans);
  }
}

void ExchangeLayer::onExchangeResult(void* object) {
  IDataX* record = commandRecord(object, "s87");
  if (record == nullptr) return;
  // An answer without a result reads as -1 and gets the general failure toast; 0 is success and
  // shows none here.
  const int result = readInt(*record, record_keys::kResult, -1);
  if (result == 0) return;
  const char* text = kFailedToast;
  for (const ResultToast& entry : kResultToasts) {
    if (entry.result == result) text = entry.text;
  }
  showToast(text, kToastSeconds);
}

// Serves both as an observer and as a direct call from initViews; the bar is redrawn in full, so
// the argument does not matter.
void ExchangeLayer::updateInfo(void*) { showCurrencyBar(m_layout); }

void ExchangeLayer::onReceiveFreshAd(void*) {
  if (m_list == nullptr) return;
  m_list->propItems = getPropTypeList(1);
  // Off the props tab the new items just wait in the list, because showTabPage reloads it when the
  // player goes there.
  if (m_currentTab == kExchangeTabProps) m_list->reload(ExchangeList::kReloadProps);
}

void ExchangeLayer::onNofitySelectExchangeItem(void*) {
  if (m_propList != nullptr) m_propList->hideAllSelect();
  // The touched cell has already stored its group in g_exchangePropListData. Passing true here
  // would overwrite it with the first group of the page. The duration index is kept and clamped to
  // the new group.
  updateLeftBg(false);
}

// Keeps the order of m_items, so records of one prop that were parted only by other kinds become
// neighbours and form one group.
std::vector<ExchangeItemData> ExchangeLayer::getPropTypeList(int kind) const {
  std::vector<ExchangeItemData> list;
  for (const ExchangeItemData& item : m_items) {
    bool in = false;
    if (kind == 0) {
      in = item.propId == kPropBeans;
    } else if (kind == 1) {
      in = isListedProp(item.propId);
    } else {
      in = isThemePropById(kind - 2, item.propId);
    }
    if (in) list.push_back(item);
  }
  return list;
}

std::vector<ExchangeItemData> ExchangeLayer::getFirstSelect(std::vector<ExchangeItemData> list) {
  return firstItemGroup(list);
}

// Switches between the three main tabs. Beans and props share m_list; any other tab hands over to
// updateSkinBtn, which draws the sub-tab held in m_currentTab, so that field must be set first.
void ExchangeLayer::showTabPage(int tab) {
  if (tab == m_currentTab) return;
  m_currentTab = static_cast<int16_t>(tab);
  const RedNote* note = findRedNote(kRedNoteExchange);
  // A note with value 0 is cleared by opening any tab, one with a tab number only by opening that
  // tab.
  if (note != nullptr && (note->value == 0 || note->value == tab)) {
    markRedNoteClicked(kRedNoteExchange);
    updateRedpoint();
  }
  for (int i = 0; i < 3; ++i) {
    eng::ui::Button* button = m_tabBtns[i];
    if (button == nullptr) continue;
    const bool selected = i + 1 == tab;
    setPictures(button, picture(selected ? kTabs[i].selected : kTabs[i].normal));
    // The selected picture is larger than the normal one, so the size changes with it.
    button->setContentSize(selected ? kTabSelectedSize : kTabNormalSize);
  }
  if (tab == kExchangeTabBeans || tab == kExchangeTabProps) {
    if (m_list != nullptr) {
      m_list->setVisible(true);
      // Passing the tab works because kExchangeTabBeans and kExchangeTabProps equal kReloadBeans
      // and kReloadProps.
      m_list->reload(tab);
    }
    // The casts give the braced list a single element type.
    for (eng::Node* node : {static_cast<eng::Node*>(m_themeList), m_leftBg, m_themeNode,
                            static_cast<eng::Node*>(m_propList)}) {
      if (node != nullptr) node->setVisible(false);
    }
    return;
  }
  if (m_list != nullptr) m_list->setVisible(false);
  if (m_themeNode != nullptr) m_themeNode->setVisible(true);
  updateSkinBtn();
}

// Draws the dress-up sub-tab in m_currentTab. Themes have no detail panel, since touching one
// opens the preview instead; the other four fill m_propList and then select its first group.
void ExchangeLayer::updateSkinBtn() {
  if (m_leftBg != nullptr) m_leftBg->setVisible(m_currentTab != kExchangeTabTheme);
  // Resets all five before marking the current one, so the earlier sub-tab need not be remembered.
  for (int i = 0; i < 5; ++i) setPictures(m_skinBtns[i], picture(kSkinTabs[i].normal));
  const int current = m_currentTab - kExchangeTabTheme;
  if (current >= 0 && current < 5) setPictures(m_skinBtns[current], picture(kSkinTabs[current].selected));
  if (m_currentTab == kExchangeTabTheme) {
    if (m_propList != nullptr) m_propList->setVisible(false);
    if (m_themeList != nullptr) {
      m_themeList->setVisible(true);
      m_themeList->clearData();
      m_themeList->setData(getPropTypeList(2));
      m_themeList->reload();
    }
    return;
  }
  if (m_currentTab < kExchangeTabPoke || m_currentTab > kExchangeTabBubble) return;
  if (m_themeList != nullptr) m_themeList->setVisible(false);
  if (m_propList != nullptr) {
    m_propList->setVisible(true);
    m_propList->clearData();
    m_propList->setData(getPropTypeList(m_currentTab - 1));
    m_propList->reload();
  }
  if (m_leftBg != nullptr) m_leftBg->setPositionY(kPanelYDressUp);
  // Marks the first cell in the list, while the call after it puts the same group into the panel;
  // both are needed to keep mark and panel in step.
  if (m_propList != nullptr) m_propList->showFirstSelect();
  showFirstSelect();
}

void ExchangeLayer::showFirstSelect() {
  // Preselects the second duration. A group with a single option has no index 1, and updateLeftBg
  // then clamps it to 0.
  m_selectIndex = 1;
  updateLeftBg(true);
}

// Redraws the detail panel from the selected group. With regroup the group is first reset to the
// page's first one; without it the panel keeps the group a cell has stored.
void ExchangeLayer::updateLeftBg(bool regroup) {
  if (regroup && m_currentTab >= kExchangeTabPoke && m_currentTab <= kExchangeTabBubble) {
    g_exchangePropListData = getFirstSelect(getPropTypeList(m_currentTab - 1));
  }
  const std::vector<ExchangeItemData>& group = g_exchangePropListData;
  // A page without offers leaves the panel as it was; the buy handler checks the empty group for
  // itself.
  if (group.empty()) return;
  const int n = static_cast<int>(group.size());
  // The index may come from a larger group: 2 carried into a group of two becomes 1.
  if (m_selectIndex >= n) m_selectIndex = n - 1;
  if (m_selectIndex < 0) m_selectIndex = 0;
  const ExchangeItemData& selected = group[static_cast<size_t>(m_selectIndex)];
  setPropIcon(m_icon, group.front().propId, group.front().propCount, 0);
  if (m_content != nullptr) {
    if (eng::Node* label = eng::ui::findChild(m_content, "AtlasLabel_1")) label->setVisible(false);
    setPropContentIcon(m_content, selected.propId, 0, nullptr);
  }
  for (int i = 0; i < kDurations; ++i) {
    eng::ui::Button* button = m_selectBtns[i];
    if (button == nullptr) continue;
    // For two options the buttons go to 88 and 172. A group of more than three has no row, so the
    // buttons stay where they are and show its first three options.
    if (n <= kDurations && i < n) button->setPositionX(kDurationX[n - 1][i]);
    if (i >= n) {
      button->setVisible(false);
      continue;
    }
    button->setVisible(true);
    const bool chosen = i == m_selectIndex;
    setPictures(button, picture(chosen ? "selectBtn.png" : "selectBtn_1.png"));
    const ExchangeItemData& option = group[static_cast<size_t>(i)];
    // Sets the glyph picture using the label's old text; the new text follows below.
    setTextAlts(m_selectLabels[i], option.propId, option.propCount, i);
    // From the head frame tab on, every option counts as permanent whatever its count. On the card
    // skin tab 30 is written as the number with kUnit after it.
    const bool permanent = m_currentTab >= kExchangeTabHead || option.propCount > kPermanentDays;
    if (m_selectLabels[i] != nullptr) {
      m_selectLabels[i]->setVisible(!permanent);
      if (!permanent) m_selectLabels[i]->setString(std::to_string(option.propCount) + kUnit);
    }
    if (m_selectMarks[i] != nullptr) m_selectMarks[i]->setVisible(permanent);
  }
  if (m_costLabel != nullptr) m_costLabel->setString(std::to_string(selected.cost));
}

void ExchangeLayer::setTextAlts(eng::ui::TextAtlas* label, int, int, int index) {
  const bool chosen = index == m_selectIndex;
  if (label != nullptr) {
    // The current string is handed back because setProperty replaces text and picture together.
    label->setProperty(label->getString(), picture(chosen ? "number_tian.png" : "number_tian_1.png"),
                       kDurationGlyphWidth, kDurationGlyphHeight, "0");
  }
  if (index >= 0 && index < kDurations && m_selectMarks[index] != nullptr) {
    m_selectMarks[index]->loadTexture(picture(chosen ? "yongjiu.png" : "yongjiu_1.png"));
  }
}

void ExchangeLayer::updateRedpoint() {
  // A value other than 1 to 3 matches no button, so all three dots are hidden.
  const int shownTab = shownRedNoteValue(kRedNoteExchange);
  for (int i = 0; i < 3; ++i) {
    if (m_tabBtns[i] == nullptr) continue;
    if (eng::Node* point = m_tabBtns[i]->getChildByName("redpoint")) point->setVisible(shownTab == i + 1);
  }
}

void ExchangeLayer::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* node = dynamic_cast<eng::Node*>(sender);
  if (node == nullptr) return;
  MusicController::getInstance()->playButtonClickEffect();
  // On a dress-up sub-tab, say 5, the skins button's tag 3 differs from m_currentTab, so touching
  // it returns to the themes.
  if (node->getTag() != m_currentTab) showTabPage(node->getTag());
}

void ExchangeLayer::onTouchSkinBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* node = dynamic_cast<eng::Node*>(sender);
  if (node == nullptr) return;
  // Bypasses showTabPage, since the main tabs and the red note do not change between sub-tabs.
  // Touching the current sub-tab again redraws it and selects its first group anew.
  m_currentTab = static_cast<int16_t>(node->getTag());
  updateSkinBtn();
}

void ExchangeLayer::onTouchSelectBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* node = dynamic_cast<eng::Node*>(sender);
  if (node == nullptr) return;
  m_selectIndex = node->getTag();
  // False keeps the group and redraws only for the new duration.
  updateLeftBg(false);
}

void ExchangeLayer::onTouchBuyBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  if (m_selectIndex < 0 || static_cast<size_t>(m_selectIndex) >= g_exchangePropListData.size()) return;
  // A copy: the request may open dialogs that rewrite the selection.
  const ExchangeItemData item = g_exchangePropListData[static_cast<size_t>(m_selectIndex)];
  // Plays the click sound itself, so this handler does not.
  startItemExchange(item);
}

void ExchangeLayer::onTouchBtn_1(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* node = dynamic_cast<eng::Node*>(sender);
  if (node == nullptr) return;
  MusicController::getInstance()->playButtonClickEffect();
  openCurrencyOffer(node->getTag());
}
