#pragma once
#include <cstdint>
#include <vector>

#include "app/ui/DialogRoot.h"
#include "exchange/ExchangeItem.h"

namespace eng::ui {
class Button;
class ImageView;
class TextAtlas;
}  // namespace eng::ui

class ExchangeList;
class ExchangePropList;
class ExchangeThemeList;

// The store's tabs: beans, props, then the five dress-up sub-tabs.
enum ExchangeTab : int16_t {
  kExchangeTabNone = -1,
  kExchangeTabBeans = 1,
  kExchangeTabProps = 2,
  kExchangeTabTheme = 3,
  kExchangeTabPoke = 4,
  kExchangeTabHead = 5,
  kExchangeTabClock = 6,
  kExchangeTabBubble = 7,
};

// The exchange store: the server's offers ("c86"/"s86") and the two
// advertisement items on the beans, props and skins tabs, a detail panel
// with up to three durations for dress-up items, the exchange answers'
// toasts ("s87") and a currency bar.
class ExchangeLayer : public DialogRoot {
 public:
  static constexpr int kDialogId = 13;
  static constexpr int kDurations = 3;
  static constexpr float kToastSeconds = 1.5f;

  static ExchangeLayer* create();
  void initViews();
  void onEnter() override;
  void onExit() override;

  void onExchangeList(void* object);
  void onExchangeResult(void* object);
  void updateInfo(void* object);
  void onReceiveFreshAd(void* object);
  void onNofitySelectExchangeItem(void* object);

  // The master list's records of a list kind (0 beans, 1 props, 2..6 the dress-up kinds).
  std::vector<ExchangeItemData> getPropTypeList(int kind) const;
  static std::vector<ExchangeItemData> getFirstSelect(std::vector<ExchangeItemData> list);
  void showTabPage(int tab);
  void updateSkinBtn();
  void showFirstSelect();
  void updateLeftBg(bool regroup);
  void setTextAlts(eng::ui::TextAtlas* label, int propId, int count, int index);
  void updateRedpoint();

  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchSkinBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchSelectBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBtn_1(eng::Ref* sender, eng::ui::TouchEventType type);

  int16_t currentTab() const { return m_currentTab; }
  int selectedIndex() const { return m_selectIndex; }
  const std::vector<ExchangeItemData>& masterList() const { return m_items; }
  ExchangeList* exchangeList() const { return m_list; }
  ExchangeThemeList* themeList() const { return m_themeList; }
  ExchangePropList* propList() const { return m_propList; }

 private:
  void bind(const char* path, int tag, void (ExchangeLayer::*handler)(eng::Ref*, eng::ui::TouchEventType));

  ExchangeList* m_list = nullptr;
  ExchangeThemeList* m_themeList = nullptr;
  ExchangePropList* m_propList = nullptr;
  eng::Node* m_layout = nullptr;
  eng::ui::Button* m_tabBtns[3] = {};
  eng::Node* m_leftBg = nullptr;
  eng::ui::ImageView* m_icon = nullptr;
  eng::ui::ImageView* m_content = nullptr;
  eng::ui::Button* m_selectBtns[kDurations] = {};
  eng::ui::TextAtlas* m_selectLabels[kDurations] = {};
  eng::ui::ImageView* m_selectMarks[kDurations] = {};
  eng::ui::TextAtlas* m_costLabel = nullptr;
  int m_selectIndex = 0;
  eng::Node* m_themeNode = nullptr;
  int16_t m_currentTab = kExchangeTabNone;
  eng::ui::Button* m_skinBtns[5] = {};
  std::vector<ExchangeItemData> m_items;
};
