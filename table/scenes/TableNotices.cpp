/*
 * Builds four notice dialogs from layout files and turns their buttons into notifications, a shop
 * dialog or an advertisement request. Each initViews sets up the dialog frame first, then loads
 * its layout and stops early when that yields nothing. The handlers that close their dialog take a
 * retain and autorelease pair first, because posting or closing may drop the last other reference
 * while the method still runs. The packet notice stays open instead and redraws on a notification
 * for as long as it is on the scene.
 */
#include "app/state/AdKinds.h"
#include "table/scenes/TableNotices.h"

#include <string>

#include "app/frame/MusicController.h"
#include "app/java/JavaCalls.h"
#include "app/state/AdAllowance.h"
#include "app/state/LocalStore.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/ShopTabs.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/link/SceneMessages.h"
#include "table/scenes/TableDialogLayout.h"
#include "table/scenes/TableEvents.h"

namespace {

constexpr const char* kGlowFolder = "common/btnGuang/";
constexpr const char* kGlowName = "btnGuang";
constexpr float kGlowX = 120.f;
constexpr float kGlowY = 50.f;
constexpr float kGlowScale = 0.9f;
constexpr int kEndless = -1;
constexpr int kIconStyle = 1;

eng::Color4B dialogMask() { return eng::Color4B(0, 0, 0, kDialogMaskAlpha); }

// Wraps the number in a message object, so observers get an object even for events that carry no
// number; those send 0.
void post(const char* name, long value = 0) {
  eng::NotificationCenter::getInstance().postNotification(name, sceneMsgIntData(value));
}

// A path that yields no TextAtlas is skipped, so a layout without the label loses only its text.
void setAtlas(eng::Node* root, const char* path, const std::string& text) {
  if (auto* label = eng::ui::findChildAs<eng::ui::TextAtlas>(root, path)) label->setString(text);
}

// The listener holds a bare pointer to the dialog, so the layout must not outlive it.
void bindClose(DialogRoot* dialog, eng::Node* layout) {
  bindTouch(layout, "closeBtn",
            [dialog](eng::Ref* sender, eng::ui::TouchEventType type) { dialog->closeDialog(sender, type); });
}

}  // namespace

// --- win packet -------------------------------------------------------------------

PacketNode* PacketNode::create() { return eng::createWithInit<PacketNode>(); }

// The three rewards are read from UserData once, here. A later kFreshPacket redraws only what
// updateUI covers, not these amounts.
void PacketNode::initViews() {
  initDialog(kDialogId, false, kDialogSlideIn, dialogMask());
  layout_ = loadDialogLayout(*this, "packetNode.csb");
  if (layout_ == nullptr) return;
  bindClose(this, layout_);
  bindTouch(layout_, "adBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
  setSkeletonImage(eng::ui::findChild(layout_, "adBtn"), eng::Vec2(kGlowX, kGlowY), kGlowFolder, kGlowName, kEndless,
                   "newAnimation", kGlowScale, 1.f);
  const UserData* user = UserData::getInstance();
  struct Reward {
    int propId;
    int amount;
  };
  // The order matters: entry 0 fills awardNode_1, entry 1 awardNode_2 and entry 2 awardNode_3. A
  // further reward needs a longer loop and another node in the layout.
  const Reward rewards[] = {
      {kPropBeans, user->packetBeans}, {kPropTicket, user->packetTickets}, {kPropSeeBottomCards, user->packetSeeCards}};
  for (int i = 0; i < 3; ++i) {
    eng::Node* cell = eng::ui::findChild(layout_, "awardNode_" + std::to_string(i + 1));
    if (cell == nullptr) continue;
    setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(cell, "icon"), rewards[i].propId, rewards[i].amount, kIconStyle);
    setTextAlts(eng::ui::findChildAs<eng::ui::TextAtlas>(cell, "AtlasLabel_1"), rewards[i].propId, rewards[i].amount,
                eng::ui::findChildAs<eng::ui::ImageView>(cell, "yongjiu"));
  }
  // Runs last so that the titles and the button match the win count from the first frame; the
  // argument is not used.
  updateUI(nullptr);
}

// With 3 wins stored, title_2 shows and its label reads 5 - 3 = 2. From 5 wins on, title_1 shows
// and the label is left alone, so it cannot go below 1.
void PacketNode::updateUI(void*) {
  if (layout_ == nullptr) return;
  const int wins = getDataFromLocal(kLocalWinCountToday, 0);
  const bool ready = wins >= kWinsNeeded;
  eng::Node* ready1 = eng::ui::findChild(layout_, "title_1");
  eng::Node* waiting = eng::ui::findChild(layout_, "title_2");
  if (ready1 != nullptr) ready1->setVisible(ready);
  if (waiting != nullptr) waiting->setVisible(!ready);
  // This is the gate on the win count: onTouchBtn does not test it again.
  if (auto* ad = eng::ui::findChildAs<eng::ui::Widget>(layout_, "adBtn")) ad->setEnabled(ready);
  if (!ready) setAtlas(layout_, "title_2/AtlasLabel", std::to_string(kWinsNeeded - wins));
}

