// The exchange store against the fake server: its list, the beans and props
// pages, exchanges for tickets and for beans, refusals, advertisement items,
// the dress-up pages with their detail panel, red note and currency bar; and
// its two notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/java/JNIHelper.h"
#include "app/state/LocalStore.h"
#include "app/state/SkeletonHelper.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "engine/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "exchange/ExchangeDialogs.h"
#include "exchange/ExchangeFailNode.h"
#include "exchange/ExchangeGrids.h"
#include "exchange/ExchangeLayer.h"
#include "exchange/ExchangeThemePreviewLayer.h"
#include "exchange/ExchangeThemePreviewList.h"
#include "exchange/ExchangeTipLayer.h"
#include "hall/HallScene.h"
#include "platform/JavaStandIn.h"
#include "tests/hall/HallFixture.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/ExchangeResponder.h"
#include "net/SocketSend.h"
#include "net/proto/QzDataX.h"
#include "tools/fakeserver/GameServer.h"

namespace {

// Each table slot wraps its cell layout in a node of this name, so paths run from slot to kCell to
// the widget, as in "slot_0/exchangePropCellNode/buyBtn".
constexpr const char* kCell = "exchangePropCellNode";

// Keeps list order and repeated ids, so the expectations below also fix the order in which a page
// shows its offers.
std::vector<int> ids(const std::vector<ExchangeItemData>& items) {
  std::vector<int> out;
  for (const ExchangeItemData& item : items) out.push_back(item.exchangeId);
  return out;
}

class ExchangeStoreTest : public hall_test::HallFixture {
 protected:
  // The responder is installed before a test can open the store, because opening it sends the list
  // request "c86" that the responder has to answer.
  void SetUp() override {
    HallFixture::SetUp();
    exchange.install(server);
    realDialogs = installExchangeDialogs;
  }

  // The hall, then its exchange button, until the list has arrived.
  void openStore() {
    reachHall();
    // These values are set between reaching the hall and opening the store. 11425 allows both
    // advertisement items, which then head the props page; 1000 tickets cover the offers until a
    // test lowers them.
    UserData::getInstance()->tickets = 1000;
    UserData::getInstance()->adAllowances2 = 11425;
    // These three dialogs only leave a call string in dialogs.calls. Nothing opens over the store,
    // so the next tap still reaches it.
    dialogs.record(DialogLoader::addAdNode);
    dialogs.record(DialogLoader::addShopLayer);
    dialogs.record(DialogLoader::addExchangeThemePreviewLayer);
    ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "bottomLeftNode/exchangeBtn"));
    // Finding the layer is not enough: the beans tab becomes current when the list arrives, and
    // the pages are empty before that. ASSERT leaves only this helper, not the test that called
    // it.
    ASSERT_TRUE(runUntil([this] { return store() != nullptr && store()->currentTab() == kExchangeTabBeans; }));
    run(0.5f);
  }
  // Searches the running scene on each call and gives null while no store is open. The helpers
  // below dereference the result, so they need an open store.
  ExchangeLayer* store() const { return drv::findByClass<ExchangeLayer>(eng::Director::getInstance()->getRunningScene()); }
  eng::Node* layout() const { return store()->getRootNode()->getChildren().front(); }
  eng::TableView* grid() const { return store()->exchangeList()->getTableView(); }
  eng::TableView* dressUps() const { return store()->propList()->getTableView(); }
  // Gives null when the table has no cell for the row or the row has no such slot. Tests use the
  // null to show that a page ends where it should.
  eng::Node* cell(eng::TableView* table, int row, int slot) const {
    eng::TableViewCell* r = table->cellAtIndex(row);
    return r != nullptr ? r->getChildByName("slot_" + std::to_string(slot)) : nullptr;
  }
  eng::ui::TextAtlas* atlas(eng::Node* root, const std::string& path) const {
    return eng::ui::findChildAs<eng::ui::TextAtlas>(root, path);
  }
  bool tapStore(const std::string& path) { return drv::tapPath(layout(), path); }
  // Works on the beans and props grid only. Cells of the dress-up pages sit in other tables and
  // are tapped through drv::tapInTableCell directly.
  bool tapCell(int row, int slot, const char* button) {
    return drv::tapInTableCell(grid(), row, "slot_" + std::to_string(slot) + "/" + kCell + "/" + button);
  }
  // Returns -1 when no exchange was sent. Record keys are unsigned shorts, so -2001 is looked up
  // as 65536 - 2001 = 63535; the cast has to match the one used when the record is written.
  int lastExchangeId() const {
    const fake::Request* request = server.last("c87");
    int32_t id = -1;
    if (request != nullptr) request->record->GetInt(static_cast<unsigned short>(-2001), id);
    return id;
  }
  std::vector<int> adKinds() const {
    std::vector<int> kinds;
    for (const plat::JavaCall& call : plat::JavaStandIn::getInstance().callsTo("showNativeStatic")) {
      kinds.push_back(call.args.at(0).asInt());
    }
    return kinds;
  }
  // Finds a layer by its type in the running scene. Null means that none is open, which is how the
  // tests check that a dialog has closed.
  template <typename T>
  T* front() const {
    return drv::findByClass<T>(eng::Director::getInstance()->getRunningScene());
  }

  // Tests change its offers and exchangeResult while running; the next list request or exchange is
  // answered from the new values.
  fake::ExchangeResponder exchange;
};

