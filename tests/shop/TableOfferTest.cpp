// An offer the server pushes at a seated table: shown, bought with diamonds,
// closed by the table on the purchase's success.
#include <gtest/gtest.h>

#include "app/UserData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "net/proto/QzDataX.h"
#include "shop/OfferDialogs.h"
#include "shop/buyPropNode.h"
#include "tests/table/scenes/TableFixture.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/TableTalk.h"

namespace table_test {
namespace {

class TableOfferTest : public SeatedTableTest {
 protected:
  buyPropNode* pack() const {
    return drv::findByClass<buyPropNode>(eng::Director::getInstance()->getRunningScene());
  }
};

TEST_F(TableOfferTest, APropPackNoticeOpensThePackWhichABoughtExchangeCloses) {
  installOfferDialogs();
  UserData::getInstance()->offerBuyMode = 1;
  push("RecommendGoodsNotify", fake::TableTalk::offer(1703).get());
  run(0.5f);
  buyPropNode* node = pack();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->kind(), 1703);
  ASSERT_TRUE(drv::tapPath(node->getRootNode()->getChildren().front(), "zuanshiBuyBtn"));
  run(0.5f);
  EXPECT_EQ(server->count("c107"), 1u);
  EXPECT_NE(pack(), nullptr);
  QzDataX answer;
  answer.PutInt(K(-198), 1);
  push("s107", &answer);
  run(0.1f);
  EXPECT_EQ(pack(), nullptr);
}

}  // namespace
}  // namespace table_test
