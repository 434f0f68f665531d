/*
 * Shows one of two props with the amount owned and, on buying, asks the server for that prop's
 * offer. initViews binds the buttons and then draws the first tab through shopTabIndex, the same
 * path a tab button takes later. m_tab ties the halves together: it tells shopTabIndex whether a
 * redraw is needed and the buy button which offer to request.
 */
#include "shop/AddPropNode.h"

#include <string>

#include "app/frame/MusicController.h"
#include "app/state/OfferPoints.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/UserPropData.h"
#include "app/ui/WidgetBinding.h"
#include "engine/Create.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "screens/DialogLayout.h"

namespace {
constexpr const char* kLayout = "addPropNode.csb";
constexpr float kUnitCellWidth = 18.f;
constexpr float kUnitCellHeight = 29.f;
constexpr const char* kUnitGlyphs = ":;";
constexpr const char* kDaysSheet = "hallScene/vipNode/number_tian.png";
constexpr const char* kPiecesSheet = "hallScene/vipNode/number_ge.png";

// What changes with the tab. A row holds the faces of both tab buttons, because switching redraws
// the pressed one and the other one alike.
struct TabLook {
  int propId;
  const char* content;
  const char* button1;
  const char* button2;
};
// Indexed by tab number, so the order must match kTabCardCounter (0) and kTabSeeBottomCards (1).
constexpr TabLook kTabs[] = {
    {kPropCardCounter, "hallScene/addPropNode/content_1.png", "hallScene/addPropNode/propBtn.png",
     "hallScene/addPropNode/propBtn_3.png"},
    {kPropSeeBottomCards, "hallScene/addPropNode/content_2.png", "hallScene/addPropNode/propBtn_1.png",
     "hallScene/addPropNode/propBtn_2.png"},
};

template <typename T>
T* child(eng::Node* layout, const char* name) {
  // Gives null for a missing layout, so callers need to test only the result.
  return layout == nullptr ? nullptr : eng::ui::findChildAs<T>(layout, name);
}
}  // namespace

AddPropNode* AddPropNode::create() { return eng::createWithInit<AddPropNode>(); }

void AddPropNode::initViews(int tab) {
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout == nullptr) return;
  if (auto* close = child<eng::ui::Widget>(m_layout, "closeBtn")) {
    close->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  }
  // A tab button's tag is the tab it shows.
  const char* tabButtons[] = {"propBtn_1", "propBtn_2"};
  // This tab hides the parameter of the same name inside the loop only; the call at the end of the
  // method uses the parameter again.
  for (int tab = 0; tab < static_cast<int>(std::size(tabButtons)); ++tab) {
    bindWidget(m_layout, tabButtons[tab], tab,
               [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
  }
  if (auto* buy = child<eng::ui::Widget>(m_layout, "buyBtn")) {
    buy->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBuyBtn(s, t); });
  }
  shopTabIndex(tab);
}

void AddPropNode::shopTabIndex(int tab) {
  // m_tab starts at -1, so the first call with a real tab gets through and draws. A touch on the
  // tab already shown ends here, so the owned amount is not read again until the tab changes.
  if (tab == m_tab) return;
  m_tab = tab;
  // The tab is already recorded at this point: a number outside the table leaves the old pictures
  // standing, and the buy button then sends no request.
  if (m_layout == nullptr || tab < 0 || tab >= static_cast<int>(std::size(kTabs))) return;
  const TabLook& look = kTabs[tab];
  const int owned = UserPropData::getInstance()->getValue(look.propId);
  setPropIcon(child<eng::ui::ImageView>(m_layout, "icon"), look.propId, owned, 0);
  if (auto* content = child<eng::ui::ImageView>(m_layout, "content")) content->loadTexture(look.content);
  if (auto* b1 = child<eng::ui::Button>(m_layout, "propBtn_1")) b1->loadTextures(look.button1, look.button1);
  if (auto* b2 = child<eng::ui::Button>(m_layout, "propBtn_2")) b2->loadTextures(look.button2, look.button2);
  if (auto* amount = child<eng::ui::TextAtlas>(m_layout, "AtlasLabel_1")) amount->setString(std::to_string(owned));
  // The amount appears twice: AtlasLabel_1 gets the bare number, this label the number with its
  // unit.
  setTextAlts(child<eng::ui::TextAtlas>(m_layout, "AtlasLabel_2"), look.propId, owned);
}

void AddPropNode::setTextAlts(eng::ui::TextAtlas* atlas, int propId, int count) {
  if (atlas == nullptr) return;
  // The card counter is counted in days and see-the-bottom-cards in pieces; another prop leaves
  // the label untouched.
  const char* sheet = propId == kPropCardCounter ? kDaysSheet : propId == kPropSeeBottomCards ? kPiecesSheet : nullptr;
  if (sheet == nullptr) return;
  // The text and the sheet are set in one call, since the glyphs after the digits get their
  // meaning from the sheet: a count of 12 is written "12:;" on either one.
  atlas->setProperty(std::to_string(count) + kUnitGlyphs, sheet, kUnitCellWidth, kUnitCellHeight, "0");
}

void AddPropNode::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  auto* button = dynamic_cast<eng::Node*>(sender);
  // The tag was set to the tab number in initViews, so it can be passed on as it is.
  if (button != nullptr) shopTabIndex(button->getTag());
}

void AddPropNode::onTouchBuyBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  if (m_tab == kTabCardCounter) {
    SocketSend::instance().getGoodsRecommend(kPointCardCounter, 0);
  } else if (m_tab == kTabSeeBottomCards) {
    SocketSend::instance().getGoodsRecommend(kPointSeeBottomCards, 0);
  }
  // Closes without waiting for the server's answer, and also when no request was sent. The type is
  // ENDED here, as the test at the top let nothing else through.
  closeDialog(nullptr, type);
}