TEST_F(ExchangeStoreTest, ListFillsThePagesBehindTheAdvertisementItems) {
  openStore();
  EXPECT_EQ(server.count("c86"), 1u);
  ExchangeList* list = store()->exchangeList();
  // The single list from the server is split by kind. The beans page takes 11 and 12, the props
  // page 21 and 22 behind the advertisement items 1002 and 1003, and the themes go to a global
  // list shared with the preview.
  EXPECT_EQ(ids(list->beanItems), std::vector<int>({11, 12}));
  EXPECT_EQ(ids(list->propItems), std::vector<int>({1002, 1003, 21, 22}));
  EXPECT_EQ(ids(g_exchangePropListDataForSkin), std::vector<int>({41}));
  EXPECT_EQ(ids(store()->getPropTypeList(3)), std::vector<int>({31, 32, 33}));
  EXPECT_TRUE(list->isVisible());

  // {12, 0, 50000, 1014, 500}: beans without a unit, the ticket icon and its cost.
  eng::Node* beans = cell(grid(), 0, 1);
  ASSERT_NE(beans, nullptr);
  EXPECT_FLOAT_EQ(beans->getPositionX(), 405.f);
  eng::ui::TextAtlas* amount = atlas(beans, std::string(kCell) + "/AtlasLabel_1");
  // The amount text starts with a slash. Beans have nothing after the number, while the ten days
  // of the card counter below end in ":;" and use another digit picture.
  EXPECT_EQ(amount->getString(), "/50000");
  EXPECT_EQ(amount->getCharMap(), "hallScene/bagNode/number_zhang.png");
  auto* icon = eng::ui::findChildAs<eng::ui::ImageView>(beans, std::string(kCell) + "/buyBtn/icon");
  EXPECT_EQ(icon->getContentSize(), eng::Size(38, 45));
  EXPECT_EQ(atlas(beans, std::string(kCell) + "/buyBtn/AtlasLabel_number")->getString(), "500");
  EXPECT_FALSE(eng::ui::findChild(beans, std::string(kCell) + "/adBtn")->isVisible());
  // Two bean offers fill slots 0 and 1, so slot 2 must not exist.
  EXPECT_EQ(cell(grid(), 0, 2), nullptr);

  ASSERT_TRUE(tapStore("bg_1/propBtn"));
  EXPECT_EQ(store()->currentTab(), kExchangeTabProps);
  eng::Node* counter = cell(grid(), 0, 0);
  ASSERT_NE(counter, nullptr);
  eng::ui::TextAtlas* days = atlas(counter, std::string(kCell) + "/AtlasLabel_1");
  EXPECT_EQ(days->getString(), "/10:;");
  EXPECT_EQ(days->getCharMap(), "hallScene/bagNode/number_tian.png");
  EXPECT_TRUE(eng::ui::findChild(counter, std::string(kCell) + "/adBtn")->isVisible());
  // Slot 3 holds offer 22, the last of the four props. It takes a third digit picture, different
  // from those for beans and for days.
  ASSERT_NE(cell(grid(), 0, 3), nullptr);
  EXPECT_EQ(atlas(cell(grid(), 0, 3), std::string(kCell) + "/AtlasLabel_1")->getCharMap(),
            "hallScene/bagNode/number_ge.png");
}

TEST_F(ExchangeStoreTest, ExchangeForTicketsIsSentOnlyWithEnoughTickets) {
  openStore();
  // Offer 11 costs 50 tickets, so this is the exact limit: 50 is sent, and 49 further down is
  // stopped before any request.
  UserData::getInstance()->tickets = 50;
  ASSERT_TRUE(tapCell(0, 0, "buyBtn"));
  ASSERT_TRUE(runUntil([this] { return server.count("c87") == 1; }));
  EXPECT_EQ(lastExchangeId(), 11);
  // Gives the answer time to arrive. An accepted exchange shows no toast, so an empty text here
  // also proves that it was not refused.
  run(0.5f);
  EXPECT_EQ(toastText(), "");

  UserData::getInstance()->tickets = 49;
  ASSERT_TRUE(tapCell(0, 0, "buyBtn"));
  run(0.5f);
  EXPECT_EQ(server.count("c87"), 1u);
  ExchangeFailNode* notice = front<ExchangeFailNode>();
  ASSERT_NE(notice, nullptr);
  eng::Node* noticeLayout = notice->getRootNode()->getChildren().front();
  // Both notices share one layout: content_1 is the part for missing tickets and content_2 the
  // part for missing beans.
  EXPECT_TRUE(eng::ui::findChild(noticeLayout, "content_1")->isVisible());
  EXPECT_FALSE(eng::ui::findChild(noticeLayout, "content_2")->isVisible());
}

TEST_F(ExchangeStoreTest, ExchangeForBeansRedrawsTheBarFromTheServersNotice) {
  openStore();
  ASSERT_TRUE(tapStore("bg_1/propBtn"));
  ASSERT_TRUE(tapCell(0, 3, "buyBtn"));
  ASSERT_TRUE(runUntil([this] { return server.count("c87") == 1; }));
  EXPECT_EQ(lastExchangeId(), 22);
  // Offer 22 costs 2000 beans, taking the total from 20000 to 18000. The wait is on the stored
  // total, and the short run after it lets the bar redraw before its text is read.
  ASSERT_TRUE(runUntil([this] { return UserData::getInstance()->beans == 18000; }));
  run(0.1f);
  EXPECT_EQ(atlas(layout(), "topRightNode/coinBg/coinTextAtlas")->getString(), "18000");

  // One bean below the cost of 2000. The request count stays at 1, so the check happens on the
  // client before sending.
  UserData::getInstance()->beans = 1999;
  ASSERT_TRUE(tapCell(0, 3, "buyBtn"));
  run(0.5f);
  EXPECT_EQ(server.count("c87"), 1u);
  ExchangeFailNode* notice = front<ExchangeFailNode>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(eng::ui::findChild(notice->getRootNode()->getChildren().front(), "content_2")->isVisible());
}

// The bar shows amounts as every other currency bar does: a total below zero
// from the server shows 0, and the value is logged.
TEST_F(ExchangeStoreTest, ANegativeBeanTotalFromTheServerShowsZeroInTheBar) {
  openStore();
  QzDataX below;
  // -373 is the record key of the bean total, cast to 65163 as an unsigned short. The record lives
  // on the stack and is only lent to push.
  below.PutInt64(static_cast<unsigned short>(-373), -5);
  server.push(*server.latest(), "GameInfoNotify", &below);
  // The stored total keeps the -5; only the text in the bar is raised to 0. Code that reads beans
  // therefore still sees the negative number.
  ASSERT_TRUE(runUntil([] { return UserData::getInstance()->beans == -5; }));
  run(0.1f);
  EXPECT_EQ(atlas(layout(), "topRightNode/coinBg/coinTextAtlas")->getString(), "0");
  EXPECT_TRUE(logs->contains("bean total -5 below zero, shown as 0"));
  // The ticket field is checked too, to show that the notice about beans leaves it alone.
  EXPECT_EQ(atlas(layout(), "topRightNode/ticketBg/ticketTextAtlas")->getString(), "1000");
}

