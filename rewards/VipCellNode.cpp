/*
 * Builds one VIP award card and handles its claim and preview buttons. Cards come in pairs per
 * level, a level-up award followed by a daily one, and the card index alone gives both kind and
 * level. Whether a card is locked depends on the player's level and on its position in the strip.
 * The look is fixed when setData runs; the touch handler checks the shared VIP globals again
 * before it sends a claim, and a new look needs a new card.
 */
#include "rewards/VipCellNode.h"

#include <string>

#include "app/frame/MusicController.h"
#include "app/state/AppGlobals.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/TextHelpers.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/ShopTabs.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "rewards/RewardWidgets.h"
#include "rewards/VipList.h"

namespace {

constexpr const char* kLayout = "vipCellNode.csb";
constexpr const char* kPictures = "hallScene/vipNode/";
constexpr const char* kUnitGlyphs = ":;";
constexpr float kGlyphWidth = 18.f;
constexpr float kGlyphHeight = 29.f;
// Beans and diamonds up to and including this amount are written in full; from 10000 on they are
// divided by ten thousand.
constexpr int kPlainDigitsLimit = 9999;
constexpr float kTenThousand = 10000.f;
// The interactive props a VIP award counts in pieces.
constexpr int kLastCountedInteractive = 4008;
constexpr int kAwardLevelUp = 1;
constexpr int kAwardDaily = 2;

std::string picture(const std::string& name) { return kPictures + name; }

void show(eng::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

// A text atlas finds a glyph by its distance from the start character. With start "0" the digit 7
// is cell 7, and ":" and ";", which follow "9" in ASCII, are cells 10 and 11, so the unit picture
// can sit right behind the digits. With start "." the digits begin at cell 2.
void setAtlas(eng::ui::TextAtlas* label, const std::string& text, const char* atlas, const char* start) {
  label->setProperty(text, picture(atlas), kGlyphWidth, kGlyphHeight, start);
}

// Odd cards are daily: cards 0 and 1 are the level-up and daily awards of level 1, and card 4 is
// the level-up award of level 3, from 4 / 2 + 1.
bool isDaily(int cardIndex) { return cardIndex % 2 != 0; }
int cardLevelIndex(int cardIndex) { return cardIndex / 2; }

}  // namespace

VipCellNode* VipCellNode::create() { return eng::createWithInit<VipCellNode>(); }

// The position is the card's place as given to setData, not its index, so the first two places are
// open to a player with a level and later ones are locked.
bool VipCellNode::locked() const { return shownVipLevel() == 0 || m_position >= 2; }

// Loads and adds a new layout on each call, so it is meant to run once per card. The index and
// position are stored first because locked and the touch handlers depend on them.
void VipCellNode::setData(int cardIndex, int position, const std::vector<PropItem>& items) {
  m_items = items;
  m_cardIndex = cardIndex;
  m_position = position;
  m_layout = eng::ui::LayoutLoader::load(kLayout);
  if (m_layout == nullptr) return;
  addChild(m_layout);
  eng::Node* bg = eng::ui::findChild(m_layout, "bg");
  if (bg == nullptr) return;
  if (auto* background = dynamic_cast<eng::ui::ImageView*>(bg)) {
    background->loadTexture(picture(isDaily(cardIndex) ? "awardBg_2.png" : "awardBg_1.png"));
  }
  if (auto* level = eng::ui::findChildAs<eng::ui::TextAtlas>(bg, "vipText")) {
    level->setString(to_string_platform(cardLevelIndex(cardIndex) + 1));
  }
  auto* button = dynamic_cast<eng::ui::Button*>(
      bindTouch(bg, "btn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); }));
  for (size_t k = 1; k <= kVipItemsPerAward; ++k) {
    eng::Node* award = eng::ui::findChild(bg, "awardNode_" + std::to_string(k));
    if (award == nullptr) continue;
    // When there are fewer items than award nodes, the spare nodes are filled from a default
    // PropItem.
    const PropItem item = k <= m_items.size() ? m_items[k - 1] : PropItem();
    setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(award, "icon"), item.propId, item.value, 1);
    setTextAlts(eng::ui::findChildAs<eng::ui::TextAtlas>(award, "AtlasLabel_1"), item.propId, item.value,
                eng::ui::findChildAs<eng::ui::ImageView>(award, "yongjiu"));
    eng::ui::Widget* watch =
        bindTouch(award, "watchBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchWatchBtn(s, t); });
    if (watch != nullptr) {
      // The tag carries the prop id to onTouchWatchBtn, which has no other way to know which award
      // was touched. The button shows for table themes only.
      watch->setTag(item.propId);
      watch->setVisible(isThemePropById(kThemeKindTheme, item.propId));
    }
    show(eng::ui::findChild(award, "lock"), locked());
  }
  if (button == nullptr) return;
  // The lock is tested first, so a locked card leads to the shop even if its award was collected.
  if (locked()) {
    button->loadTextures(picture("levelUpBtn_2.png"), picture("levelUpBtn_3.png"), "");
  } else if (isDaily(cardIndex) && g_dayAward != 0) {
    button->setTouchEnabled(false);
    button->loadTextures(picture("haveGet_1.png"), picture("haveGet_1.png"), picture("haveGet_1.png"));
  } else if (!isDaily(cardIndex) && cardLevelIndex(cardIndex) < g_vipLevelAward) {
    button->setTouchEnabled(false);
    button->loadTextures(picture("haveGet.png"), picture("haveGet.png"), picture("haveGet.png"));
  } else {
    button->loadTextures(picture("getBtn.png"), picture("getBtn_1.png"), "");
  }
}

// Chooses how an amount is written by the kind of prop: plain or shortened numbers, numbers with a
// unit picture, or a mark in place of a number. A prop that fits no group leaves the label and the
// mark as they are.
void VipCellNode::setTextAlts(eng::ui::TextAtlas* label, int propId, int amount, eng::ui::ImageView* mark) {
  if (label == nullptr) return;
  auto showMark = [mark](bool shown) { show(mark, shown); };
  if (propId == kPropBeans || propId == kPropDiamond) {
    showMark(false);
    label->setVisible(true);
    // An amount of 9999 stays as digits, while 25000 is passed on as 2.5 with the unit glyphs.
    const std::string text = amount <= kPlainDigitsLimit ? to_string_platform(amount)
                                                         : getNoPointNumber(amount / kTenThousand, kUnitGlyphs);
    setAtlas(label, text, "number_3.png", ".");
    return;
  }
  const char* atlas = nullptr;
  if (propId == kPropWeekCard || propId == kPropMonthCard || propId == kPropBonusCard) {
    atlas = "number_zhang.png";
  } else if (propId == kPropSeeBottomCards || propId == kPropTicket ||
             (propId >= kPropInteractiveFirst && propId <= kLastCountedInteractive)) {
    atlas = "number_ge.png";
  }
  if (atlas != nullptr) {
    showMark(false);
    label->setVisible(true);
    setAtlas(label, to_string_platform(amount) + kUnitGlyphs, atlas, "0");
    return;
  }
  // Table themes and card skins are given for good, whatever the amount.
  if (isThemePropById(kThemeKindTheme, propId) || isThemePropById(kThemeKindPoke, propId)) {
    showMark(true);
    label->setVisible(false);
    return;
  }
  if (propId == kPropCardCounter || propId >= kThemeRangeFirst) {
    showMark(false);
    setAtlas(label, to_string_platform(amount) + kUnitGlyphs, "number_tian.png", "0");
  }
}

void VipCellNode::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  if (locked()) {
    // Closing the dialog releases this card: nothing of it is used after.
    eng::NotificationCenter::getInstance().postNotification(kEventCloseVipDialog);
    DialogLoader::addShopLayer(kShopTabCoinSale);
    return;
  }
  // The same conditions as in setData are tested again, because the globals may have changed since
  // the card was built. The request sends the player's level and the award kind, not the card's
  // index.
  if (isDaily(m_cardIndex)) {
    if (g_dayAward != 0) return;
    SocketSend::instance().getVIPAward(g_game_id, g_vipLevel, kAwardDaily);
    return;
  }
  if (g_vipLevelAward > cardLevelIndex(m_cardIndex)) return;
  SocketSend::instance().getVIPAward(g_game_id, g_vipLevel, kAwardLevelUp);
}

void VipCellNode::onTouchWatchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  if (auto* button = dynamic_cast<eng::Node*>(sender)) DialogLoader::addThemeShowNode(button->getTag());
}
