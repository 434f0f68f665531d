#include "tests/table/scenes/ThreeTableFixture.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/GameApp.h"
#include "app/JNIHelper.h"
#include "app/JavaCalls.h"
#include "app/OEntries.h"
#include "app/RoomData.h"
#include "app/TaskData.h"
#include "app/UserData.h"
#include "app/UserPropData.h"
#include "client/ClientLaunch.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/NotificationCenter.h"
#include "hall/GameJsonConfData.h"
#include "hall/HallEvents.h"
#include "hall/HallScene.h"
#include "net/GameNetBean.h"
#include "net/NetFilter.h"
#include "net/proto/ProtocolSettings.h"
#include "platform/JavaStandIn.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/TableEvents.h"
#include "table/views/CardManager.h"
#include "table/views/HandCards.h"
#include "table/views/ViewManager.h"
#include "app/SceneMessages.h"
#include "tests/support/UiTest.h"
#include "tools/fakeserver/ThreeTable.h"

namespace three_test {

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kLoopback = "127.0.0.1";
// The three-player table's own message types.
constexpr int kCallType = 82;
constexpr int kPlayType = 83;

void resetConnection() {
  GameNetBean* connection = GameNetBean::getInstance();
  connection->close();
  connection->resetOfflineQueue();
  connection->clearRoomMsg();
  connection->m_bInTable = false;
}
}  // namespace

void ThreeTableFixture::SetUp() {
  EngineTest::SetUp();
  eng::test::resetUi();
  time_ = std::make_unique<drv::VirtualTime>();
  *UserData::getInstance() = UserData();
  *RoomData::getInstance() = RoomData();
  UserPropData::getInstance()->props.clear();
  TaskData::getInstance()->clear();
  GameJsonConfData::getInstance()->setText("");
  g_NetFilter.setEnable(false);
  g_is_verify_login = false;
  g_adTime = 0;
  *OEntries::instance() = OEntries();
  resetConnection();
  plat::JavaStandIn& java = plat::JavaStandIn::getInstance();
  java.setHandler(kJavaMainActivity, "isNetWorkOK", "()Z", [](const plat::JavaArgs&) { return plat::JavaReply(true); });
  java.setHandler(kJavaPlatformPay, "login", "()V", [](const plat::JavaArgs&) {
    JavaUserInfo profile;
    profile.userId = kUserId;
    profile.nickname = "player";
    profile.sex = 1;
    profile.beans = kBeans;
    JNIHelper::setUserInfo(profile);
    JNIHelper::seIstVerifyLogin(1);
    JNIHelper::onLoginCallBack();
    return plat::JavaReply();
  });
  dialogs.recordAll();
  ASSERT_TRUE(server.listen());
  responder.seat = false;
  responder.install(server);
  tableConfig.rooms = fake::TableServer::roomsOf(responder);
  tableConfig.quickStart = false;
  tableConfig.answerEnterRoom = false;
  tableConfig.clientBeans = kBeans;
  tableConfig.dealDelayMs = 500;
  tableConfig.botDelayMs = 300;
}

void ThreeTableFixture::TearDown() {
  resetConnection();
  eng::Director::getInstance()->reset();
  GameApp::destroy();
  server.stopListening();
  ProtocolSettings::reset();
  time_.reset();
  EngineTest::TearDown();
}

void ThreeTableFixture::run(float seconds) {
  eng::Director* director = eng::Director::getInstance();
  for (int i = 0, n = drv::framesFor(seconds); i < n; ++i) {
    server.step(0);
    director->mainLoop(kFrame);
  }
}

bool ThreeTableFixture::runUntil(const std::function<bool()>& cond, float seconds) {
  for (int i = 0, n = drv::framesFor(seconds); i < n; ++i) {
    if (cond()) return true;
    run(kFrame);
  }
  return cond();
}

void ThreeTableFixture::enterRoom(int room) {
  server.setConfig(tableConfig);
  startClientApp();
  JNIHelper::setEntries(server.port(), kLoopback, kLoopback, kLoopback, false, "");
  ASSERT_TRUE(runUntil([] { return dynamic_cast<HallScene*>(eng::Director::getInstance()->getRunningScene()); }, 3.f));
  ASSERT_TRUE(runUntil([this] { return server.count("c108") == 1; }, 3.f));
  run(0.2f);
  eng::NotificationCenter::getInstance().postNotification(kEventEnterRoom, sceneMsgIntData(room));
  ASSERT_TRUE(runUntil([this] { return scene() != nullptr && table() != nullptr; }, 5.f));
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
        if (gameoverShown()) return true;
        const bool ownTurn = widget(kTagOutCardNode) != nullptr || widget(kTagCallorRobLord) != nullptr ||
                             widget(kTagLizeOutSelector) != nullptr;
        if (ownTurn && !waiting) {
          // A turn starts: the shown hand is the server's.
          HandCards* hand = scene()->getCardManager()->getHand();
          if (hand != nullptr && !hand->isDealing() && clientHand() != serverHand()) ++handMismatches;
          waiting = true;
          ++turn;
        }
        if (!ownTurn) waiting = false;
        if (ownTurn && answer) answer(turn);
        return false;
      },
      seconds);
  return done;
}

}  // namespace three_test
