#include "app/java/PayUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/java/PayOrderGuard.h"
#include "app/state/ShopData.h"
#include "app/state/UserData.h"
#include "app/ui/Toast.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "net/proto/HallRecords.h"
#include "platform/JavaStandIn.h"
#include "tests/support/EngineTest.h"

namespace {

using plat::JavaArgs;

const char kGoodsError[] = "商品信息错误，请重新下单。";

ShopGoodsInfo goods(int id, float yuan, const char* name) {
  ShopGoodsInfo g;
  g.goodsId = id;
  g.moneyPrice = yuan;
  g.name = name;
  return g;
}

class PayUtilTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    java.reset();
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    eng::test::runFrames(1);
    // Goods id 10 is put in both the bean and the diamond list at different prices, so a test can
    // tell which list was searched first. The shop is a shared object, so the other lists are
    // emptied.
    shop->beanGoods = {goods(10, 6.0f, "beans")};
    shop->propGoods.clear();
    shop->themeGoods.clear();
    shop->diamondGoods = {goods(10, 30.0f, "diamonds-10"), goods(20, 9.9f, "diamonds-20")};
    // Pay mode 4 gives an empty parameter text, which is why tests that leave the mode alone
    // expect "" as the third argument.
    user->payMode = 4;
    user->accountToken = "secret-token";
    info.payType = 1;
    info.goodsId = 20;
    info.value540 = 9876543210123LL;
    info.orderId = "order-1";
    info.payParam = "server-param";
    info.text660 = "t660";
  }
  void TearDown() override {
    java.reset();
    EngineTest::TearDown();
  }
  // The arguments of every payPlatform call so far.
  std::vector<JavaArgs> payments() const {
    std::vector<JavaArgs> out;
    // Class and signature are checked here for each call, so the tests need to compare only the
    // arguments. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    for (const auto& c : java.callsTo("payPlatform")) {
      EXPECT_EQ(c.cls, "com/velnor/ddz/launch/PlatformPay");
      EXPECT_EQ(c.signature, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V");
      out.push_back(c.args);
    }
    return out;
  }

  // The answer to an order this client asked for.
  void pay() {
    // The request must be noted before startPay, which uses it up; each further payment in a loop
    // needs a new one.
    PayOrderGuard::getInstance()->noteRequest(info.goodsId);
    PayUtil::getInstance()->startPay(info);
  }

  plat::JavaStandIn& java = plat::JavaStandIn::getInstance();
  ShopData* shop = ShopData::getInstance();
  UserData* user = UserData::getInstance();
  PayInfo info;
};

TEST_F(PayUtilTest, PaysTheGoodsOfTheOrderOnItsPlatform) {
  const struct {
    int payType;
    int platform;  // -1: no payment
  } cases[] = {{1, 0}, {7, 1}, {81, 2}, {2, -1}, {0, -1}};
  // Pay types 1, 7 and 81 map to platforms 0, 1 and 2. Any other type in the table makes no
  // payment and, unlike bad goods, shows no toast.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payType);
    // payments() returns every call recorded so far, so each case has to start from an empty
    // record.
    java.clearCalls();
    info.payType = c.payType;
    pay();
    if (c.platform < 0) {
      EXPECT_TRUE(payments().empty());
    } else {
      EXPECT_EQ(payments(), (std::vector<JavaArgs>{{"order-1", "diamonds-20", "", 990, c.platform}}));
    }
  }
  EXPECT_EQ(toastText(), "");
}

TEST_F(PayUtilTest, PriceIsRoundedToTheNearestFen) {
  const struct {
    float yuan;
    int fen;
  } cases[] = {{9.9f, 990}, {2.1f, 210}, {19.99f, 1999}, {6.0f, 600}, {0.01f, 1}, {648.0f, 64800},
               {0.29f, 29}, {1.005f, 100}};
  // Cutting off the fraction would fail here: 0.29f is stored as about 0.28999999, which is
  // 28.999999 fen and must become 29. 1.005f is stored as about 1.004999995, which is 100.4999995
  // fen and must become 100; a product rounded to float would be 100.5 and give 101.
  for (const auto& c : cases) {
    java.clearCalls();
    // Index 1 of the diamond list is goods 20, the goods that info orders.
    shop->diamondGoods[1].moneyPrice = c.yuan;
    pay();
    auto paid = payments();
    ASSERT_EQ(paid.size(), 1u) << c.yuan;
    EXPECT_EQ(paid[0][3].asInt(), c.fen) << c.yuan;
  }
}

