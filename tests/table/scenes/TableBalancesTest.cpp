// The player's balances on their own: what the server's answers change of
// the profile and the props, drawn into bare labels.
#include <gtest/gtest.h>

#include <string>

#include "app/state/PropIds.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "engine/Scene.h"
#include "engine/ui/TextAtlas.h"
#include "net/proto/QzDataX.h"
#include "net/proto/RecordKeys.h"
#include "table/scenes/TableBalances.h"
#include "tests/support/EngineTest.h"
#include "tools/fakeserver/TableTalk.h"

namespace {

// Runs the balances without a table: the tests hand server records straight to them, then compare
// the user profile, the stored props and the two labels bound in set-up.
class TableBalancesTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Scene* scene = runEmptyScene();
    beans = eng::ui::TextAtlas::create();
    tickets = eng::ui::TextAtlas::create();
    // Both labels join the running scene before their plain pointers are handed to the balances.
    scene->addChild(beans);
    scene->addChild(tickets);
    TableBalances::Views views;
    views.beans = beans;
    views.tickets = tickets;
    balances.bind(views);
    UserData* user = UserData::getInstance();
    user->beans = 500;
    user->winCount = 4;
    user->loseCount = 2;
  }
  eng::ui::TextAtlas* beans = nullptr;
  eng::ui::TextAtlas* tickets = nullptr;
  TableBalances balances;
};

TEST_F(TableBalancesTest, AGameInfoNoticeChangesWhatItCarries) {
  struct Case {
    const char* name;
    int64_t beans;  // negative: left out
    int wins;
    int losses;
    int64_t beansAfter;
    int winsAfter;
    int lossesAfter;
  };
  // A negative argument leaves that field out of the notice, and the profile keeps its value: with
  // only 100 beans sent, wins and losses stay at 4 and 2.
  const Case cases[] = {
      {"all", 800, 5, 3, 800, 5, 3},
      {"beans only", 100, -1, -1, 100, 4, 2},
      {"nothing", -1, -1, -1, 500, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData* user = UserData::getInstance();
    // Each case starts from the same profile, otherwise "nothing" would see the beans left by the
    // case before it.
    user->beans = 500;
    user->winCount = 4;
    user->loseCount = 2;
    balances.onGameInfo(*fake::TableTalk::gameInfo(c.beans, c.wins, c.losses));
    EXPECT_EQ(user->beans, c.beansAfter);
    EXPECT_EQ(user->winCount, c.winsAfter);
    EXPECT_EQ(user->loseCount, c.lossesAfter);
    // The label goes through the same formatting helpers as the expected text, so this checks
    // which amount is drawn and not the digits' format.
    EXPECT_EQ(beans->getString(), getNoPointNumberForAtHall(shownBeans(c.beansAfter), ":;"));
  }
}

TEST_F(TableBalancesTest, APropListSetsTheTicketsAndARefusedOneChangesNothing) {
  UserData* user = UserData::getInstance();
  user->tickets = 7;
  QzDataX refused;
  // A non-zero result marks a refusal. The record without any result is ignored as well, so the
  // tickets stay at 7 after both.
  refused.PutInt(record_keys::kResult, 1);
  balances.onPropList(refused);
  QzDataX empty;
  balances.onPropList(empty);
  EXPECT_EQ(user->tickets, 7);
  QzDataX list;
  list.PutInt(record_keys::kResult, 0);
  QzDataX ticket;
  ticket.PutInt(record_keys::kPropId, kPropTicket);
  ticket.PutInt(record_keys::kCount, 42);
  // The array points at a local record, which must outlive the call below.
  IDataX* items[] = {&ticket};
  list.PutDataXArray(record_keys::kPropList, items, 1, false);
  balances.onPropList(list);
  EXPECT_EQ(user->tickets, 42);
  // The count must reach both the profile and the prop store.
  EXPECT_EQ(UserPropData::getInstance()->getValue(kPropTicket), 42);
  // The label is compared only after this explicit redraw.
  balances.updateTicketNum();
  EXPECT_EQ(tickets->getString(), getNoPointNumberForAtHall(42, ":;"));
}

}  // namespace
