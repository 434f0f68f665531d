/*
 * Builds the room selection dialog and turns its taps into tab changes, posted events and further
 * dialogs. Widgets carry their meaning in their tags: a tab button holds a room location, a prop
 * icon an index, and the handlers read the tag back. showTabPage fetches the rooms of a location
 * from RoomData, hands them to roomList_ and repaints the tabs. Balance events lead to updateInfo,
 * which redraws the currency bar. layout_ has to be loaded first, since the widgets are looked up
 * in it.
 */
#include "hall/RoomLayer.h"

#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/frame/MusicController.h"
#include "app/state/PropIds.h"
#include "app/state/RoomData.h"
#include "app/ui/ScreenAdapt.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/WidgetBinding.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "screens/CurrencyBar.h"
#include "screens/DialogLayout.h"
#include "screens/HallEvents.h"
#include "hall/RoomList.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"

namespace {

constexpr const char* kLayout = "selectRoomNode.csb";
constexpr float kTabLift = 50.f;
const eng::Size kSelectedTabSize(208.f, 83.f);
const eng::Size kPlainTabSize(171.f, 64.f);

struct Tab {
  short location;
  const char* button;
  const char* selected;
  const char* plain;
};
// The position in this table is also the index into tabs_. The no-fresh tab must stay first,
// because initViews hides tabs_[0] and moves the other three when there is no such room.
constexpr Tab kTabs[4] = {
    {kRoomLocationNoFresh, "noFreshBtn", "hallScene/roomNode/noFreshBtn.png", "hallScene/roomNode/noFreshBtn_1.png"},
    {kRoomLocationP3, "threeBtn", "hallScene/roomNode/threeBtn.png", "hallScene/roomNode/threeBtn_1.png"},
    {kRoomLocationSpecial, "laiziBtn", "hallScene/roomNode/laiziBtn.png", "hallScene/roomNode/laiziBtn_1.png"},
    {kRoomLocationP4, "fourBtn", "hallScene/roomNode/fourBtn.png", "hallScene/roomNode/fourBtn_1.png"},
};
// The order matches propCounts_ and the tags 0 and 1 bound to the two prop icons.
constexpr int kPropIds[2] = {kPropCardCounter, kPropSeeBottomCards};

// Returns a pointer to the list held by RoomData, not a copy. A location outside the four tabs
// gives null.
const std::vector<RoomCellData>* roomsOf(short tab) {
  RoomData* rooms = RoomData::getInstance();
  switch (tab) {
    case kRoomLocationNoFresh: return &rooms->getP3ListData_NoFresh();
    case kRoomLocationP3: return &rooms->getP3ListData();
    case kRoomLocationSpecial: return &rooms->getSpecialRoomListData();
    case kRoomLocationP4: return &rooms->getP4ListData();
    default: return nullptr;
  }
}

// Common gate of the touch handlers below: it lets a finished touch through and plays the click at
// once, so a tap sounds even when the handler then finds nothing to do, such as on the tab already
// shown.
bool touchEnded(eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return false;
  MusicController::getInstance()->playButtonClickEffect();
  return true;
}

}  // namespace

RoomLayer* RoomLayer::create() { return eng::createWithInit<RoomLayer>(); }

void RoomLayer::initViews() {
  layout_ = loadDialogLayout(this, kDialogId, kLayout);
  if (layout_ == nullptr) return;
  setSkeletonImage(eng::ui::findChild(layout_, "quickBtn_animation"), eng::Vec2(0, 0), "hallScene/quickStartAnimation/",
                   "quickStartAnimation", -1, "newAnimation", 1.f, 1.f);
  addScreenAdapt(eng::ui::findChild(layout_, "bg_1"), 0.5f);
  bindWidget(layout_, "title/backBtn", -1,
       [this](eng::Ref* sender, eng::ui::TouchEventType type) { closeDialog(sender, type); });
  auto onTab = [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBtn(sender, type); };
  for (int i = 0; i < 4; ++i) {
    // The button pointer is kept because showTabPage later changes its pictures and size; the
    // binding below gives the same button its location as tag.
    tabs_[i] = eng::ui::findChildAs<eng::ui::Button>(layout_, std::string("bg_1/") + kTabs[i].button);
    bindWidget(layout_, std::string("bg_1/") + kTabs[i].button, kTabs[i].location, onTab);
  }
  // With the first tab hidden, the other three move up by 50 to close the gap.
  if (!g_isHaveNoFreshRoom) {
    if (tabs_[0] != nullptr) tabs_[0]->setVisible(false);
    for (int i = 1; i < 4; ++i) {
      if (tabs_[i] != nullptr) tabs_[i]->setPositionY(tabs_[i]->getPositionY() + kTabLift);
    }
  }
  bindWidget(layout_, "quickBtn", -1,
       [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchQuickStartBtn(sender, type); });
  auto onProp = [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchPropBtn(sender, type); };
  bindWidget(layout_, "propBg/propBtn_1/icon", 0, onProp);
  bindWidget(layout_, "propBg/propBtn_2/icon", 1, onProp);
  propCounts_[0] = eng::ui::findChildAs<eng::ui::TextAtlas>(layout_, "propBg/propBtn_1/AtlasLabel_1");
  propCounts_[1] = eng::ui::findChildAs<eng::ui::TextAtlas>(layout_, "propBg/propBtn_2/AtlasLabel_1");
  // Has to follow the two lookups above, since it writes into propCounts_.
  updatePropNumber();
  bindWidget(layout_, "ruleBtn", -1,
       [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchGameRuleBtn(sender, type); });
  auto onBar = [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBtn_1(sender, type); };
  bindCurrencyBar(layout_, onBar);
  // The list goes in without rooms. No tab is chosen here and currentTab_ stays -1, so cards
  // appear once showTabPage is called.
  roomList_ = RoomList::create();
  if (roomList_ != nullptr) {
    roomList_->initViews();
    layout_->addChild(roomList_);
  }
  updateInfo(nullptr);
}

