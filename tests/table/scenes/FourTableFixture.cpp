/*
 * Brings the client from login to the four-player table through taps, then lets a test read and
 * work both sides of it. The client side is read from the running scene's widgets and cards, the
 * server side from the fake table and its request log. The table scene is looked up again on each
 * call, so before reachTable has succeeded the scene, control and hand readers give null or an
 * empty hand.
 */
#include "app/ui/DialogLoader.h"
#include "net/proto/RecordKeys.h"
#include "tests/table/scenes/FourTableFixture.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/ui/Widget.h"
#include "hall/HallScene.h"
#include "hall/RoomLayer.h"
#include "hall/RoomList.h"
#include "rules/four/ActionInfo.h"
#include "table/scenes/GameFourScene.h"
#include "table/views/CardManager.h"
#include "table/views/ViewManager.h"
#include "tools/driver/Driver.h"

namespace four_test {

void FourTableFixture::SetUp() {
  HallFixture::SetUp();
  // The tables seat the player after the hall's room-entry answer.
  responder.seat = false;
}

// Seed and rooms are read when this is called, so a test that changes seed or responder does so
// first.
fake::TableServerConfig FourTableFixture::tablesConfig() const {
  fake::TableServerConfig c;
  c.seed = seed;
  c.rooms = fake::TableServer::roomsOf(responder);
  c.clientBeans = kBeans;
  c.quickStart = false;
  c.answerEnterRoom = false;
  c.answerPing = false;
  return c;
}

void FourTableFixture::reachTable() {
  // A configuration that already has rooms is kept, which lets a test install its own before
  // calling this.
  if (server.config().rooms.empty()) server.setConfig(tablesConfig());
  reachHall();
  // A failed ASSERT leaves only this function, so callers check scene() themselves before using
  // the table.
  ASSERT_NE(hall(), nullptr);
  // The panel is the table's own dialog; these tests read its entry's call.
  dialogs.record(DialogLoader::addGameoverNode);
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "middleNode/fourBtn"));
  run(0.5f);
  auto* rooms = drv::findByClass<RoomLayer>(eng::Director::getInstance()->getRunningScene());
  ASSERT_NE(rooms, nullptr);
  ASSERT_TRUE(drv::tapTableCell(rooms->getRoomList()->getTableView(), 0));
  ASSERT_TRUE(runUntil([&] { return scene() != nullptr; }, 3.f));
  run(GameFourScene::kRoomMsgDelaySeconds);
}

GameFourScene* FourTableFixture::scene() const {
  return dynamic_cast<GameFourScene*>(eng::Director::getInstance()->getRunningScene());
}

fake::FourTable* FourTableFixture::serverTable() const { return dynamic_cast<fake::FourTable*>(server.tableOf(kUserId)); }

std::vector<CardSeq> FourTableFixture::clientHand() const {
  std::vector<CardSeq> hand;
  if (scene() != nullptr) scene()->getCardManager()->getHandCards(hand);
  // Sorted like serverHand, so the two compare equal whatever order the cards are held in.
  std::sort(hand.begin(), hand.end());
  return hand;
}

std::vector<CardSeq> FourTableFixture::serverHand() const {
  fake::FourTable* table = serverTable();
  if (table == nullptr) return {};
  std::vector<CardSeq> hand = table->hand(table->clientChair());
  std::sort(hand.begin(), hand.end());
  return hand;
}

eng::Node* FourTableFixture::control(int tag) const {
  GameFourScene* table = scene();
  return table == nullptr ? nullptr : drv::findByTag(table->getTableLayer(), tag);
}

bool FourTableFixture::press(int tag, const std::string& button) {
  eng::Node* node = drv::findByName(control(tag), button);
  // A hidden button counts as missing, but a disabled one is still tapped and gives true.
  if (node == nullptr || !node->isVisible()) return false;
  drv::tap(node);
  return true;
}

bool FourTableFixture::enabled(int tag, const std::string& button) const {
  auto* widget = dynamic_cast<eng::ui::Widget*>(drv::findByName(control(tag), button));
  return widget != nullptr && widget->isEnabled();
}

// The argument matters only while the call or rob buttons are up; the play panel ignores it.
bool FourTableFixture::answerTurn(bool call) {
  if (control(kTagCallorRobLord) != nullptr) return press(kTagCallorRobLord, call ? "okBtn" : "cancleBtn");
  if (control(kTagOutCardNode) == nullptr) return false;
  if (!enabled(kTagOutCardNode, "okBtn")) {
    // Nothing raised yet: the hint raises a play, or passes when none beats.
    press(kTagOutCardNode, "tipBtn");
    // The hint's pass has taken the panel away, so the turn is already answered and a press on
    // okBtn would wrongly report false.
    if (control(kTagOutCardNode) == nullptr) return true;
  }
  return press(kTagOutCardNode, "okBtn");
}

size_t FourTableFixture::countCalls(const std::string& prefix) const {
  return static_cast<size_t>(std::count_if(dialogs.calls.begin(), dialogs.calls.end(), [&](const std::string& call) {
    // A call shorter than the prefix never matches. Ending the prefix with "(", as in
    // "addGameoverNode(", keeps out longer names.
    return call.compare(0, prefix.size(), prefix) == 0;
  }));
}

int FourTableFixture::trusteeActionsSent(bool on) const {
  int n = 0;
  for (const fake::Request& r : server.requests()) {
    if (r.name != "GameActionReq") continue;
    int32_t mode = 0;
    r.record->GetInt(record_keys::kActionMode, mode);
    if (mode != tarvu_ddz::kActionModeTrustee) continue;
    int length = 0;
    // The null buffer asks for the length alone; the second read fills a string of that size.
    r.record->GetBytes(record_keys::kActionData, nullptr, length);
    std::string bytes(static_cast<size_t>(std::max(length, 0)), '\0');
    r.record->GetBytes(record_keys::kActionData,
                       reinterpret_cast<unsigned char*>(&bytes[0]), length);
    tarvu_ddz::ActionInfoTrust trust;
    trust.decode(bytes.data(), length);
    if (trust.on == on) ++n;
  }
  return n;
}

bool FourTableFixture::roundOver() const {
  fake::FourTable* table = serverTable();
  return table != nullptr && table->phase() == fake::Table::Phase::Over;
}

}  // namespace four_test