TEST_F(ExchangeStoreTest, RefusedExchangesShowTheirToasts) {
  const struct {
    int result;
    const char* toast;
  } cases[] = {
      {1, "抱歉，不满足兑换条件！"},
      {3, "抱歉，兑换物数量不足！"},
      {4, "您已兑换过了，明日再来吧！参与游戏获取更多兑换券"},
      {2, "兑换失败，请重试！"},
  };
  openStore();
  size_t sent = 0;
  for (const auto& c : cases) {
    exchange.exchangeResult = c.result;
    ASSERT_TRUE(tapCell(0, 0, "buyBtn"));
    // Counted by hand because each refused exchange must still reach the server once. A local
    // check that stopped it would leave the count behind.
    ++sent;
    // The four texts all differ, so the wait cannot end on the toast of the case before it.
    ASSERT_TRUE(runUntil([&] { return toastText() == c.toast; })) << c.result;
    EXPECT_EQ(server.count("c87"), sent);
  }
  // An answer without a result fails too; another command's record is ignored.
  showToast("", 0.f);
  // The last case left the same failure text that is expected below, hence the blanked toast. A
  // missing record and an empty one are both pushed as answers.
  server.push(*server.latest(), "s87", nullptr);
  // The test keeps ownership of this record and frees it right after push returns.
  auto* empty = new QzDataX();
  server.push(*server.latest(), "s87", empty);
  delete empty;
  ASSERT_TRUE(runUntil([] { return toastText() == "兑换失败，请重试！"; }));
}

TEST_F(ExchangeStoreTest, AdvertisementItemsAskForTheirAdvertisementWhileAllowed) {
  openStore();
  ASSERT_TRUE(tapStore("bg_1/propBtn"));
  // Slots 0 and 1 are the advertisement items, since they come before the offers of the server.
  // Their touches ask for kinds 8 and 9 and send no exchange request.
  ASSERT_TRUE(tapCell(0, 0, "adBtn"));
  ASSERT_TRUE(tapCell(0, 1, "adBtn"));
  EXPECT_EQ(adKinds(), std::vector<int>({8, 9}));
  // The Java part reports the card counter's ad watched: the hall takes the
  // view, claims the prop and posts the goods' change.
  int changes = 0;
  int observer = 0;
  // The address of the local int serves as the observer's identity, and the lambda writes to a
  // local counter. Both end with the test, so the observer has to be removed before then.
  eng::NotificationCenter::getInstance().addObserver(&observer, [&](void*) { ++changes; }, "kEventFreshAdGoods");
  JNIHelper::onAdCallBack(kAdCardCounter);
  ASSERT_TRUE(runUntil([this] { return server.count("c100") == 1; }));
  int32_t kind = -1;
  server.last("c100")->record->GetInt(static_cast<unsigned short>(-599), kind);
  EXPECT_EQ(kind, kAdCardCounter);
  // Watching takes one from the ten-thousands digit, 11425 - 10000 = 1425. The other digits,
  // including the one for the bottom cards, stay as they were.
  EXPECT_EQ(UserData::getInstance()->adAllowances2, 1425);
  run(0.1f);
  EXPECT_EQ(changes, 1);
  eng::NotificationCenter::getInstance().removeObserver(&observer, "kEventFreshAdGoods");
  // The item stays listed; a touch on it does nothing now.
  ASSERT_TRUE(tapCell(0, 0, "adBtn"));
  // The count stays at the two requests made earlier: the item is still drawn, but its digit is
  // used up and the touch is stopped.
  EXPECT_EQ(adKinds().size(), 2u);
  EXPECT_EQ(server.count("c87"), 0u);
}

TEST_F(ExchangeStoreTest, DressUpPagesGroupTheirOptionsInTheDetailPanel) {
  openStore();
  ASSERT_TRUE(tapStore("bg_1/skinBtn"));
  EXPECT_EQ(store()->currentTab(), kExchangeTabTheme);
  EXPECT_TRUE(store()->themeList()->isVisible());
  // The side panel belongs to the other dress-up pages. Themes show their options in the preview,
  // so their page hides it.
  EXPECT_FALSE(eng::ui::findChild(layout(), "leftBg")->isVisible());
  EXPECT_EQ(store()->themeList()->groupSizes, std::vector<int>({1}));

  ASSERT_TRUE(tapStore("themeNode/Button_2"));
  EXPECT_EQ(store()->currentTab(), kExchangeTabPoke);
  // Offers 31 and 32 are the same prop and form one group with two options; 33 is a group of its
  // own. The page shows one cell for each group.
  EXPECT_EQ(store()->propList()->groupSizes, std::vector<int>({2, 1}));
  EXPECT_EQ(ids(g_exchangePropListData), std::vector<int>({31, 32}));
  // A group with several options opens on its second one, index 1. That is why the price below is
  // the 900 of offer 32 and the first exchange sends 32.
  EXPECT_EQ(store()->selectedIndex(), 1);
  eng::Node* panel = eng::ui::findChild(layout(), "leftBg");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FLOAT_EQ(panel->getPositionY(), 305.f);
  eng::Node* first = eng::ui::findChild(panel, "selectBtn_1");
  eng::Node* second = eng::ui::findChild(panel, "selectBtn_2");
  // Two options stand at 88 and 172. A single option stands at 130, the middle between them, as
  // the second group shows further down.
  EXPECT_FLOAT_EQ(first->getPositionX(), 88.f);
  EXPECT_FLOAT_EQ(second->getPositionX(), 172.f);
  EXPECT_FALSE(eng::ui::findChild(panel, "selectBtn_3")->isVisible());
  EXPECT_EQ(atlas(first, "AtlasLabel_1")->getString(), "30:;");
  EXPECT_EQ(atlas(first, "AtlasLabel_1")->getCharMap(), "hallScene/storeNode/number_tian_1.png");
  // A permanent option hides its day count and shows the yongjiu mark in its place.
  EXPECT_FALSE(atlas(second, "AtlasLabel_1")->isVisible());
  EXPECT_TRUE(eng::ui::findChild(second, "yongjiu")->isVisible());
  EXPECT_EQ(atlas(panel, "buyBtn/AtlasLabel_1")->getString(), "900");
  EXPECT_TRUE(eng::ui::findChild(cell(dressUps(), 0, 0), "storeCellPropNode/select")->isVisible());

  // A card skin held for a time can be exchanged again.
  UserPropData::getInstance()->props[5201] = {5201, 100};
  ASSERT_TRUE(tapStore("leftBg/buyBtn"));
  ASSERT_TRUE(runUntil([this] { return server.count("c87") == 1; }));
  EXPECT_EQ(lastExchangeId(), 32);

  // Choosing another option changes the index and the price in the panel, from 900 to 100; the
  // group in g_exchangePropListData stays the same.
  ASSERT_TRUE(tapStore("leftBg/selectBtn_1"));
  EXPECT_EQ(store()->selectedIndex(), 0);
  EXPECT_EQ(atlas(panel, "buyBtn/AtlasLabel_1")->getString(), "100");

  // The second group: one option, selected at index 0, its button at 130.
  ASSERT_TRUE(drv::tapInTableCell(dressUps(), 0, "slot_1/storeCellPropNode/bg"));
  EXPECT_EQ(ids(g_exchangePropListData), std::vector<int>({33}));
  EXPECT_EQ(store()->selectedIndex(), 0);
  EXPECT_FLOAT_EQ(first->getPositionX(), 130.f);
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(atlas(panel, "buyBtn/AtlasLabel_1")->getString(), "80");
  // The mark must leave the old cell as well as appear on the new one, so both cells are looked up
  // again and checked.
  EXPECT_FALSE(eng::ui::findChild(cell(dressUps(), 0, 0), "storeCellPropNode/select")->isVisible());
  EXPECT_TRUE(eng::ui::findChild(cell(dressUps(), 0, 1), "storeCellPropNode/select")->isVisible());

  // Head frames show every option as permanent; an empty kind keeps the panel.
  ASSERT_TRUE(tapStore("themeNode/Button_3"));
  EXPECT_EQ(store()->propList()->groupSizes, std::vector<int>());
  EXPECT_EQ(ids(g_exchangePropListData), std::vector<int>());
  // The panel is still on screen but the selection is empty, so its buy button has no offer to
  // send. The count stays at the one exchange made before.
  ASSERT_TRUE(tapStore("leftBg/buyBtn"));
  run(0.2f);
  EXPECT_EQ(server.count("c87"), 1u);

  // A theme cell opens the preview on its group.
  ASSERT_TRUE(tapStore("themeNode/Button_1"));
  ASSERT_TRUE(drv::tapInTableCell(store()->themeList()->getTableView(), 0, "slot_0/storeCellSkinNode/icon"));
  // The touched cell hands its group over through this global, which the preview reads when it
  // opens. Here the opening is only recorded.
  EXPECT_EQ(ids(g_exchangePropListData), std::vector<int>({41}));
  EXPECT_EQ(dialogs.calls.back(), "addExchangeThemePreviewLayer()");
}

