// The shipped store scenario: it loads, its goods and theme answers fill the
// catalogue as the client reads them, and its offers sell goods of that
// catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/state/ShopData.h"
#include "engine/FileUtils.h"
#include "net/proto/IDataX.h"
#include "tools/fakeserver/GameServer.h"
#include "tools/fakeserver/OfferResponder.h"
#include "tools/fakeserver/TableServer.h"

namespace {

TEST(ShopScenarioTest, GoodsAndThemesOfTheShippedScenarioFillTheCatalogue) {
  // From the source root, wherever the program runs.
  const std::filesystem::path root = eng::FileUtils::getInstance()->getDefaultResourceRootPath();
  std::ifstream file(root / ".." / "tools/fakeserver/scenarios/shop.json");
  ASSERT_TRUE(file.good());
  const nlohmann::json scenario = nlohmann::json::parse(file);
  fake::GameServer server;
  std::string error;
  ASSERT_TRUE(server.loadScenario(scenario, &error)) << error;

  ShopData shop;
  for (const auto& step : scenario["replies"]["m74"]) {
    if (step.value("command", "") != "s744") continue;
    std::unique_ptr<IDataX> record(fake::recordFromJson(step["record"], &error));
    ASSERT_NE(record, nullptr) << error;
    shop.readGoodsAnswer(*record);
  }
  std::unique_ptr<IDataX> themes(fake::recordFromJson(scenario["replies"]["c90"][0]["record"], &error));
  ASSERT_NE(themes, nullptr) << error;
  shop.readThemeAnswer(*themes);
  EXPECT_EQ(shop.diamondGoods.size(), 2u);
  EXPECT_EQ(shop.beanGoods.size(), 2u);
  EXPECT_EQ(shop.propGoods.size(), 3u);
  EXPECT_EQ(shop.getThemePropList(0).size(), 4u);
  // The order the scenario answers names a goods of the catalogue.
  const auto& order = scenario["replies"]["c83"][0]["record"];
  EXPECT_NE(shop.findGoodsEntry(order["-408"]["int"].get<int>()), nullptr);

  fake::TableServer tables;
  ASSERT_TRUE(tables.load(scenario, &error)) << error;
  fake::OfferResponder offers;
  ASSERT_TRUE(offers.configure(scenario["offers"], &error)) << error;
  for (const auto& [point, offer] : offers.offers) EXPECT_NE(shop.findGoodsEntry(offer.goodsId), nullptr) << point;
  for (const auto& [point, sale] : offers.sales) {
    for (const fake::BeanSalePack& pack : sale.packs) EXPECT_NE(shop.findGoodsEntry(pack.goodsId), nullptr) << point;
  }
  EXPECT_NE(shop.findGoodsEntry(offers.shortOfDiamonds.goodsId), nullptr);
  // A bad section is refused with a message.
  EXPECT_FALSE(offers.configure(nlohmann::json::parse(R"({"points": {"x": {}}})"), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
