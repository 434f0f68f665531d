/*
 * Builds a dialog of two tabs and switches between their pages by swapping button pictures and
 * showing or hiding nodes. initViews loads the layout, creates the two child pages and opens tab
 * 1, page 1. A touch reaches showTaskTab with a number read from the button's tag, and showTaskTab
 * alone changes m_tab and m_page. The festival page is filled later: showTaskTab asks the server
 * for an offer, and onReceiveFestivalData draws it when the notification comes. The observers live
 * from onEnter to onExit.
 */
#include "rewards/ActivityNode.h"

#include <string>

#include "app/state/DialyAwardData.h"
#include "app/state/LocalStore.h"
#include "app/state/OfferPoints.h"
#include "app/state/RedNotes.h"
#include "app/frame/MusicController.h"
#include "app/ui/ScreenAdapt.h"
#include "app/state/UserData.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "screens/CurrencyBar.h"
#include "screens/DialogLayout.h"
#include "screens/HallEvents.h"
#include "net/SocketSend.h"
#include "rewards/RewardEvents.h"
#include "rewards/RewardWidgets.h"
#include "rewards/SignActivityNode.h"
#include "shop/FestivalActivityNode.h"

namespace {
constexpr const char* kLayout = "activityNode.csb";
constexpr float kSignScale = 0.9f;
const eng::Vec2 kSignPosition(250, -20);
const eng::Vec2 kFestivalPosition(900, 340);
constexpr const char* kScrollViews[] = {"ScrollView_1", "ScrollView_2", "ScrollView_3"};

struct PageButton {
  const char* path;
  int tag;
};
// The tag is the page number within the button's own tab, so tags repeat: 2 is the festival page
// on tab 1 and the second notice page on tab 2.
constexpr PageButton kPageButtons[] = {{"bg_1/btnMode_1/signBtn", 1},    {"bg_1/btnMode_1/festivalBtn", 2},
                                       {"bg_1/btnMode_2/noCheatBtn", 1}, {"bg_1/btnMode_2/noGambleBtn", 2},
                                       {"bg_1/btnMode_2/autonymBtn", 3}};

void show(eng::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}
}  // namespace

ActivityNode* ActivityNode::create() { return eng::createWithInit<ActivityNode>(); }

void ActivityNode::initViews() {
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout == nullptr) return;
  addScreenAdapt(eng::ui::findChild(m_layout, "bg_1"), 0.5f);
  for (int tab = 1; tab <= 2; ++tab) {
    eng::ui::Widget* title = bindTouch(m_layout, "bg_1/titleBtn_" + std::to_string(tab),
                                       [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchTypeBtn(s, t); });
    if (title != nullptr) title->setTag(tab);
  }
  for (const PageButton& button : kPageButtons) {
    eng::ui::Widget* page = bindTouch(m_layout, button.path,
                                      [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchIndexBtn(s, t); });
    if (page != nullptr) page->setTag(button.tag);
  }
  bindTouch(m_layout, "title/backBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  bindCurrencyBar(m_layout, [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn_1(s, t); });
  for (const char* name : kScrollViews) {
    if (auto* notice = eng::ui::findChildAs<eng::ui::ScrollView>(m_layout, name)) {
      notice->setClippingType(eng::ui::Layout::ClippingType::SCISSOR);
    }
  }
  m_signPage = SignActivityNode::create();
  if (m_signPage != nullptr) {
    const DialyAwardData* calendar = DialyAwardData::getInstance();
    // The calendar data goes in before initViews, so that the page is built with its data already
    // set.
    m_signPage->setData(calendar->awardItems, calendar->signFlags, calendar->signDay);
    m_signPage->setScale(kSignScale);
    m_signPage->initViews();
    m_signPage->setPosition(kSignPosition);
    m_layout->addChild(m_signPage);
  }
  m_festivalPage = FestivalActivityNode::create();
  if (m_festivalPage != nullptr) {
    m_festivalPage->setPosition(kFestivalPosition);
    m_layout->addChild(m_festivalPage);
    // Stays hidden until an offer has been received, as the page has no content before that.
    m_festivalPage->setVisible(false);
  }
  updateRedpoint();
  // m_tab and m_page are still 0 here, so this call gets past the repeat check and dresses every
  // button. It comes after both child pages exist because it also sets their visibility.
  showTaskTab(1, 1);
  updateInfo(nullptr);
}

// The size is passed with the picture because the selected and unselected pictures differ in size.
// A path that is missing or is not a Button is skipped.
void ActivityNode::dress(const char* path, const char* picture, float w, float h) {
  auto* button = dynamic_cast<eng::ui::Button*>(eng::ui::findChild(m_layout, path));
  if (button == nullptr) return;
  const std::string file = std::string("hallScene/activityNode/") + picture;
  button->loadTextures(file, file, "");
  button->setContentSize(eng::Size(w, h));
}

