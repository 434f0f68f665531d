/*
 * Brings the client to a three-player table on the fake server and plays rounds there, holding
 * what the client shows against what the server knows. SetUp fills tableConfig, a test may adjust
 * it, and enterRoom then passes it to the server before the hall is reached. After that playRound
 * steps frames and calls the test back during own turns. The running scene and the server's table
 * are looked up afresh on each call, so the readers cope with either one being absent.
 */
#include "tests/table/scenes/ThreeTableFixture.h"

#include <algorithm>

#include "app/state/UserData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/NotificationCenter.h"
#include "screens/HallEvents.h"
#include "hall/HallScene.h"
#include "net/link/SceneMessages.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/TableEvents.h"
#include "table/views/CardManager.h"
#include "table/views/HandCards.h"
#include "table/views/ViewManager.h"
#include "tools/fakeserver/ThreeTable.h"

namespace three_test {

namespace {
// The three-player table's own message types.
constexpr int kCallType = 82;
constexpr int kPlayType = 83;
}  // namespace

void ThreeTableFixture::SetUp() {
  HallFixture::SetUp();
  loginBeans = kTableBeans;
  // The tables seat the player after the hall's room-entry answer.
  responder.seat = false;
  // Taken from the hall's own responder, so the table server knows the same rooms that the hall
  // lists.
  tableConfig.rooms = fake::TableServer::roomsOf(responder);
  tableConfig.quickStart = false;
  tableConfig.answerEnterRoom = false;
  tableConfig.clientBeans = kTableBeans;
  tableConfig.dealDelayMs = 500;
  tableConfig.botDelayMs = 300;
}

// A failed ASSERT returns from this helper only; the calling test runs on unless it checks for a
// fatal failure itself.
void ThreeTableFixture::enterRoom(int room) {
  server.setConfig(tableConfig);
  reachHall();
  ASSERT_NE(hall(), nullptr);
  eng::NotificationCenter::getInstance().postNotification(kEventEnterRoom, sceneMsgIntData(room));
  ASSERT_TRUE(runUntil([this] { return scene() != nullptr && table() != nullptr; }, 5.f));
  // The scene can be up before its table information has arrived, so this also waits until the
  // client's table id equals the server's.
  ASSERT_TRUE(runUntil([this] { return UserData::getInstance()->tableId == table()->config().tableId; }, 3.f));
}

GameThreeScene* ThreeTableFixture::scene() const {
  return dynamic_cast<GameThreeScene*>(eng::Director::getInstance()->getRunningScene());
}

fake::ThreeTable* ThreeTableFixture::table() const { return dynamic_cast<fake::ThreeTable*>(server.tableOf(kUserId)); }

std::vector<int> ThreeTableFixture::clientHand() const {
  std::vector<int> out;
  if (scene() == nullptr) return out;
  std::vector<signed char> cards;
  scene()->getCardManager()->getHandCards(cards);
  // Both hands are widened to int and sorted, so they compare by content and not by display order.
  out.assign(cards.begin(), cards.end());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<int> ThreeTableFixture::serverHand() const {
  std::vector<int> out;
  if (table() == nullptr) return out;
  for (auto c : table()->hand(table()->clientChair())) out.push_back(static_cast<int>(c));
  std::sort(out.begin(), out.end());
  return out;
}

eng::Node* ThreeTableFixture::widget(int tag) const {
  return scene() == nullptr ? nullptr : scene()->getTableLayer()->getChildByTag(tag);
}

bool ThreeTableFixture::gameoverShown() const {
  eng::Scene* running = eng::Director::getInstance()->getRunningScene();
  return running != nullptr && running->getChildByTag(kTagGameoverNode) != nullptr;
}

// Refusals of other types are left out: a list of 82, 90, 83 counts as 2.
int ThreeTableFixture::refusedActions() const {
  if (table() == nullptr) return 0;
  const auto& refused = table()->refusedActions();
  return static_cast<int>(std::count_if(refused.begin(), refused.end(),
                                        [](int type) { return type == kCallType || type == kPlayType; }));
}

bool ThreeTableFixture::playRound(const std::function<void(int turn)>& answer, float seconds) {
  int turn = 0;
  bool waiting = false;
  const bool done = runUntil(
      [&] {
        // Tested first, so a frame that already shows the game-over node neither compares hands
        // nor calls answer.
        if (gameoverShown()) return true;
        const bool ownTurn = widget(kTagOutCardNode) != nullptr || widget(kTagCallorRobLord) != nullptr ||
                             widget(kTagLizeOutSelector) != nullptr;
        if (ownTurn && !waiting) {
          // A turn starts: the shown hand is the server's.
          HandCards* hand = scene()->getCardManager()->getHand();
          // The hands are compared once, in the first frame of a turn. A turn that begins while
          // cards are still being dealt is not compared at all, since waiting is set either way.
          // The count adds up over several rounds, because nothing here resets it.
          if (hand != nullptr && !hand->isDealing() && clientHand() != serverHand()) ++handMismatches;
          waiting = true;
          ++turn;
        }
        // One frame without any of the three widgets ends the turn; widgets that follow each other
        // without such a gap count as the same turn.
        if (!ownTurn) waiting = false;
        if (ownTurn && answer) answer(turn);
        return false;
      },
      seconds);
  return done;
}

}  // namespace three_test
