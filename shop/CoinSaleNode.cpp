#include "shop/CoinSaleNode.h"

#include <cstdio>
#include <string>

#include "app/AppGlobals.h"
#include "app/JavaCalls.h"
#include "app/PropHelpers.h"
#include "app/ShopData.h"
#include "app/ShopEvents.h"
#include "app/TextHelpers.h"
#include "app/UserData.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "shop/ShopBuying.h"
#include "shop/ShopWidgets.h"
#include "shop/OfferFallback.h"
#include "shop/OfferBuying.h"

namespace {
constexpr const char* kLayout = "coinSaleNode.csb";
constexpr float kSingleButtonX = 729.f;
constexpr int kBeansPerUnit = 10000;
constexpr float kBigBeans = 1000000.f;
constexpr float kBigBeansScale = 0.75f;
constexpr float kOneRowShift = 300.f;
constexpr float kTwoRowShift = 145.f;
constexpr const char* kBuyEvent = "特价金豆点击购买";
constexpr const char* kBuyEventText = "%d号房间，%d：情景";

const char* titleFor(int saleKind) {
  switch (saleKind) {
    case 101:
    case 157: return "hallScene/coinSaleNode/title_1.png";
    case 103: return "hallScene/coinSaleNode/title_2.png";
    case 158: return "hallScene/coinSaleNode/title_3.png";
    default: return "hallScene/coinSaleNode/title_4.png";
  }
}

template <typename T>
T* child(eng::Node* parent, const char* name) {
  return parent == nullptr ? nullptr : eng::ui::findChildAs<T>(parent, name);
}

std::string wholeNumber(float value) { return std::to_string(static_cast<long long>(value)); }
}  // namespace

CoinSaleNode* CoinSaleNode::create() { return eng::createWithInit<CoinSaleNode>(); }

void CoinSaleNode::initViews() {
  initDialog(kDialogId, false, kDialogSlideIn, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  m_layout = eng::ui::LayoutLoader::load(kLayout);
  if (m_layout == nullptr) return;
  m_layout->setPosition(g_offsetWinSizeX, 0.f);
  getRootNode()->addChild(m_layout);
  const int style = UserData::getInstance()->coinSaleBuyMode;
  for (int i = 0; i < kRows; ++i) {
    const std::string name = "FileNode_" + std::to_string(i + 1);
    m_rows[i] = child<eng::Node>(m_layout, name.c_str());
    if (m_rows[i] == nullptr) continue;
    m_rowX[i] = m_rows[i]->getPositionX();
    for (const char* part : {"bg", "bg_1"}) {
      auto* bg = child<eng::ui::Widget>(m_rows[i], part);
      if (bg == nullptr) continue;
      bg->setTag(i);
      bg->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchPack(s, t); });
    }
    showPartsByBuyStyle(m_rows[i], style, "bg", "bg_1");
  }
  if (auto* close = child<eng::ui::Widget>(m_layout, "closeBtn")) {
    close->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  }
  bindBuyButtons(m_layout, style, kSingleButtonX,
                 [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBuyBtn(s, t); });
}

void CoinSaleNode::setData(const OMsgTeJiaJinDouNotify& offer) {
  m_packs = offer.packs;
  m_offerPointId = offer.sceneNumber;
  m_saleKind = offer.saleKind;
  m_bought = offer.value194;
  m_fallbackOn = offer.status;
  m_subsidyLimit = offer.subsidyLimit;
  m_subsidyTimes = offer.subsidyTimes;
  m_selected = 0;
  if (auto* title = child<eng::Sprite>(m_layout, "title_1")) title->setTexture(titleFor(m_saleKind));
  updateUI();
}

void CoinSaleNode::updateUI() {
  if (m_layout == nullptr || m_packs.empty()) return;
  for (int i = 0; i < kRows && i < static_cast<int>(m_packs.size()); ++i) updateRow(i, m_packs[i]);
  const tagTeJiaJinDouData& pack = m_packs[m_selected];
  const ShopGoodsInfo* goods = ShopData::getInstance()->findGoodsEntry(pack.nItemID);
  if (goods != nullptr) {
    if (auto* money = child<eng::Node>(m_layout, "buyBtn")) {
      setAtlasText(money, "AtlasLabel_1", getNoPointNumber(pack.fNowPrice, kGlyphPriceUnit));
    }
    if (auto* diamond = child<eng::Node>(m_layout, "zuanshiBuyBtn")) {
      setAtlasText(diamond, "AtlasLabel_1",
                   kGlyphDiamondPrefix + getNoPointNumber(goods->diamondPrice, kGlyphDiamondUnit));
    }
  }
  updateRowLayout();
}