void ActivityNode::showTaskTab(int tab, int page) {
  // Touching the page already open does nothing, which also keeps a repeated touch from sending
  // another offer request.
  if (tab == m_tab && page == m_page) return;
  m_tab = tab;
  m_page = page;
  const RedNote* note = findRedNote(kRedNoteActivity);
  // A note of value 0 is cleared by opening either tab, other values only by the tab of that
  // number. With value 2, opening tab 1 leaves the red point and opening tab 2 clears it.
  if (note != nullptr && (note->value == 0 || note->value == tab)) {
    markRedNoteClicked(kRedNoteActivity);
    updateRedpoint();
  }
  if (m_layout == nullptr) return;
  const bool known = (tab == 1 && (page == 1 || page == 2)) || (tab == 2 && page >= 1 && page <= 3);
  if (!known) return;
  // Sent on each switch to the festival page; the page is not shown here but in
  // onReceiveFestivalData.
  if (tab == 1 && page == 2) SocketSend::instance().getGoodsRecommend(kPointFestival, 0);
  const bool first = tab == 1;
  // The open tab's title is 62 by 182 and the other one 78 by 199, so both are dressed on every
  // switch.
  dress("bg_1/titleBtn_1", first ? "titleBtn_2.png" : "titleBtn_1.png", first ? 62 : 78, first ? 182 : 199);
  dress("bg_1/titleBtn_2", first ? "titleBtn_3.png" : "titleBtn_4.png", first ? 78 : 62, first ? 199 : 182);
  show(eng::ui::findChild(m_layout, "bg_1/btnMode_1"), first);
  show(eng::ui::findChild(m_layout, "bg_1/btnMode_2"), !first);
  show(eng::ui::findChild(m_layout, "contentBg"), !first);
  if (first) {
    dress("bg_1/btnMode_1/signBtn", page == 1 ? "signBtn_1.png" : "signBtn_2.png", page == 1 ? 208 : 171,
          page == 1 ? 83 : 64);
    dress("bg_1/btnMode_1/festivalBtn", page == 2 ? "festivalBtn_1.png" : "festivalBtn_2.png", page == 2 ? 208 : 171,
          page == 2 ? 83 : 64);
    show(m_signPage, page == 1);
    // The festival page shows once its offer arrives.
    if (page == 1) show(m_festivalPage, false);
  } else {
    const char* names[] = {"noCheatBtn", "noGambleBtn", "autonymBtn"};
    // For page 2, noGambleBtn gets "noGambleBtn_1.png" at 208 by 83, while the other two get their
    // "_2.png" at 171 by 64.
    for (int p = 1; p <= 3; ++p) {
      const std::string path = std::string("bg_1/btnMode_2/") + names[p - 1];
      const std::string picture = std::string(names[p - 1]) + (p == page ? "_1.png" : "_2.png");
      dress(path.c_str(), picture.c_str(), p == page ? 208 : 171, p == page ? 83 : 64);
    }
    show(m_signPage, false);
    show(m_festivalPage, false);
  }
  // Scroll view v + 1 belongs to page v + 1 of tab 2; on tab 1 all three are hidden.
  for (int v = 0; v < 3; ++v) show(eng::ui::findChild(m_layout, kScrollViews[v]), !first && page == v + 1);
}

void ActivityNode::updateRedpoint() {
  if (m_layout == nullptr) return;
  // Value 1 marks the first title and 2 the second; with another value both points are hidden.
  const int value = shownRedNoteValue(kRedNoteActivity);
  show(eng::ui::findChild(m_layout, "bg_1/titleBtn_1/redpoint"), value == 1);
  show(eng::ui::findChild(m_layout, "bg_1/titleBtn_2/redpoint"), value == 2);
}

void ActivityNode::updateInfo(void*) { showCurrencyBar(m_layout); }

void ActivityNode::onTouchTypeBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // A title opens its tab at page 1, so touching the current title from a later page goes back to
  // the first.
  if (auto* button = dynamic_cast<eng::Node*>(sender)) showTaskTab(button->getTag(), 1);
}

void ActivityNode::onTouchIndexBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // The tag holds only the page, so the tab comes from m_tab; this works because showTaskTab shows
  // just the button group of the open tab.
  if (auto* button = dynamic_cast<eng::Node*>(sender)) showTaskTab(m_tab, button->getTag());
}

void ActivityNode::onTouchBtn_1(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  if (auto* button = dynamic_cast<eng::Node*>(sender)) openCurrencyOffer(button->getTag());
}

void ActivityNode::onReceiveFestivalData(void* object) {
  // The pointer arrives untyped, so whoever posts this event must pass an OMsgRecommendItemNotify.
  if (m_festivalPage == nullptr || object == nullptr) return;
  // The page takes the new offer whichever page shows, and shows only on
  // its own page.
  m_festivalPage->initViews(static_cast<OMsgRecommendItemNotify*>(object));
  m_festivalPage->setVisible(m_tab == 1 && m_page == 2);
}

void ActivityNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  centre.addObserver(this, [this](void* o) { updateInfo(o); }, kEventFreshCoinAndTicket);
  centre.addObserver(this, [this](void* o) { onReceiveFestivalData(o); }, kEventShowFestivalActivity);
}

void ActivityNode::onExit() {
  // The observers capture this, so both are removed before the dialog leaves the scene; otherwise
  // a later notification could call into a destroyed node.
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  centre.removeObserver(this, kEventShowFestivalActivity);
  centre.removeObserver(this, kEventFreshCoinAndTicket);
  DialogRoot::onExit();
}
