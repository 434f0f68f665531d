/*
 * Shows a seated player's details and a row of props that can be sent to that player. initViews
 * fills everything once from GamePropData and the seat's chosen head frame, and tags each prop
 * cell with its index. A touch on a cell reads that tag back and posts the seat and prop packed
 * into one number. Sending closes the dialog through the base class, while the close button and
 * the backdrop go through this class's closeDialog, which also posts a notification.
 */
#include "table/scenes/UserInfoNode.h"

#include <string>

#include "app/frame/MusicController.h"
#include "app/state/AppGlobals.h"
#include "app/state/GamePropData.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "app/ui/HeadPicture.h"
#include "app/ui/Toast.h"
#include "engine/Create.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "net/link/SceneMessages.h"
#include "table/scenes/TableDialogLayout.h"
#include "table/scenes/TableEvents.h"
#include "table/views/ViewEvents.h"

namespace {

constexpr const char* kLayout = "userInfoNode.csb";
constexpr const char* kSelfToast = "不能对自己发送表情道具";
// Glyphs of the labels' font: ";" between wins and losses, ":" the percent sign.
constexpr const char* kWinLoseSeparator = ";";
constexpr const char* kPercent = ":";
constexpr int kFrameStyle = 3;
constexpr int kSeats = 4;
// The seat takes the low 16 bits and the prop id the bits above them.
constexpr int kPropShift = 16;

void setText(eng::Node* root, const char* path, const std::string& text) {
  if (auto* label = eng::ui::findChildAs<eng::ui::Text>(root, path)) label->setString(text);
}

void setAtlas(eng::Node* root, const char* path, const std::string& text) {
  if (auto* label = eng::ui::findChildAs<eng::ui::TextAtlas>(root, path)) label->setString(text);
}

}  // namespace

UserInfoNode* UserInfoNode::create() { return eng::createWithInit<UserInfoNode>(); }

// Seat 2 and cell 3 give 2 + (kPropInteractiveFirst + 3) * 65536. A receiver gets the seat from
// the low 16 bits and the prop id by shifting right by 16.
int UserInfoNode::packEmotion(int seat, int cell) { return seat + ((cell + kPropInteractiveFirst) << kPropShift); }

