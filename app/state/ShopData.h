#pragma once
#include <cstdint>
#include <string>
#include <vector>

class IDataX;

// Goods types of the catalogue; each has its own list.
enum GoodsType : uint8_t {
  kGoodsTypeBeans = 0,
  kGoodsTypeProp = 20,
  kGoodsTypeTheme = 50,
  kGoodsTypeDiamond = 60,
};

// Status of goods the store lists; goods of any other status are kept and
// found by id, not shown.
constexpr int32_t kGoodsListed = 1;

// One goods of the shop catalogue, copied freely.
struct ShopGoodsInfo {
  int32_t goodsId = 0;    // sent back with purchases; 0 for the store's ad goods
  int32_t propId = 0;     // the prop the goods gives (0 beans, 1016 diamonds ...)
  uint8_t type = kGoodsTypeBeans;
  int32_t amount = 0;     // beans, diamonds, pieces or days
  float moneyPrice = 0.f; // yuan; 0 plays an advertisement in the store
  float diamondPrice = 0.f;
  int32_t count = 0;      // sent with a purchase of the goods
  int32_t reserved = 0;   // never read from a record
  int32_t status = kGoodsListed;
  std::string name;       // handed to the platform payment
};

// The goods catalogue, filled from the server's goods answers: four lists in
// the answers' order, duplicates included. Created empty on first use, never
// freed. Main thread only.
class ShopData {
 public:
  static ShopData* getInstance();

  // The goods answer "s744": replaces the bean, prop and diamond lists (a
  // type missing from the answer empties its list); other types are dropped.
  void readGoodsAnswer(const IDataX& record);
  // The theme answer "s90": replaces the theme list, also with none.
  void readThemeAnswer(const IDataX& record);

  // Listed themes of a dress-up kind (0..4: prop ids 5000 + 200 kind up to
  // 5199 + 200 kind), in list order; empty for another kind.
  std::vector<ShopGoodsInfo> getThemePropList(int kind) const;
  // The first goods of that id in the bean, prop, theme and diamond lists,
  // whatever its status; null when none.
  const ShopGoodsInfo* findGoodsEntry(int goodsId) const;
  // A copy of it, or the default record when none.
  ShopGoodsInfo findGoods(int goodsId) const;

  std::vector<ShopGoodsInfo> beanGoods;     // goods type 0
  std::vector<ShopGoodsInfo> propGoods;     // goods type 20
  std::vector<ShopGoodsInfo> themeGoods;    // goods type 50
  std::vector<ShopGoodsInfo> diamondGoods;  // goods type 60
};

// One goods of a goods answer's element; absent keys keep their defaults.
ShopGoodsInfo readShopGoods(const IDataX& element);

// The goods group under selection: the store's detail panel and the theme
// previews act on it. Empty until the first selection; outlives the store.
extern std::vector<ShopGoodsInfo> g_shopPropListData;
