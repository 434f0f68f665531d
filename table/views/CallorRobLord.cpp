/*
 * Asks the player for one bid, to call or to rob the landlord, and turns the answer into a scene
 * message. The mode fixed at init picks both the pictures of the accept button and the message
 * posted, and either answer removes the node. The see-the-bottom-cards button leaves the node in
 * place and tries a prop, then an ad, then a goods recommendation.
 */
#include "table/views/CallorRobLord.h"

#include "app/state/OfferPoints.h"
#include "app/state/PropIds.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/Toast.h"
#include "engine/Create.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "table/views/WidgetButtons.h"

namespace {
constexpr const char* kLayout = "callorRobLordNode.csb";
constexpr const char* kCallPicture = "gameScene/jiaodizhuBtn.png";
constexpr const char* kCallPressed = "gameScene/jiaodizhuBtn_1.png";
constexpr const char* kRobPicture = "gameScene/qiangdizhuBtn.png";
constexpr const char* kRobPressed = "gameScene/qiangdizhuBtn_1.png";
constexpr const char* kAlreadySeen = "底牌已经翻开";
constexpr float kToastSeconds = 1.5f;
// The thousands digit of the second ad allowances: the see-the-bottom-cards ads left.
constexpr int kSeeCardAdModulo = 10000;
constexpr int kSeeCardAdPlace = 1000;

// Looks up with find, so a player without the prop counts as 0 and no empty entry is added to the
// map.
int seeCardProps() {
  const auto& props = UserPropData::getInstance()->props;
  auto it = props.find(kPropSeeBottomCards);
  return it == props.end() ? 0 : it->second.value;
}
}  // namespace

CallorRobLord* CallorRobLord::create(bool call) { return eng::createWithInit<CallorRobLord>(call); }

bool CallorRobLord::init(bool call) {
  if (!Node::init()) return false;
  mode_ = call ? 1 : 0;
  seen_ = 0;
  root_ = eng::ui::LayoutLoader::load(kLayout);
  if (root_ == nullptr) return false;
  addChild(root_);
  eng::ui::Button* ok =
      bindButton(root_, "okBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchOkBtn(s, t); });
  bindButton(root_, "cancleBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchCancleBtn(s, t); });
  bindButton(root_, "seeCardBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchSeeCardBtn(s, t); });
  countLabel_ = eng::ui::findChildAs<eng::ui::TextAtlas>(root_, "seeCardBtn/AtlasLabel_count");
  // The label has to be looked up first: updatePropNum does nothing while countLabel_ is null.
  updatePropNum();
  if (ok != nullptr) {
    if (call)
      ok->loadTextures(kCallPicture, kCallPressed, "");
    else
      ok->loadTextures(kRobPicture, kRobPressed, "");
  }
  return true;
}

void CallorRobLord::updatePropNum() {
  if (countLabel_ != nullptr) countLabel_->setString(to_string_platform(seeCardProps()));
}

void CallorRobLord::onTouchOkBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  clickAndPost(mode_ ? kSceneMsgCallLord : kSceneMsgRobLord);
  removeFromParentAndCleanup(true);
}

void CallorRobLord::onTouchCancleBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  clickAndPost(mode_ ? kSceneMsgNoCallLord : kSceneMsgNoRobLord);
  removeFromParentAndCleanup(true);
}

void CallorRobLord::onTouchSeeCardBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  // The request below does not set seen_; only updateIsSeeCard does, so a tap before that call
  // still goes through the choices below.
  if (seen_) {
    showToast(kAlreadySeen, kToastSeconds);
    return;
  }
  if (seeCardProps() > 0) {
    SocketSend::instance().requestLookBeneath(UserData::getInstance()->roomId);
    return;
  }
  const int ads = UserData::getInstance()->adAllowances2;
  // A remainder of 1000 or more means the thousands digit is not 0: 23100 leaves 3100 and offers
  // the ad, while 20999 leaves 999 and falls through to the recommendation.
  if (ads > 0 && ads % kSeeCardAdModulo >= kSeeCardAdPlace) {
    DialogLoader::addAdNode(kAdSeeBottomCardsAtTable, true);
    return;
  }
  SocketSend::instance().getGoodsRecommend(kPointSeeBottomCards, 0);
}
