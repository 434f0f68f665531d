// The table's offers on their own: a game-over offer shows with the panel
// whichever comes first, others at once, each holding the play again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/OfferPoints.h"
#include "app/state/UserData.h"
#include "net/proto/HallRecords.h"
#include "net/proto/QzDataX.h"
#include "net/proto/RecordKeys.h"
#include "table/scenes/TableBalances.h"
#include "table/scenes/TableOffers.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/EngineTest.h"
#include "tools/fakeserver/TableTalk.h"

namespace {

// Passed along with each offer and expected back as value194 of the kept notice.
constexpr int kAux = 1;

class TableOffersPartTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dialogs.recordAll();
  }
  // The record is a temporary that lives until onRecommend returns; the later checks read what
  // TableOffers kept from it.
  void offer(int kind) { offers.onRecommend(*fake::TableTalk::offer(kind, kAux)); }

  eng::test::DialogRecorder dialogs;
  // Must stay declared above offers, which is built from it; members are initialised in this
  // order.
  TableBalances balances;
  TableOffers offers{balances};
};

TEST_F(TableOffersPartTest, AGameOverOfferShowsWithThePanelWhicheverComesFirst) {
  offer(kPointReturnCoin);
  EXPECT_TRUE(offers.isOfferPending());
  EXPECT_TRUE(offers.isNoticeUp());
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_TRUE(offers.onGameOverShown());
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addReturnCoinLayer({})"});
  EXPECT_FALSE(offers.isOfferPending());
  // The next round: the panel first, then the offer.
  offers.beginRound();
  // False because no offer was waiting, yet the panel is remembered: the offer that follows opens
  // at once and brings the calls from one to two.
  EXPECT_FALSE(offers.onGameOverShown());
  offer(kPointReturnCoin);
  EXPECT_FALSE(offers.isOfferPending());
  EXPECT_EQ(dialogs.calls.size(), 2u);
  // Shown once: a later panel has nothing waiting.
  EXPECT_FALSE(offers.onGameOverShown());
  EXPECT_EQ(dialogs.calls.size(), 2u);
}

TEST_F(TableOffersPartTest, OtherOffersShowAtOnceAndTheLastNoticeIsKept) {
  EXPECT_EQ(offers.recommend().offerKind, 0);
  offer(kPointFirstPay);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addFirstPayLayer({}, 1700, false)"});
  // An offer shown at once does not hold the play again, unlike the waiting one above.
  EXPECT_FALSE(offers.isNoticeUp());
  EXPECT_EQ(offers.recommend().offerKind, kPointFirstPay);
  EXPECT_EQ(offers.recommend().value194, kAux);
  offer(kPointDiamondPack);
  EXPECT_EQ(dialogs.calls.size(), 2u);
  // Neither offer was kept for the panel, so the game over finds nothing to open.
  EXPECT_FALSE(offers.onGameOverShown());
}

TEST_F(TableOffersPartTest, ABeanSaleOrASubsidyHoldsThePlayAgainUntilTheTableResets) {
  QzDataX sale;
  offers.onCoinSale(sale);
  EXPECT_TRUE(offers.isNoticeUp());
  offers.clearNotice();
  EXPECT_FALSE(offers.isNoticeUp());
  QzDataX refused;
  // A result of -1 leaves the notice down, while 0 raises it and takes the record's 3000 as the
  // user's beans. The notice is cleared first so that each step is judged by itself.
  refused.PutInt(record_keys::kResult, -1);
  offers.onBankruptHelp(refused);
  EXPECT_FALSE(offers.isNoticeUp());
  QzDataX granted;
  granted.PutInt(record_keys::kResult, 0);
  granted.PutInt64(record_keys::kBeans, 3000);
  offers.onBankruptHelp(granted);
  EXPECT_TRUE(offers.isNoticeUp());
  EXPECT_EQ(UserData::getInstance()->beans, 3000);
}

}  // namespace
