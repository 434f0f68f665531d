#include "rewards/RewardWidgets.h"

#include <cstdlib>
#include <vector>

#include "app/DialogLoader.h"
#include "app/SkeletonHelper.h"
#include "app/UserData.h"
#include "app/TextHelpers.h"
#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"

namespace {
constexpr float kWobbleDegrees = 10.f;
constexpr float kWobbleStep = 0.05f;
constexpr float kWobbleRest = 0.5f;
constexpr const char* kUnitGlyphs = ":;";
constexpr int kTagBeans = 6;
constexpr int kTagTickets = 7;
constexpr int kTagDiamonds = 20;
constexpr int kAdCoin = 5;
constexpr int kAdCoin_1 = 51;
constexpr int kPointBeans = 130;
constexpr int kShopTabDiamond = 1;
}  // namespace

void placeButtonGlow(eng::Node* button) {
  setSkeletonImage(button, eng::Vec2(120, 50), "common/btnGuang/", "btnGuang", -1, "newAnimation", 0.9f, 1.f);
}

eng::ui::Widget* bindTouch(eng::Node* root, const std::string& path,
                           std::function<void(eng::Ref*, eng::ui::TouchEventType)> handler) {
  if (root == nullptr) return nullptr;
  auto* widget = eng::ui::findChildAs<eng::ui::Widget>(root, path);
  if (widget != nullptr) widget->addTouchEventListener(std::move(handler));
  return widget;
}

void runBoxWobble(eng::Node* box) {
  if (box == nullptr) return;
  box->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::RotateBy::create(kWobbleStep, kWobbleDegrees), eng::RotateBy::create(2 * kWobbleStep, -2 * kWobbleDegrees),
      eng::RotateBy::create(kWobbleStep, kWobbleDegrees), eng::DelayTime::create(kWobbleRest), nullptr)));
}

bool awardNumber(const std::string& text, size_t n, int& out) {
  std::vector<std::string> parts;
  split_string(text, ",", parts);
  out = 0;
  if (n >= parts.size()) return false;
  out = std::atoi(parts[n].c_str());
  return true;
}

void bindCurrencyBar(eng::Node* layout, const std::function<void(eng::Ref*, eng::ui::TouchEventType)>& handler) {
  const std::pair<const char*, int> plus[] = {{"topRightNode/coinBg/addBtn", kTagBeans},
                                              {"topRightNode/ticketBg/addBtn", kTagTickets},
                                              {"topRightNode/zuanshiBg/addBtn", kTagDiamonds}};
  for (const auto& [path, tag] : plus) {
    if (eng::ui::Widget* button = bindTouch(layout, path, handler)) button->setTag(tag);
  }
}

void drawCurrencyBar(eng::Node* layout) {
  if (layout == nullptr) return;
  const UserData* user = UserData::getInstance();
  const std::pair<const char*, long long> balances[] = {
      {"topRightNode/coinBg/coinTextAtlas", static_cast<long long>(user->beans)},
      {"topRightNode/ticketBg/ticketTextAtlas", static_cast<long long>(user->tickets)},
      {"topRightNode/zuanshiBg/zuanshiTextAtlas", static_cast<long long>(user->diamonds)}};
  for (const auto& [path, value] : balances) {
    if (auto* atlas = eng::ui::findChildAs<eng::ui::TextAtlas>(layout, path)) {
      atlas->setString(getNoPointNumberForAtHall(value, kUnitGlyphs));
    }
  }
}

void onCurrencyPlus(int tag) {
  switch (tag) {
    case kTagBeans: {
      const int a = UserData::getInstance()->adAllowances;
      if (a >= 1000) {
        DialogLoader::addAdNode(kAdCoin, true);
      } else if (a > 0 && (a / 10) % 10 >= 1) {
        DialogLoader::addAdNode(kAdCoin_1, true);
      } else {
        SocketSend::instance().getGoodsRecommend(kPointBeans, 0);
      }
      break;
    }
    case kTagTickets: DialogLoader::addExchangeTipLayer(); break;
    case kTagDiamonds: DialogLoader::addShopLayer(kShopTabDiamond); break;
    default: break;
  }
}