TEST_F(ExchangeStoreTest, SecondListRebuildsThePagesAndReturnsToTheBeans) {
  openStore();
  ASSERT_TRUE(tapStore("bg_1/propBtn"));
  // The props page is left open on purpose. The tab can only go back to beans when the new list
  // arrives, so the wait below cannot end too early.
  exchange.offers = {{7, 1016, 5, 1014, 1}, {8, 0, 100, 1014, 1}};
  // With no allowance left the two advertisement items drop out, and the props page can end up
  // truly empty.
  UserData::getInstance()->adAllowances2 = 0;
  SocketSend::instance().requestExchangeList();
  ASSERT_TRUE(runUntil([this] { return store()->currentTab() == kExchangeTabBeans; }));
  // The master list keeps each offer in the server's order. Offer 7 stays in it but reaches
  // neither the beans page nor the props page.
  EXPECT_EQ(ids(store()->masterList()), std::vector<int>({7, 8}));
  EXPECT_EQ(ids(store()->exchangeList()->shownItems), std::vector<int>({8}));
  EXPECT_TRUE(store()->exchangeList()->propItems.empty());
  // The theme list is a global and outlives a single list, so theme 41 of the first answer must be
  // cleared and not carried over.
  EXPECT_TRUE(g_exchangePropListDataForSkin.empty());
}

TEST_F(ExchangeStoreTest, RedNoteOfTheStoreClearsOnItsTab) {
  reachHall();
  // Taken by reference, so the clicked value read later is the live one that the store changes.
  RedNote& note = UserData::getInstance()->redNotes[1];
  note = {1, 2, 0};
  // The saved flag is reset too; the 1 read at the end can then only come from the tap on the tab.
  setDataToLocal("rednote_clicked_1", 0);
  int refreshes = 0;
  int observer = 0;
  eng::NotificationCenter::getInstance().addObserver(&observer, [&](void*) { ++refreshes; }, "refreshRedNotes");
  // openStore is not used because it reaches the hall by itself, and the note has to be set after
  // the hall is there and before the store opens.
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "bottomLeftNode/exchangeBtn"));
  ASSERT_TRUE(runUntil([this] { return store() != nullptr && store()->currentTab() == kExchangeTabBeans; }));
  run(0.5f);
  EXPECT_FALSE(eng::ui::findChild(layout(), "bg_1/coinBtn/redpoint")->isVisible());
  EXPECT_TRUE(eng::ui::findChild(layout(), "bg_1/propBtn/redpoint")->isVisible());
  // Opening the store is not enough to clear the note. Only a touch on the tab that carries the
  // red point marks it as clicked.
  EXPECT_EQ(note.clicked, 0);
  ASSERT_TRUE(tapStore("bg_1/propBtn"));
  EXPECT_EQ(note.clicked, 1);
  EXPECT_EQ(getDataFromLocal("rednote_clicked_1", 0), 1);
  // The exact number of refreshes is not fixed, only that the tap posts at least one for other
  // listeners.
  EXPECT_GE(refreshes, 1);
  EXPECT_FALSE(eng::ui::findChild(layout(), "bg_1/propBtn/redpoint")->isVisible());
  eng::NotificationCenter::getInstance().removeObserver(&observer, "refreshRedNotes");
}

TEST_F(ExchangeStoreTest, CurrencyBarButtons) {
  openStore();
  const struct {
    int allowances;
    const char* call;
  } cases[] = {{1112, "addAdNode(5, true)"}, {12, "addAdNode(51, true)"}};
  // The same button picks its advertisement from the digits of adAllowances: 1112 gives kind 5,
  // and 12, without the thousands and hundreds, gives kind 51. With 2 neither is left and it sends
  // "m76".
  for (const auto& c : cases) {
    UserData::getInstance()->adAllowances = c.allowances;
    ASSERT_TRUE(tapStore("topRightNode/coinBg/addBtn"));
    EXPECT_EQ(dialogs.calls.back(), c.call);
  }
  UserData::getInstance()->adAllowances = 2;
  ASSERT_TRUE(tapStore("topRightNode/coinBg/addBtn"));
  ASSERT_TRUE(runUntil([this] { return server.count("m76") >= 1; }));
  ASSERT_TRUE(tapStore("topRightNode/zuanshiBg/addBtn"));
  EXPECT_EQ(dialogs.calls.back(), "addShopLayer(1)");
  ASSERT_TRUE(tapStore("topRightNode/ticketBg/addBtn"));
  EXPECT_NE(front<ExchangeTipLayer>(), nullptr);
}

