/*
 * Drives a three-player table by posting messages straight to the scene manager, then reads the
 * outcome from the widgets and from the fake server's request log. SetUp has to run first, as it
 * fixes the player's chair, from which the other chairs are counted. The posting methods run the
 * clock afterwards, so a caller can check the result at once.
 */
#include "tests/table/scenes/ThreeMessagesFixture.h"

#include <algorithm>
#include <memory>

#include "app/frame/SceneManagerNode.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "net/link/SceneMessages.h"
#include "net/proto/QzDataX.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/GameoverNode.h"
#include "table/scenes/TableEvents.h"
#include "table/views/CardManager.h"
#include "table/views/ClockNode.h"
#include "table/views/ViewManager.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/ThreeTable.h"

namespace three_test {

namespace {
// Keys are negative and wrap to 16 bits, so -499 becomes 65037.
constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }
}  // namespace

void ThreeMessagesFixture::SetUp() {
  ThreeTableFixture::SetUp();
  // An hour's delay keeps the server's own deal out of the test. It is set before the room is
  // entered.
  tableConfig.dealDelayMs = 3600 * 1000;
  tableConfig.answerActions = false;
  enterRoom(kClassicRoom);
  run(0.6f);
  ASSERT_NE(scene(), nullptr);
  own = table()->clientChair();
}

void ThreeMessagesFixture::postAction(const std::string& bytes, bool absent) {
  auto record = std::make_unique<QzDataX>();
  if (!absent) {
    record->PutBytes(K(-499), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  }
  // The number goes up with every notice, including one without a payload.
  record->PutInt64(K(-589), ++number);
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgGameAction, ScenePayload::ofRecord(std::move(record)));
  run(0.05f);
}

void ThreeMessagesFixture::deal() {
  postAction(fake::ThreeTableMessages::deal(hand, chair(1)));
  run(3.f);
}

std::vector<std::string> ThreeMessagesFixture::sent(int type) const {
  std::vector<std::string> out;
  for (const fake::Request& r : server.requests()) {
    if (r.name != "GameActionReq") continue;
    unsigned char data[64];
    int length = sizeof data;
    // The first byte is the message type, so an empty payload is ruled out before it is read.
    if (r.record->GetBytes(K(-499), data, length) && length > 0 && data[0] == type) {
      out.emplace_back(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    }
  }
  return out;
}

void ThreeMessagesFixture::gameEnd(int64_t beans, int change) {
  QzDataX end;
  auto line = std::make_unique<QzDataX>();
  line->PutInt64(K(-399), kUserId);
  line->PutInt64(K(-373), beans);
  line->PutInt(K(-391), change);
  IDataX* raw[] = {line.get()};
  end.PutDataXArray(K(-389), raw, 1, false);
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgGameEnd, ScenePayload::ofRecord(end.Clone()));
  // Waits until the panel has been filled, with a small margin.
  run(GameoverNode::kFillSeconds + 0.2f);
}

eng::Node* ThreeMessagesFixture::panel() const {
  return eng::Director::getInstance()->getRunningScene()->getChildByTag(kTagGameoverNode);
}

ClockNode* ThreeMessagesFixture::clock() const { return dynamic_cast<ClockNode*>(widget(kTagClock)); }

bool ThreeMessagesFixture::prompt(int seat) const { return widget(kTagOperPromptFirst + seat) != nullptr; }

bool ThreeMessagesFixture::press(int tag, const std::string& button) {
  eng::Node* node = widget(tag);
  eng::Node* target = node == nullptr ? nullptr : drv::findByName(node, button);
  // A hidden button counts as missing, so a test cannot press what the player could not see.
  if (target == nullptr || !target->isVisible()) return false;
  drv::tap(target);
  return true;
}

std::vector<int> ThreeMessagesFixture::raised() const {
  std::vector<signed char> cards;
  scene()->getCardManager()->getSelectedCards(cards);
  std::vector<int> out(cards.begin(), cards.end());
  std::sort(out.begin(), out.end());
  return out;
}

fake::ThreeSnapshot ThreeMessagesFixture::ownLeadSnapshot(const fake::Cards& ownHand) const {
  fake::ThreeSnapshot s;
  s.turnChair = own;
  s.gameState = 2;
  s.lordChair = own;
  // With the standing chair the player's own there is no play of others to beat, which makes this
  // turn a lead.
  s.standingChair = own;
  s.ownChair = own;
  s.ownHand = ownHand;
  s.seats[own].cardsLeft = static_cast<int>(ownHand.size());
  s.seats[chair(1)].cardsLeft = 17;
  s.seats[chair(2)].cardsLeft = 17;
  return s;
}

}  // namespace three_test