TEST_F(PayUtilTest, ParameterTextByPayMode) {
  // Empty fields keep their separators: the Java part reads the fields by place.
  const struct {
    int payMode;
    std::string payParam, token, text660;
    std::string parameter;
  } cases[] = {
      {2, "server-param", "secret-token", "t660", "server-param&t660"},
      {6, "server-param", "secret-token", "t660", "server-param&t660"},
      {22, "server-param", "secret-token", "t660", "server-param&t660"},
      {23, "server-param", "secret-token", "t660", "server-param&t660"},
      {3, "server-param", "secret-token", "t660", "secret-token&t660&9876543210123"},
      {5, "server-param", "secret-token", "t660", "t660&20"},
      {11, "server-param", "secret-token", "t660", "server-param&t660&9876543210123"},
      {4, "server-param", "secret-token", "t660", ""},
      {-1, "server-param", "secret-token", "t660", ""},
      {2, "", "secret-token", "t660", "&t660"},
      {2, "server-param", "secret-token", "", "server-param&"},
      {22, "", "", "", "&"},
      {3, "server-param", "", "t660", "&t660&9876543210123"},
      {3, "server-param", "secret-token", "", "secret-token&&9876543210123"},
      {3, "", "", "", "&&9876543210123"},
      {5, "server-param", "secret-token", "", "&20"},
      {11, "", "secret-token", "t660", "&t660&9876543210123"},
      {11, "", "secret-token", "", "&&9876543210123"},
  };
  // Mode 3 joins token, text660 and value540, mode 5 joins text660 and the goods id, and mode 11
  // joins payParam, text660 and value540. With its texts empty, mode 3 still gives
  // "&&9876543210123".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payMode);
    SCOPED_TRACE(c.parameter);
    java.clearCalls();
    user->payMode = c.payMode;
    user->accountToken = c.token;
    info.payParam = c.payParam;
    info.text660 = c.text660;
    pay();
    auto paid = payments();
    // Modes 4 and -1 have no parameter text but still pay, so one call is expected for them too.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0][2].asString(), c.parameter);
  }
}

TEST_F(PayUtilTest, FirstListHoldingTheGoodsSetsThePrice) {
  info.goodsId = 10;  // a bean pack and a diamond pack
  pay();
  // The bean pack costs 6 yuan, hence 600; taking the diamond pack would give 3000 and another
  // name.
  EXPECT_EQ(payments(), (std::vector<JavaArgs>{{"order-1", "beans", "", 600, 0}}));
}

TEST_F(PayUtilTest, UnknownGoodsOrBadPriceGetTheToastAndNoPayment) {
  const struct {
    const char* name;
    int goodsId;
    float price;
  } cases[] = {
      {"unknown goods", 99, 9.9f},
      {"negative price", 20, -1.0f},
      {"price beyond an int of fen", 20, 3e9f},
      {"not a number", 20, std::numeric_limits<float>::quiet_NaN()},
  };
  // 3e9 yuan is 3e11 fen, far above the int limit of 2147483647. NaN makes every ordered
  // comparison false, so a check for a price below zero or above a limit would let it through.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The toast text is emptied first; otherwise the message left by the previous case would
    // satisfy the check below.
    showToast("", 0.1f);
    info.goodsId = c.goodsId;
    shop->diamondGoods[1].moneyPrice = c.price;
    info.payType = 7;
    pay();
    EXPECT_TRUE(payments().empty());
    EXPECT_EQ(toastText(), kGoodsError);
  }
}

TEST_F(PayUtilTest, LogsNoSecrets) {
  info.payType = 7;
  // Mode 3 puts the token and value540 into the parameter text and mode 11 the server parameter,
  // so the two runs carry all the strings searched for below.
  for (int mode : {3, 11}) {
    user->payMode = mode;
    pay();
  }
  // Two log lines prove that both payments were logged, so the search does not pass merely because
  // nothing was written.
  EXPECT_EQ(logs->count("####WECHAT PAYParam"), 2u);
  for (const std::string& line : logs->lines()) {
    for (const char* secret : {"secret-token", "server-param", "order-1", "9876543210123"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

}  // namespace

namespace {

TEST_F(PayUtilTest, OnlyAnOrderThisClientAskedForPaysAndOnlyOnce) {
  PayOrderGuard* guard = PayOrderGuard::getInstance();
  PayUtil::getInstance()->startPay(info);  // never asked for
  EXPECT_TRUE(payments().empty());
  EXPECT_TRUE(logs->contains("no order of goods 20 is outstanding"));
  // Requests are matched by goods id: one for goods 10 does not let an order of goods 20 pay, and
  // the rejected answer does not use it up either.
  guard->noteRequest(10);
  PayUtil::getInstance()->startPay(info);  // another goods was asked for
  EXPECT_TRUE(payments().empty());
  guard->noteRequest(20);
  PayUtil::getInstance()->startPay(info);
  // The call before took the only goods 20 request, so a repeated answer finds none and must not
  // pay twice.
  PayUtil::getInstance()->startPay(info);  // the same answer again
  EXPECT_EQ(payments().size(), 1u);
  EXPECT_EQ(guard->outstanding(), 1u);  // the goods 10 request still waits
}

}  // namespace