TEST_F(ExchangeStoreTest, NoticesStartAQuickMatchOnlyFromTheHall) {
  // No room is found, so the hall stays on screen.
  responder.quickStartResult = 1;
  reachHall();
  // Requests sent on the way to the hall may already count, so the expectations are relative to
  // this number.
  const size_t before = server.count("c72");
  DialogLoader::addExchangeFailNode(1014);
  run(0.5f);
  ASSERT_NE(front<ExchangeFailNode>(), nullptr);
  ASSERT_TRUE(drv::tapPath(front<ExchangeFailNode>()->getRootNode()->getChildren().front(), "startBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c72") == before + 1; }));
  // The start button closes the notice itself; the hall stays underneath because the match was
  // refused.
  EXPECT_EQ(front<ExchangeFailNode>(), nullptr);

  // At a table nobody answers "s72": the notice only closes.
  g_isAtHall = 2;
  DialogLoader::addExchangeFailNode(0);
  run(0.5f);
  ASSERT_TRUE(drv::tapPath(front<ExchangeFailNode>()->getRootNode()->getChildren().front(), "startBtn"));
  run(0.5f);
  EXPECT_EQ(front<ExchangeFailNode>(), nullptr);
  // Half a second has passed without another "c72", so at a table the button only removes the
  // notice.
  EXPECT_EQ(server.count("c72"), before + 1);
  g_isAtHall = 1;

  // The tip's close button only closes it; its get button starts a match.
  DialogLoader::addExchangeTipLayer();
  run(0.5f);
  ASSERT_TRUE(drv::tapPath(front<ExchangeTipLayer>()->getRootNode()->getChildren().front(), "closeBtn"));
  // Checked without running a frame, so the close button has to remove the layer at once.
  EXPECT_EQ(front<ExchangeTipLayer>(), nullptr);
  DialogLoader::addExchangeTipLayer();
  run(0.5f);
  ASSERT_TRUE(drv::tapPath(front<ExchangeTipLayer>()->getRootNode()->getChildren().front(), "getBtn"));
  EXPECT_EQ(front<ExchangeTipLayer>(), nullptr);
  // Two more than at the start: one from the notice in the hall and one from this get button. The
  // close button and the table notice added none.
  ASSERT_TRUE(runUntil([&] { return server.count("c72") == before + 2; }));
}

// The skin preview over the store, opened from the skin page's theme cells.
class ExchangeThemePreviewTest : public ExchangeStoreTest {
 protected:
  // The offers are replaced after the base set-up and before any test opens the store, so the
  // first list already carries them.
  void SetUp() override {
    ExchangeStoreTest::SetUp();
    // Five theme groups: 5001 in three options (tickets, tickets, beans),
    // the default theme, the VIP theme, 5002 for beans, 5001 again apart.
    exchange.offers = {{11, 0, 5000, 1014, 50},     {41, 5001, 7, 1014, 10}, {42, 5001, 30, 1014, 50},
                       {43, 5001, 10000, 0, 9000},  {44, 5000, 9999, 1014, 5}, {45, 5005, 10000, 1014, 100},
                       {46, 5002, 10, 0, 200},      {47, 5001, 15, 1014, 20}};
  }
  // The store on its theme page, then the theme cell of a group.
  ExchangeThemePreviewLayer* openPreview(int group) {
    openStore();
    // An ASSERT inside openStore returns only from openStore. Without this check the code below
    // would go on and dereference a store that is not there.
    if (HasFatalFailure()) return nullptr;
    // Has to come after openStore, which installs a recorder for the same dialog. This puts a real
    // opener in its place so the preview can be tested.
    DialogLoader::addExchangeThemePreviewLayer.install([] {
      DialogLoader::add<ExchangeThemePreviewLayer>(kDialogZNormal, [](ExchangeThemePreviewLayer* d) { d->initViews(); });
    });
    EXPECT_TRUE(tapStore("bg_1/skinBtn"));
    // Theme cells stand three to a row. Group 4 is row 4 / 3 = 1 and slot 4 % 3 = 1; group 2 is
    // row 0, slot 2.
    EXPECT_TRUE(drv::tapInTableCell(store()->themeList()->getTableView(), group / 3,
                                    "slot_" + std::to_string(group % 3) + "/storeCellSkinNode/icon"));
    run(0.5f);
    return preview();
  }
  ExchangeThemePreviewLayer* preview() const { return front<ExchangeThemePreviewLayer>(); }
  eng::Node* node(const std::string& path) const { return eng::ui::findChild(preview()->getLayoutRoot(), path); }
  // Looks at the node's own flag, and a path that finds nothing counts as not shown.
  bool shown(const std::string& path) const {
    eng::Node* n = node(path);
    return n != nullptr && n->isVisible();
  }
  // The short run after the touch lets the preview redraw, so texts and marks can be read straight
  // after the call.
  bool tap(const std::string& path) {
    const bool done = drv::tapPath(preview()->getLayoutRoot(), path);
    run(0.1f);
    return done;
  }
  std::string text(const std::string& path) const { return atlas(preview()->getLayoutRoot(), path)->getString(); }
  // Options are counted from 0 in the code and from 1 in the layout, so slot 0 is "selectBtn_1".
  // The picture of the button tells whether it is the selected one.
  std::string face(int slot) const {
    return dynamic_cast<eng::ui::Button*>(node("priceBg/selectBtn_" + std::to_string(slot + 1)))->getNormalPicture();
  }
  // The groups whose built thumbnails show their mark.
  std::vector<int> markedGroups() const {
    // Collects every marked group, not just the first, so a mark left behind on an old thumbnail
    // makes the comparison fail.
    std::vector<int> marked;
    for (int g = 0; g < preview()->getStrip()->getItemCount(); ++g) {
      for (eng::Node* cell : preview()->getStrip()->itemCellsOfRow(g)) {
        if (dynamic_cast<ThemeThumbnail*>(cell)->isSelectShown()) marked.push_back(g);
      }
    }
    return marked;
  }
  eng::ui::ImageView* bg() const { return eng::ui::findChildAs<eng::ui::ImageView>(preview()->getLayoutRoot(), "bg"); }
};