void PacketNode::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // When the pool has no views left, the click sounds and nothing else happens.
  if (adPoolViews(0, UserData::getInstance()->adAllowances2, AdPool::kPacket) > 0) xGetNativeAd(kAdPacket);
}

// The observer captures this, so it has to be paired with the removal in onExit; otherwise a later
// post would call into a dialog that may be gone.
void PacketNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter::getInstance().addObserver(this, [this](void* o) { updateUI(o); }, table_events::kFreshPacket);
}

void PacketNode::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, table_events::kFreshPacket);
  DialogRoot::onExit();
}

// --- bankrupt help ------------------------------------------------------------------

BankruptHelpNode* BankruptHelpNode::create() { return eng::createWithInit<BankruptHelpNode>(); }

// The times and beans are not filled in here. setBankruptData does that and must come after this
// method, since it needs layout_.
void BankruptHelpNode::initViews() {
  initDialog(kDialogId, false, kDialogSlideIn, dialogMask());
  layout_ = loadDialogLayout(*this, "bankruptHelpNode.csb");
  if (layout_ == nullptr) return;
  bindClose(this, layout_);
  bindTouch(layout_, "vipBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchVipBtn(s, t); });
  bindTouch(layout_, "getBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchOkBtn(s, t); });
}

// The room is stored before the layout test, so getRoomId answers correctly even when no layout
// was loaded.
void BankruptHelpNode::setBankruptData(int times, int beans, int roomId) {
  roomId_ = roomId;
  if (layout_ == nullptr) return;
  setAtlas(layout_, "AtlasLabel_time", std::to_string(times));
  setAtlas(layout_, "AtlasLabel_count", std::to_string(beans));
}

// Closes the notice before it adds the shop, the reverse of the other handlers, which post first
// and close last.
void BankruptHelpNode::onTouchVipBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // Alive for the rest of the call: closing drops the scene's hold on it.
  retain();
  autorelease();
  closeDialog(nullptr, type);
  DialogLoader::addShopLayer(kShopTabProp);
}

// Room 12, for example, is requested through kChangeRoom, while 0 or a negative id falls back to a
// quick start at the hall location.
void BankruptHelpNode::onTouchOkBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // An observer of the posts below may remove this dialog. The extra reference keeps roomId_
  // readable and closeDialog callable until the autorelease pool drains.
  retain();
  autorelease();
  // Goes out before the room request, so the game-over panel is told to hide before a room change
  // starts.
  post(table_events::kHideGameover);
  if (roomId_ > 0) {
    post(table_events::kChangeRoom, roomId_);
  } else {
    post(kEventQuickStartGame, kQuickStartHallLocation);
  }
  closeDialog(nullptr, type);
}

// --- too many beans -------------------------------------------------------------------

BeanTooMuchLayer* BeanTooMuchLayer::create() { return eng::createWithInit<BeanTooMuchLayer>(); }

// Only stores the choice, which is read when the button is touched, so it works before or after
// initViews.
void BeanTooMuchLayer::setData(int roomId, bool changeRoom) {
  roomId_ = roomId;
  changeRoom_ = changeRoom;
}

void BeanTooMuchLayer::initViews() {
  initDialog(kDialogId, false, kDialogSlideIn, dialogMask());
  eng::Node* layout = loadDialogLayout(*this, "beanTooMuchLayer.csb");
  if (layout == nullptr) return;
  bindClose(this, layout);
  bindTouch(layout, "getBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchOkBtn(s, t); });
}

void BeanTooMuchLayer::onTouchOkBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  retain();
  autorelease();
  // The caller's flag decides here, not the room id as in BankruptHelpNode.
  if (changeRoom_) {
    post(table_events::kChangeRoom, roomId_);
  } else {
    post(kEventQuickStartGame, kQuickStartAnyLocation);
  }
  closeDialog(nullptr, type);
}

BeanTooMuchLayer_1* BeanTooMuchLayer_1::create() { return eng::createWithInit<BeanTooMuchLayer_1>(); }

void BeanTooMuchLayer_1::initViews() {
  initDialog(kDialogId, false, kDialogSlideIn, dialogMask());
  eng::Node* layout = loadDialogLayout(*this, "beanTooMuchLayer_1.csb");
  if (layout == nullptr) return;
  // The beans are drawn once, when the dialog is built. The cast makes the argument match %lld
  // whatever type the 64-bit count has on the platform.
  setAtlas(layout, "AtlasLabel_coin", format("%lld", static_cast<long long>(UserData::getInstance()->beans)));
  bindTouch(layout, "getBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
  bindClose(this, layout);
}

// Sends the room given to setRoomId, or 0 if it was not called, after the game-over panel has been
// told to hide.
void BeanTooMuchLayer_1::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  retain();
  autorelease();
  post(table_events::kHideGameover);
  post(table_events::kRoomLevelUp, roomId_);
  closeDialog(nullptr, type);
}
