// The goods catalogue: reading the goods and theme answers, theme lists by
// kind, lookups by goods id.
#include <gtest/gtest.h>

#include <memory>

#include "app/state/ShopData.h"
#include "net/proto/QzDataX.h"

namespace {

// Negative field ids wrap modulo 65536, so -408 becomes 65128 with the same 16 bits.
constexpr unsigned short key(int k) { return static_cast<unsigned short>(k); }

// A case can be written with three numbers, as the status defaults to listed. A value of -1 leaves
// the key out of the element, so the reader's own default shows.
struct Goods {
  int goodsId;
  int propId;
  int type;  // -1: no type key
  int status = 1;  // -1: no status key
};

// The type is written as a byte array of length one, unlike the other fields, which are ints. The
// result is a raw pointer that answer() hands on to the record's array.
IDataX* element(const Goods& g) {
  auto* e = new QzDataX();
  e->PutInt(key(-408), g.goodsId);
  e->PutInt(key(-449), g.propId);
  if (g.status >= 0) e->PutInt(key(-1983), g.status);
  if (g.type >= 0) {
    const unsigned char type = static_cast<unsigned char>(g.type);
    e->PutBytes(key(-447), &type, 1);
  }
  return e;
}

std::unique_ptr<IDataX> answer(const std::vector<Goods>& goods) {
  auto record = std::make_unique<QzDataX>();
  std::vector<IDataX*> elements;
  for (const Goods& g : goods) elements.push_back(element(g));
  // An empty list gives a count of 0 here, which is a separate case from a bare QzDataX where the
  // array was never put.
  record->PutDataXArray(key(-199), elements.data(), static_cast<int>(elements.size()), true);
  return record;
}

std::vector<int> ids(const std::vector<ShopGoodsInfo>& list) {
  std::vector<int> out;
  for (const ShopGoodsInfo& g : list) out.push_back(g.goodsId);
  return out;
}

// The shop is a process-wide singleton, so it is reset both before and after each test. Assigning
// a fresh value keeps the pointer valid while dropping lists left by another test.
class ShopDataTest : public ::testing::Test {
 protected:
  void SetUp() override { *shop = ShopData(); }
  void TearDown() override { *shop = ShopData(); }
  ShopData* shop = ShopData::getInstance();
};

TEST_F(ShopDataTest, GoodsAnswerReadsEveryFieldOfAGoods) {
  QzDataX e;
  e.PutInt(key(-408), 77);
  e.PutInt(key(-449), 1016);
  e.PutInt(key(-445), 330);
  e.PutInt(key(-1983), 0);
  e.PutFloat(key(-444), 30.f);
  e.PutFloat(key(-443), 300.f);
  e.PutUTF8String(-403, "钻石330", 9);
  // 65535 does not fit a signed 16-bit field and becomes -1, the count expected below.
  e.PutShort(key(-439), static_cast<int16_t>(65535));
  // Two bytes are sent, and the result must follow the first, 60; the 9 has no effect.
  const unsigned char type[] = {60, 9};
  e.PutBytes(key(-447), type, 2);
  const ShopGoodsInfo g = readShopGoods(e);
  EXPECT_EQ(g.goodsId, 77);
  EXPECT_EQ(g.propId, 1016);
  EXPECT_EQ(g.amount, 330);
  EXPECT_EQ(g.status, 0);
  EXPECT_FLOAT_EQ(g.moneyPrice, 30.f);
  EXPECT_FLOAT_EQ(g.diamondPrice, 300.f);
  EXPECT_EQ(g.name, "钻石330");
  EXPECT_EQ(g.count, -1);  // 16 bits, sign-extended
  EXPECT_EQ(g.type, kGoodsTypeDiamond);
  EXPECT_EQ(g.reserved, 0);

  // An empty element keeps every default: a listed bean pack.
  const ShopGoodsInfo empty = readShopGoods(QzDataX());
  EXPECT_EQ(empty.type, kGoodsTypeBeans);
  EXPECT_EQ(empty.status, kGoodsListed);
  EXPECT_EQ(empty.count, 0);
  EXPECT_TRUE(empty.name.empty());
}

TEST_F(ShopDataTest, GoodsAnswerSortsByTypeAndReplacesItsThreeLists) {
  // The two lists are seeded for opposite reasons: the old prop must vanish although the answer
  // brings none, while theme 500 must survive.
  shop->propGoods = {ShopGoodsInfo()};
  shop->themeGoods = {ShopGoodsInfo()};
  shop->themeGoods[0].goodsId = 500;
  // Goods 3 is a theme and goods 5 has a type that belongs to no list, so both are left out of all
  // three lists. Goods 1 comes twice and stays twice.
  shop->readGoodsAnswer(*answer({{1, 0, 0}, {2, 1016, 60}, {3, 5001, 50}, {4, 0, -1}, {5, 0, 7}, {6, 1016, 60}, {1, 0, 0}}));
  EXPECT_EQ(ids(shop->beanGoods), (std::vector<int>{1, 4, 1}));  // no type key: beans; duplicates kept
  EXPECT_EQ(ids(shop->diamondGoods), (std::vector<int>{2, 6}));
  EXPECT_TRUE(shop->propGoods.empty());                        // no props in the answer
  EXPECT_EQ(ids(shop->themeGoods), (std::vector<int>{500}));   // themes come from "s90" only

  // A missing array clears the lists just as an empty one would, so old goods never outlive an
  // answer.
  shop->readGoodsAnswer(QzDataX());  // no array at all
  EXPECT_TRUE(shop->beanGoods.empty());
  EXPECT_TRUE(shop->diamondGoods.empty());
}

TEST_F(ShopDataTest, ThemeAnswerKeepsThemesOnlyAndReplacesEvenWithNone) {
  shop->beanGoods = {ShopGoodsInfo()};
  // Goods 3 has a prop id in the theme range but no type key, so it reads as beans and is dropped:
  // the type decides, not the prop id.
  shop->readThemeAnswer(*answer({{1, 5001, 50}, {2, 0, 0}, {3, 5002, -1}, {4, 5201, 50}}));
  EXPECT_EQ(ids(shop->themeGoods), (std::vector<int>{1, 4}));
  EXPECT_EQ(shop->beanGoods.size(), 1u);
  shop->readThemeAnswer(*answer({}));
  EXPECT_TRUE(shop->themeGoods.empty());
}

TEST_F(ShopDataTest, ThemeListsByKindTakeListedGoodsOfTheKindsRange) {
  // The ids sit on the borders of the ranges: 5199 is the last of kind 0 and 5200 the first of
  // kind 1, 5399 the last of kind 1 and 5400 the first of kind 2. Goods 6 is inside kind 1's range
  // but unlisted, and 6000 lies beyond kind 4.
  shop->readThemeAnswer(*answer({{1, 5000, 50}, {2, 5199, 50}, {3, 5200, 50}, {4, 5399, 50}, {5, 5400, 50},
                                 {6, 5300, 50, 0}, {7, 5999, 50}, {8, 6000, 50}}));
  const struct {
    int kind;
    std::vector<int> goods;
  } cases[] = {{0, {1, 2}}, {1, {3, 4}}, {2, {5}}, {3, {}}, {4, {7}}, {5, {}}, {-1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(ids(shop->getThemePropList(c.kind)), c.goods);
  }
}

TEST_F(ShopDataTest, FindGoodsSearchesTheListsInOrderWhateverTheStatus) {
  // Ids 9 and 8 each appear in two lists with different prop ids, so the prop id returned tells
  // which list answered.
  shop->readGoodsAnswer(*answer({{9, 1016, 60}, {8, 1011, 20, 0}, {9, 0, 0}}));
  shop->readThemeAnswer(*answer({{8, 5001, 50}, {7, 5002, 50}}));
  EXPECT_EQ(shop->findGoods(9).propId, 0);     // beans before diamond packs
  EXPECT_EQ(shop->findGoods(8).propId, 1011);  // props before themes, unlisted included
  EXPECT_EQ(shop->findGoods(7).propId, 5002);
  // The two lookups report a miss differently: the entry is null, while the copy is a default
  // goods with id 0. That default has the listed status, so status cannot be used to detect a
  // miss.
  EXPECT_EQ(shop->findGoodsEntry(6), nullptr);
  const ShopGoodsInfo none = shop->findGoods(6);
  EXPECT_EQ(none.goodsId, 0);
  EXPECT_EQ(none.status, kGoodsListed);
}

}  // namespace