TEST_F(ExchangeThemePreviewTest, OpensOnTheTouchedGroupOverTheStore) {
  ExchangeThemePreviewLayer* p = openPreview(0);
  ASSERT_NE(p, nullptr);
  EXPECT_NE(store(), nullptr);
  // Offer 11 is beans and is left out. The remaining seven make five groups: 41 to 43 are
  // neighbours with prop 5001, while 47 has the same prop but stands apart.
  EXPECT_EQ(ids(p->allItems), std::vector<int>({41, 42, 43, 44, 45, 46, 47}));
  EXPECT_EQ(p->getStrip()->groupSizes, std::vector<int>({3, 1, 1, 1, 1}));
  EXPECT_EQ(p->getGroupIndex(), 0);
  EXPECT_EQ(p->getOptionIndex(), 1);
  const float three[] = {130.f, 212.f, 296.f};
  for (int i = 0; i < 3; ++i) {
    const std::string b = "priceBg/selectBtn_" + std::to_string(i + 1);
    EXPECT_FLOAT_EQ(node(b)->getPositionX(), three[i]);
    // Index 1 is selected on opening, so only the second button has the selected picture. The
    // digit pictures checked below change with the selection as well.
    EXPECT_EQ(face(i), i == 1 ? "hallScene/storeNode/selectBtn.png" : "hallScene/storeNode/selectBtn_1.png");
    EXPECT_EQ(shown(b + "/yongjiu"), i == 2);  // 10000 days: permanent
  }
  EXPECT_EQ(text("priceBg/selectBtn_1/AtlasLabel_1"), "7:;");
  EXPECT_EQ(atlas(p->getLayoutRoot(), "priceBg/selectBtn_1/AtlasLabel_1")->getCharMap(),
            "hallScene/storeNode/number_tian_1.png");
  EXPECT_EQ(atlas(p->getLayoutRoot(), "priceBg/selectBtn_2/AtlasLabel_1")->getCharMap(),
            "hallScene/storeNode/number_tian.png");
  // The cost of the selected option; no diamond price.
  EXPECT_EQ(text("priceBg/buyBtn/AtlasLabel_2"), "50");
  EXPECT_TRUE(shown("priceBg/buyBtn/AtlasLabel_2"));
  EXPECT_FALSE(shown("priceBg/buyBtn/AtlasLabel_1"));
  EXPECT_FALSE(shown("priceBg/zuanshiBuyBtn"));
  EXPECT_FALSE(shown("Button_left"));
  EXPECT_TRUE(shown("Button_right"));
  ASSERT_NE(bg()->getChildByName(kSkeletonNodeName), nullptr);
  // The animated background is placed at the centre of the window and found by its node name;
  // still themes have no such child.
  EXPECT_EQ(bg()->getChildByName(kSkeletonNodeName)->getPosition(), eng::Vec2(g_winSize.width / 2, g_winSize.height / 2));
  EXPECT_EQ(markedGroups(), std::vector<int>({0}));

  // The same theme heading a later group: the strip opens on its first
  // group, while the options are those of the touched one.
  drv::pressBack();
  run(0.5f);
  ASSERT_EQ(preview(), nullptr);
  ASSERT_TRUE(drv::tapInTableCell(store()->themeList()->getTableView(), 1, "slot_1/storeCellSkinNode/icon"));
  run(0.5f);
  ASSERT_NE(preview(), nullptr);
  // Group 4 was touched, yet the index is 0, because the strip looks for the first group with prop
  // 5001. The options come from the touched group: just offer 47, with its cost of 20.
  EXPECT_EQ(preview()->getGroupIndex(), 0);
  EXPECT_EQ(markedGroups(), std::vector<int>({0}));
  EXPECT_EQ(preview()->getOptionIndex(), 0);
  // 212 is also the middle place of the three-option row, so a single option stands centred.
  EXPECT_FLOAT_EQ(node("priceBg/selectBtn_1")->getPositionX(), 212.f);
  EXPECT_FALSE(shown("priceBg/selectBtn_2"));
  EXPECT_EQ(text("priceBg/buyBtn/AtlasLabel_2"), "20");
}

TEST_F(ExchangeThemePreviewTest, ArrowsStepThroughTheGroupsWithoutWrappingRound) {
  ExchangeThemePreviewLayer* p = openPreview(0);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(tap("priceBg/selectBtn_3"));
  EXPECT_EQ(p->getOptionIndex(), 2);
  // Offer 43 costs beans and not tickets, but its price appears in the same label.
  EXPECT_EQ(text("priceBg/buyBtn/AtlasLabel_2"), "9000");
  EXPECT_EQ(face(2), "hallScene/storeNode/selectBtn.png");

  // The default theme: one option, the selection clamped to it; its still picture.
  ASSERT_TRUE(tap("Button_right"));
  EXPECT_EQ(p->getGroupIndex(), 1);
  EXPECT_EQ(p->getOptionIndex(), 0);
  EXPECT_EQ(ids(g_exchangePropListData), std::vector<int>({44}));
  EXPECT_FLOAT_EQ(node("priceBg/selectBtn_1")->getPositionX(), 212.f);
  // 9999 is still shown as a number of days, while the option with 10000 above has the permanent
  // mark. The limit lies between the two.
  EXPECT_EQ(text("priceBg/selectBtn_1/AtlasLabel_1"), "9999:;");
  EXPECT_FALSE(shown("priceBg/selectBtn_1/yongjiu"));
  // Moving from an animated theme to a still one has to remove the skeleton node, or it would go
  // on covering the picture.
  EXPECT_EQ(bg()->getChildByName(kSkeletonNodeName), nullptr);
  EXPECT_EQ(bg()->getPicture(), "common/propIcon/bg_5000/bg.jpg");
  EXPECT_TRUE(shown("Button_left"));
  EXPECT_EQ(markedGroups(), std::vector<int>({1}));

  // The VIP theme: its mark instead of the cost.
  ASSERT_TRUE(tap("Button_right"));
  EXPECT_TRUE(shown("priceBg/buyBtn/vip_10"));
  EXPECT_FALSE(shown("priceBg/buyBtn/vip_5"));
  EXPECT_FALSE(shown("priceBg/buyBtn/AtlasLabel_2"));
  ASSERT_NE(bg()->getChildByName(kSkeletonNodeName), nullptr);

  // Group 3 of five: the strip leads with group 2, at -1400 x 2 / 5.
  ASSERT_TRUE(tap("Button_right"));
  EXPECT_EQ(p->getGroupIndex(), 3);
  EXPECT_FLOAT_EQ(p->getStrip()->getTableView()->getContentOffset().x, -560.f);
  EXPECT_FALSE(shown("priceBg/buyBtn/vip_10"));
  EXPECT_TRUE(shown("priceBg/buyBtn/AtlasLabel_2"));
  EXPECT_EQ(text("priceBg/buyBtn/AtlasLabel_2"), "200");

  // The last group hides the right arrow; pressed anyway it does nothing.
  ASSERT_TRUE(tap("Button_right"));
  EXPECT_EQ(p->getGroupIndex(), 4);
  EXPECT_FALSE(shown("Button_right"));
  // The arrow is hidden and cannot be tapped, so the handler is called directly to prove that it
  // checks the range itself.
  p->onTouchRightBtn(nullptr, eng::ui::TouchEventType::ENDED);
  EXPECT_EQ(p->getGroupIndex(), 4);
  EXPECT_EQ(ids(g_exchangePropListData), std::vector<int>({47}));

  // Back to the first group: the clamped option stays the first.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(tap("Button_left"));
  EXPECT_EQ(p->getGroupIndex(), 0);
  EXPECT_EQ(p->getOptionIndex(), 0);
  // The selection follows the strip: back on group 0 it holds the three options of that group
  // again, not the single offer 47.
  EXPECT_EQ(ids(g_exchangePropListData), std::vector<int>({41, 42, 43}));
  EXPECT_FALSE(shown("Button_left"));
  EXPECT_FLOAT_EQ(p->getStrip()->getTableView()->getContentOffset().x, 0.f);
  p->onTouchLeftBtn(nullptr, eng::ui::TouchEventType::ENDED);
  EXPECT_EQ(p->getGroupIndex(), 0);
  EXPECT_EQ(markedGroups(), std::vector<int>({0}));
}