// Returns false for a seat outside 0 to 3 or a layout that did not load. The name and the dialog
// frame are already set by then.
bool UserInfoNode::initViews(int seat) {
  setName(kUserInfoNodeName);
  initDialog(kDialogId, false, kDialogSlideIn, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  if (seat < 0 || seat >= kSeats) {
    eng::log("UserInfoNode: no seat %d", seat);
    return false;
  }
  seat_ = seat;
  layout_ = loadDialogLayout(*this, kLayout);
  if (layout_ == nullptr) return false;
  const UserInfo& info = GamePropData::getInstance()->getUserInfo(seat);
  setText(layout_, "nameText", sliceName(info.nickname));
  setText(layout_, "idText", std::to_string(info.userId));
  setAtlas(layout_, "AtlasLabel_coin", std::to_string(info.beans));
  // Widened before the addition, so that two large counts cannot overflow an int.
  const int64_t games = static_cast<int64_t>(info.winCount) + info.loseCount;
  setAtlas(layout_, "AtlasLabel_count", std::to_string(games));
  setAtlas(layout_, "AtlasLabel_winlose",
           std::to_string(info.winCount) + kWinLoseSeparator + std::to_string(info.loseCount));
  // Integer division drops the fraction: 7 wins in 9 games give 700 / 9 = 77. A player without
  // games gets 0 instead of a division by zero.
  const int64_t rate = games > 0 ? static_cast<int64_t>(info.winCount) * 100 / games : 0;
  setAtlas(layout_, "AtlasLabel_winrate", std::to_string(rate) + kPercent);
  // Any value other than 'm' gets the girl picture.
  const bool male = info.sex == 'm';
  if (auto* mark = eng::ui::findChildAs<eng::ui::ImageView>(layout_, "boyMark")) {
    mark->loadTexture(male ? "gameScene/userInfoNode/boy.png" : "gameScene/userInfoNode/girl.png");
  }
  if (auto* head = eng::ui::findChildAs<eng::ui::ImageView>(layout_, "head")) {
    head->loadTexture(headPicturePath(info.sex, info.headIndex));
  }
  if (auto* cap = eng::ui::findChildAs<eng::ui::ImageView>(layout_, "cap")) {
    // The frame comes from the per-seat global, not from UserInfo. For the default or a frame that
    // is no head theme, the skeleton node is removed from the parent of cap, not from cap itself.
    const int frame = g_selectHead[seat];
    if (frame == kDefaultHead || !isThemePropById(kThemeKindHead, frame)) {
      if (eng::Node* parent = cap->getParent()) parent->removeChildByName(kSkeletonNodeName);
    } else {
      setPropIcon(cap, frame, 1, kFrameStyle);
    }
  }
  if (eng::Node* vip = eng::ui::findChild(layout_, "vip_mark")) {
    vip->setVisible(info.vipLevel >= 1);
    auto* picture = dynamic_cast<eng::ui::ImageView*>(vip);
    // The level is part of the file name, so level 3 loads vip_3.png, and below 1 no picture is
    // requested.
    if (picture != nullptr && info.vipLevel >= 1) {
      picture->loadTexture("hallScene/vipNode/vip_" + std::to_string(info.vipLevel) + ".png");
    }
  }
  auto* scroll = eng::ui::findChildAs<eng::ui::Layout>(layout_, "ScrollView");
  if (scroll != nullptr) {
    scroll->setClippingEnabled(true);
    scroll->setClippingType(eng::ui::Layout::ClippingType::SCISSOR);
  }
  const auto& props = GamePropData::getInstance()->getGameProps();
  for (int i = 0; i < kPropCells && scroll != nullptr; ++i) {
    auto* cell = eng::ui::findChildAs<eng::ui::Widget>(scroll, "itemBg_" + std::to_string(i + 1));
    if (cell == nullptr) continue;
    // The tag counts from 0 while the node names count from 1. onTouchBtn takes the tag as the
    // cell index, so itemBg_1 must carry 0.
    cell->setTag(i);
    cell->setTouchEnabled(true);
    cell->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
    auto found = props.find(kPropInteractiveFirst + i);
    // A prop absent from the map keeps the layout's own texts, but its cell already reacts to
    // touches.
    if (found == props.end()) continue;
    const GameProp& prop = found->second;
    eng::Node* price = eng::ui::findChild(cell, "price");
    eng::Node* have = eng::ui::findChild(cell, "haveBg");
    // A count of 0 shows the price and any other count shows the owned badge; both numbers are
    // written either way.
    if (price != nullptr) price->setVisible(prop.count == 0);
    if (have != nullptr) have->setVisible(prop.count != 0);
    setAtlas(cell, "haveBg/AtlasLabel_1", std::to_string(prop.count));
    setAtlas(cell, "price/AtlasLabel_1", std::to_string(prop.price));
  }
  auto close = [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); };
  bindTouch(layout_, "mengban", close);
  bindTouch(layout_, "closeBtn", close);
  return true;
}

// At seat 0 the touch ends in a toast and the dialog stays open; for the other seats the prop is
// posted and the dialog closes.
void UserInfoNode::onTouchBtn(eng::Ref* cell, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  if (seat_ == 0) {
    showToast(kSelfToast, kTableToastSeconds);
    return;
  }
  auto* node = dynamic_cast<eng::Node*>(cell);
  // A sender that is not a node gets -1, which the range test below rejects together with foreign
  // tags.
  const int index = node != nullptr ? node->getTag() : -1;
  if (index < 0 || index >= kPropCells) return;
  // Alive for the rest of the call: the table may close every dialog.
  retain();
  autorelease();
  eng::NotificationCenter::getInstance().postNotification(table_events::kSendAnimation,
                                                          sceneMsgIntData(packEmotion(seat_, index)));
  // The base version is named on purpose: this class's own would play the click a second time and
  // post kEventCloseUserInfoDetail.
  DialogRoot::closeDialog(nullptr, type);
}

void UserInfoNode::closeDialog(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // The observers of the post may let go of the dialog, so it is held until the base class has
  // finished closing it.
  retain();
  autorelease();
  eng::NotificationCenter::getInstance().postNotification(kEventCloseUserInfoDetail);
  DialogRoot::closeDialog(sender, type);
}
