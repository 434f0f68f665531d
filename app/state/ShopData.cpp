/*
 * Turns the server's goods answers into the catalogue lists and finds goods in them. Each array
 * element becomes a record through readShopGoods, is sorted by its type and replaces the old lists
 * once the whole answer is read. Lookups run over the stored lists and never ask the server.
 */
#include "app/state/ShopData.h"

#include "app/state/PropHelpers.h"
#include "net/proto/IDataX.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"

std::vector<ShopGoodsInfo> g_shopPropListData;

namespace {

// Each element of the answer's goods array, in order.
template <typename Take>
void forEachGoods(const IDataX& record, Take take) {
  // Each record is a temporary, so the callback may move it into a list.
  record_reader::forEachElement(record, record_keys::kList, [&take](const IDataX& element) { take(readShopGoods(element)); });
}

}  // namespace

ShopGoodsInfo readShopGoods(const IDataX& element) {
  ShopGoodsInfo g;
  element.GetInt(record_keys::kGoodsId, g.goodsId);
  element.GetInt(record_keys::kGoodsPropId, g.propId);
  element.GetInt(record_keys::kBonusAmount, g.amount);
  element.GetInt(record_keys::kGoodsStatus, g.status);
  float price = 0.f;
  // Read through a local, so a price that is absent keeps its default of 0.
  if (element.GetFloat(record_keys::kMoneyPrice, price)) g.moneyPrice = price;
  if (element.GetFloat(record_keys::kDiamondPrice, price)) g.diamondPrice = price;
  record_reader::readText(element, record_keys::kGoodsName, g.name);
  // A 16-bit count, sign-extended (65535 is -1).
  int32_t count = 0;
  if (element.GetInt(record_keys::kBuyCount, count)) g.count = static_cast<int16_t>(count);
  // The type is the first byte of its bytes item.
  int length = 0;
  // The first call passes no buffer and only learns the length; the second fills a buffer of that
  // size. If the item is missing or empty, the type stays kGoodsTypeBeans.
  if (element.GetBytes(record_keys::kGoodsType, nullptr, length) && length > 0) {
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    if (element.GetBytes(record_keys::kGoodsType, bytes.data(), length)) g.type = bytes[0];
  }
  return g;
}

ShopData* ShopData::getInstance() {
  static ShopData* instance = new ShopData();
  return instance;
}

void ShopData::readGoodsAnswer(const IDataX& record) {
  std::vector<ShopGoodsInfo> beans, props, diamonds;
  forEachGoods(record, [&](ShopGoodsInfo&& g) {
    switch (g.type) {
      case kGoodsTypeBeans: beans.push_back(std::move(g)); break;
      case kGoodsTypeProp: props.push_back(std::move(g)); break;
      case kGoodsTypeDiamond: diamonds.push_back(std::move(g)); break;
      default: break;
    }
  });
  // Replacing the lists invalidates pointers that findGoodsEntry gave out for them.
  beanGoods = std::move(beans);
  propGoods = std::move(props);
  diamondGoods = std::move(diamonds);
}

void ShopData::readThemeAnswer(const IDataX& record) {
  std::vector<ShopGoodsInfo> themes;
  forEachGoods(record, [&](ShopGoodsInfo&& g) {
    // Goods of other types are skipped, and the other three lists stay untouched.
    if (g.type == kGoodsTypeTheme) themes.push_back(std::move(g));
  });
  themeGoods = std::move(themes);
}

std::vector<ShopGoodsInfo> ShopData::getThemePropList(int kind) const {
  std::vector<ShopGoodsInfo> out;
  for (const ShopGoodsInfo& g : themeGoods) {
    // Only listed goods pass here, while findGoodsEntry also finds unlisted ones.
    if (g.status == kGoodsListed && isThemePropById(kind, g.propId)) out.push_back(g);
  }
  return out;
}

// The pointer leads into a stored list; use findGoods for a copy that must outlive the next
// answer.
const ShopGoodsInfo* ShopData::findGoodsEntry(int goodsId) const {
  for (const auto* list : {&beanGoods, &propGoods, &themeGoods, &diamondGoods}) {
    for (const ShopGoodsInfo& g : *list) {
      if (g.goodsId == goodsId) return &g;
    }
  }
  return nullptr;
}

ShopGoodsInfo ShopData::findGoods(int goodsId) const {
  const ShopGoodsInfo* found = findGoodsEntry(goodsId);
  return found != nullptr ? *found : ShopGoodsInfo();
}