TEST_F(ExchangeThemePreviewTest, AThumbnailShowsItsGroupWithoutScrolling) {
  ExchangeThemePreviewLayer* p = openPreview(0);
  ASSERT_NE(p, nullptr);
  // Kept for comparison after the touch. An arrow that reaches the same group 3 moves the strip to
  // -560, while a touched thumbnail must leave it in place.
  const eng::Vec2 offset = p->getStrip()->getTableView()->getContentOffset();
  std::vector<eng::Node*> cells = p->getStrip()->itemCellsOfRow(3);
  // The strip has one thumbnail in each row, so the row number is the group number.
  ASSERT_EQ(cells.size(), 1u);
  ASSERT_TRUE(drv::tapPath(cells[0], "storeCellSkinNode/icon"));
  run(0.1f);
  EXPECT_EQ(ids(g_exchangePropListData), std::vector<int>({46}));
  EXPECT_EQ(p->getGroupIndex(), 3);
  EXPECT_EQ(p->getStrip()->getTableView()->getContentOffset(), offset);
  EXPECT_EQ(markedGroups(), std::vector<int>({3}));
  EXPECT_EQ(text("priceBg/buyBtn/AtlasLabel_2"), "200");
  EXPECT_TRUE(shown("Button_left"));
  EXPECT_TRUE(shown("Button_right"));
  // The store underneath keeps its page.
  EXPECT_EQ(store()->currentTab(), kExchangeTabTheme);
}

TEST_F(ExchangeThemePreviewTest, ExchangesTheSelectedOptionForTicketsOrBeans) {
  ExchangeThemePreviewLayer* p = openPreview(0);
  ASSERT_NE(p, nullptr);
  // Tickets exactly the cost: sent; the preview stays open.
  UserData::getInstance()->tickets = 50;
  ASSERT_TRUE(tap("priceBg/buyBtn"));
  ASSERT_TRUE(runUntil([this] { return server.count("c87") == 1; }));
  // The preview opens on option 1 of the first group, which is offer 42 with a cost of 50.
  EXPECT_EQ(lastExchangeId(), 42);
  run(0.5f);
  // Compared with the pointer from the start, so a preview that had closed and opened again would
  // not pass.
  EXPECT_EQ(preview(), p);
  EXPECT_EQ(toastText(), "");

  // One ticket short: the notice for tickets, nothing sent.
  UserData::getInstance()->tickets = 49;
  ASSERT_TRUE(tap("priceBg/buyBtn"));
  run(0.5f);
  EXPECT_EQ(server.count("c87"), 1u);
  ExchangeFailNode* notice = front<ExchangeFailNode>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(eng::ui::findChild(notice->getRootNode()->getChildren().front(), "content_1")->isVisible());
  // The back key goes to the topmost dialog. The notice closes and the preview below it has to
  // stay.
  drv::pressBack();
  run(0.5f);
  ASSERT_EQ(front<ExchangeFailNode>(), nullptr);
  ASSERT_NE(preview(), nullptr);

  // For beans: the server lowers them and the store's bar shows its notice.
  ASSERT_TRUE(tap("priceBg/selectBtn_3"));
  ASSERT_TRUE(tap("priceBg/buyBtn"));
  ASSERT_TRUE(runUntil([this] { return server.count("c87") == 2; }));
  EXPECT_EQ(lastExchangeId(), 43);
  // The total falls by the cost of offer 43, 20000 - 9000 = 11000. The bar checked next belongs to
  // the store under the preview, which keeps listening while covered.
  ASSERT_TRUE(runUntil([] { return UserData::getInstance()->beans == 11000; }));
  run(0.1f);
  EXPECT_EQ(atlas(layout(), "topRightNode/coinBg/coinTextAtlas")->getString(), "11000");
  // One bean short of 9000. The notice for beans opens and the count of sent exchanges stays at 2.
  UserData::getInstance()->beans = 8999;
  ASSERT_TRUE(tap("priceBg/buyBtn"));
  run(0.5f);
  EXPECT_EQ(server.count("c87"), 2u);
  ASSERT_NE(front<ExchangeFailNode>(), nullptr);
  EXPECT_TRUE(eng::ui::findChild(front<ExchangeFailNode>()->getRootNode()->getChildren().front(), "content_2")
                  ->isVisible());
}