void CoinSaleNode::updateRow(int row, const tagTeJiaJinDouData& pack) {
  eng::Node* node = m_rows[row];
  if (node == nullptr) return;
  if (auto* gou = child<eng::Node>(node, "gou")) gou->setVisible(row == m_selected);
  if (auto* coin = child<eng::ui::TextAtlas>(node, "AtlasLabel_coin")) {
    coin->setString(std::to_string(static_cast<long long>(pack.nJinDouNum) / kBeansPerUnit));
    coin->setScale(pack.nJinDouNum < kBigBeans ? 1.f : kBigBeansScale);
  }
  const int times = UserData::getInstance()->coinSaleBuyMode == kBuyStyleDiamond ? kDiamondsPerYuan : 1;
  setAtlasText(node, "AtlasLabel_newPrice", wholeNumber(pack.fNowPrice * times));
  setAtlasText(node, "AtlasLabel_oldPrice", wholeNumber(static_cast<float>(pack.fOldPrice) * times));
  // The discount is the sale price in tenths of the full price; a pack
  // without a full price keeps the layout's text.
  if (pack.fOldPrice > 0) {
    char discount[32];
    std::snprintf(discount, sizeof discount, "%0.1f", pack.fNowPrice * 10.f / static_cast<float>(pack.fOldPrice));
    setAtlasText(node, "AtlasLabel_discount", discount);
  }
  setAtlasText(node, "AtlasLabel_buyTime", std::to_string(pack.nlimitNum));
  setPropIcon(child<eng::ui::ImageView>(node, "icon"), 0, static_cast<int>(pack.nJinDouNum), 0);
  if (auto* circle = child<eng::Node>(node, "circleBg")) {
    circle->setVisible(pack.nBonusNum != 0);
    if (pack.nBonusNum != 0) {
      setPropIcon(child<eng::ui::ImageView>(circle, "propIcon"), pack.nBonusPropId, pack.nBonusNum, 0);
      if (auto* text = child<eng::ui::Text>(circle, "textNumber")) text->setString("*" + std::to_string(pack.nBonusNum));
    }
  }
}

void CoinSaleNode::updateRowLayout() {
  const size_t count = m_packs.size();
  for (int i = 0; i < kRows; ++i) {
    if (m_rows[i] == nullptr) continue;
    const bool shown = static_cast<size_t>(i) < count;
    m_rows[i]->setVisible(shown);
    const float shift = count == 1 ? kOneRowShift : count == 2 ? kTwoRowShift : 0.f;
    m_rows[i]->setPositionX(m_rowX[i] + shift);
  }
}

void CoinSaleNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void*) { closeDialog(nullptr, eng::ui::TouchEventType::ENDED); }, kEventCloseBuyNode);
}

void CoinSaleNode::onExit() {
  runOfferFallback(*this, OfferFallback{m_fallbackOn == 1, m_bought != 0, m_subsidyTimes, m_subsidyLimit});
  eng::NotificationCenter::getInstance().removeObserver(this, kEventCloseBuyNode);
  DialogRoot::onExit();
}

void CoinSaleNode::onTouchPack(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* node = dynamic_cast<eng::Node*>(sender);
  const int tag = node != nullptr ? node->getTag() : 0;
  m_selected = tag >= 0 && tag < static_cast<int>(m_packs.size()) ? tag : 0;
  updateUI();
}

void CoinSaleNode::onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED || m_packs.empty()) return;
  m_bought = 1;
  char text[128];
  std::snprintf(text, sizeof text, kBuyEventText, UserData::getInstance()->roomId, m_offerPointId);
  xOnEvent(kBuyEvent, text);
  const tagTeJiaJinDouData& pack = m_packs[m_selected];
  auto* node = dynamic_cast<eng::Node*>(sender);
  if (node != nullptr && node->getTag() == kBuyTagMoney) {
    SocketSend::instance().getOrderInfo(kPayTypeMoney, pack.nItemID, m_offerPointId, m_saleKind, pack.nSaleID,
                                        pack.nPayTypeRule);
  } else {
    SocketSend::instance().exchangeForZuanshi(pack.nItemID, pack.nSaleID);
  }
}