void RoomLayer::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void* o) { updateInfo(o); }, kEventFreshCoinAndTicket);
  // Back over the hall after a table, where the balances changed unheard.
  updateInfo(nullptr);
}

void RoomLayer::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, kEventFreshCoinAndTicket);
  DialogRoot::onExit();
}

void RoomLayer::showTabPage(int tab) {
  // Asking for the tab already shown does nothing: no event, no new copy of the rooms and no
  // reload.
  if (tab == currentTab_) return;
  currentTab_ = static_cast<short>(tab);
  // An unknown location has no list, so the event, the cards and the tab pictures are skipped.
  if (const std::vector<RoomCellData>* rooms = roomsOf(currentTab_)) {
    // Tells the listeners which location is now shown; the number travels as the event's object.
    eng::NotificationCenter::getInstance().postNotification(kEventRefreshRule, sceneMsgIntData(currentTab_));
    if (roomList_ != nullptr) roomList_->setData(*rooms);
    for (int i = 0; i < 4; ++i) {
      if (tabs_[i] == nullptr) continue;
      const bool shown = kTabs[i].location == currentTab_;
      const char* picture = shown ? kTabs[i].selected : kTabs[i].plain;
      tabs_[i]->loadTextures(picture, picture);
      // The selected and plain pictures differ in size, so the button is resized along with its
      // texture: 208 x 83 for the shown tab, 171 x 64 for the others.
      tabs_[i]->setContentSize(shown ? kSelectedTabSize : kPlainTabSize);
    }
  }
  if (roomList_ != nullptr) roomList_->reload();
}

// The event's object is ignored, so initViews and onEnter can call this with null to refresh the
// bar.
void RoomLayer::updateInfo(void*) { showCurrencyBar(layout_); }

void RoomLayer::updatePropNumber() {
  // Held by reference, so entries made in the loop land in the shared player data and not in a
  // copy.
  std::map<int, PropItem>& props = UserPropData::getInstance()->props;
  for (int i = 0; i < 2; ++i) {
    // The lookup enters a prop the player does not own, with 0.
    PropItem& item = props[kPropIds[i]];
    // Entering a key in the map does not fill in the item's own id, so it is written here.
    item.propId = kPropIds[i];
    if (propCounts_[i] != nullptr) propCounts_[i]->setString(format("%d", item.value));
  }
}

void RoomLayer::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button != nullptr && button->getTag() != currentTab_) showTabPage(button->getTag());
}

void RoomLayer::onTouchQuickStartBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  // The fixed hall location is sent in place of currentTab_, so quick start does not depend on the
  // tab being shown.
  eng::NotificationCenter::getInstance().postNotification(kEventQuickStartGame,
                                                          sceneMsgIntData(kQuickStartHallLocation));
}

void RoomLayer::onTouchPropBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  auto* icon = dynamic_cast<eng::Node*>(sender);
  // The tag is 0 or 1, the position of the prop in kPropIds.
  if (icon != nullptr) DialogLoader::addPropNode(icon->getTag());
}

void RoomLayer::onTouchGameRuleBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  DialogLoader::addGameRuleNode();
}

void RoomLayer::onTouchBtn_1(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  // The tag alone tells openCurrencyOffer which button of the currency bar was tapped.
  if (auto* button = dynamic_cast<eng::Node*>(sender)) openCurrencyOffer(button->getTag());
}