TEST_F(ExchangeThemePreviewTest, RefusalsAndOwnedThemes) {
  ExchangeThemePreviewLayer* p = openPreview(0);
  ASSERT_NE(p, nullptr);
  // The store underneath answers the refusal with its toast.
  exchange.exchangeResult = 1;
  ASSERT_TRUE(tap("priceBg/buyBtn"));
  ASSERT_TRUE(runUntil([] { return toastText() == "抱歉，不满足兑换条件！"; }));
  // The request did go out, so the refusal comes from the server's answer and not from a check in
  // the preview.
  EXPECT_EQ(server.count("c87"), 1u);
  EXPECT_EQ(preview(), p);
  exchange.exchangeResult = 0;
  showToast("", 0.f);

  // A theme held for a time is exchanged again; one held for good is not.
  UserPropData::getInstance()->props[5001] = {5001, 100};
  ASSERT_TRUE(tap("priceBg/buyBtn"));
  ASSERT_TRUE(runUntil([this] { return server.count("c87") == 2; }));
  // The same prop with a far larger held time counts as owned for good. The toast appears at once
  // and no request follows, while a held time of 100 was let through.
  UserPropData::getInstance()->props[5001] = {5001, 864000000};
  ASSERT_TRUE(tap("priceBg/buyBtn"));
  EXPECT_EQ(toastText(), "您已经拥有此主题或皮肤");
  // Leaves time for a request to arrive; only then does an unchanged count prove that none was
  // sent.
  run(0.5f);
  EXPECT_EQ(server.count("c87"), 2u);

  // The VIP theme is exchanged like any other.
  ASSERT_TRUE(tap("Button_right"));
  ASSERT_TRUE(tap("Button_right"));
  ASSERT_TRUE(tap("priceBg/buyBtn"));
  ASSERT_TRUE(runUntil([this] { return server.count("c87") == 3; }));
  // Two steps to the right lead from group 0 to group 2, whose only offer is 45.
  EXPECT_EQ(lastExchangeId(), 45);
}

TEST_F(ExchangeThemePreviewTest, BackKeyAndCloseButtonLeaveTheStoreOpen) {
  ASSERT_NE(openPreview(0), nullptr);
  drv::pressBack();
  run(0.5f);
  EXPECT_EQ(preview(), nullptr);
  // One press of the back key closes the preview only. The store is still in the scene and still
  // on its theme page.
  ASSERT_NE(store(), nullptr);
  EXPECT_EQ(store()->currentTab(), kExchangeTabTheme);
  // The selection keeps the last group shown.
  EXPECT_EQ(ids(g_exchangePropListData), std::vector<int>({41, 42, 43}));

  ASSERT_TRUE(drv::tapInTableCell(store()->themeList()->getTableView(), 0, "slot_2/storeCellSkinNode/icon"));
  run(0.5f);
  ASSERT_NE(preview(), nullptr);
  // Slot 2 of the first row is group 2, so opening again starts from the touched cell and not from
  // the group shown last.
  EXPECT_EQ(preview()->getGroupIndex(), 2);
  ASSERT_TRUE(tap("closeBtn"));
  run(0.5f);
  EXPECT_EQ(preview(), nullptr);
  EXPECT_NE(store(), nullptr);
  EXPECT_EQ(runningSceneName(), "HallScene");
}

TEST_F(ExchangeThemePreviewTest, WithoutThemesNothingIsDrawnOrSent) {
  // A single group of one theme: no arrows, one option at 212.
  exchange.offers = {{41, 5001, 7, 1014, 10}};
  ASSERT_NE(openPreview(0), nullptr);
  EXPECT_FALSE(shown("Button_left"));
  EXPECT_FALSE(shown("Button_right"));
  EXPECT_FLOAT_EQ(node("priceBg/selectBtn_1")->getPositionX(), 212.f);
  drv::pressBack();
  run(0.5f);

  // No themes and no selection: no strip cells, no options, no request.
  g_exchangePropListDataForSkin.clear();
  // The preview reads both globals when it opens. They are emptied after the store has filled
  // them, and the dialog is then opened directly, without a cell.
  g_exchangePropListData.clear();
  DialogLoader::addExchangeThemePreviewLayer();
  run(0.5f);
  ASSERT_NE(preview(), nullptr);
  // With no groups the index still rests at 0, so code using it has to check the item count first.
  EXPECT_EQ(preview()->getStrip()->getItemCount(), 0);
  EXPECT_EQ(preview()->getGroupIndex(), 0);
  EXPECT_FALSE(shown("Button_left"));
  EXPECT_FALSE(shown("Button_right"));
  ASSERT_TRUE(tap("priceBg/buyBtn"));
  // Called directly because the arrow is hidden. With nothing to step to, the handler must neither
  // move nor read past the empty list.
  preview()->onTouchRightBtn(nullptr, eng::ui::TouchEventType::ENDED);
  run(0.5f);
  EXPECT_EQ(server.count("c87"), 0u);
}

// Runs without the fixture: the list does its grouping on plain data and needs no scene or server.
TEST(ExchangeThemePreviewListTest, PositionsFallInTheirGroups) {
  // Groups of 2, 1 and 3 entries.
  ExchangeThemePreviewList list;
  // Only the exchange id and the prop id are given, since grouping looks at the prop alone. The
  // second run of 5001 stays separate from the first.
  list.setData({{1, 5001}, {2, 5001}, {3, 5002}, {4, 5001}, {5, 5001}, {6, 5001}});
  EXPECT_EQ(list.groupSizes, std::vector<int>({2, 1, 3}));
  const struct {
    int position;
    int group;
  } cases[] = {{-5, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {100, 3}};
  // A position counts entries over all groups. With sizes 2, 1 and 3, position 2 is the first past
  // group 0 and gives 1, and 3 to 5 give 2. Negative positions give 0; from 6 on the result is 3,
  // one past the last group.
  for (const auto& c : cases) EXPECT_EQ(list.getItemIndexByCount(c.position), c.group) << c.position;
  EXPECT_EQ(ids(list.getItemDataByIndex(2)), std::vector<int>({4, 5, 6}));
  // Index 3 is what a position past the end produces. It has to give an empty group here, as a
  // negative index does.
  EXPECT_TRUE(list.getItemDataByIndex(3).empty());
  EXPECT_TRUE(list.getItemDataByIndex(-1).empty());
  list.clearData();
  EXPECT_EQ(list.getItemCount(), 0);
  // After clearing there are no groups to pass, so any position falls back to 0, the same value as
  // the number of groups.
  EXPECT_EQ(list.getItemIndexByCount(4), 0);
}

}  // namespace
