#include "tests/table/scenes/FourTableFixture.h"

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
#include "engine/ui/Widget.h"
#include "hall/GameJsonConfData.h"
#include "hall/HallScene.h"
#include "hall/RoomLayer.h"
#include "hall/RoomList.h"
#include "net/GameNetBean.h"
#include "net/NetFilter.h"
#include "net/proto/ProtocolSettings.h"
#include "platform/JavaStandIn.h"
#include "rules/four/ActionInfo.h"
#include "table/scenes/GameFourScene.h"
#include "table/views/CardManager.h"
#include "table/views/ViewManager.h"
#include "tests/support/UiTest.h"
#include "tools/driver/Driver.h"

namespace four_test {

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kLoopback = "127.0.0.1";

void resetConnection() {
  GameNetBean* connection = GameNetBean::getInstance();
  connection->close();
  connection->resetOfflineQueue();
  connection->clearRoomMsg();
  connection->m_bInTable = false;
}
}  // namespace

void FourTableFixture::SetUp() {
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
  g_isHaveNoFreshRoom = 0;
  g_adTime = 0;
  *OEntries::instance() = OEntries();
  finalCards.clear();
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
}

void FourTableFixture::TearDown() {
  resetConnection();
  eng::Director::getInstance()->reset();
  GameApp::destroy();
  server.stopListening();
  ProtocolSettings::reset();
  time_.reset();
  EngineTest::TearDown();
}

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
  if (server.config().rooms.empty()) server.setConfig(tablesConfig());
  startClientApp();
  JNIHelper::setEntries(server.port(), kLoopback, kLoopback, kLoopback, false, "");
  auto* director = eng::Director::getInstance();
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<HallScene*>(director->getRunningScene()) != nullptr; }, 3.f));
  ASSERT_TRUE(runUntil([&] { return server.count("c108") == 1; }, 3.f));
  run(0.2f);
  auto* hall = dynamic_cast<HallScene*>(director->getRunningScene());
  ASSERT_TRUE(drv::tapPath(hall->getRootNode(), "middleNode/fourBtn"));
  run(0.5f);
  auto* rooms = drv::findByClass<RoomLayer>(director->getRunningScene());
  ASSERT_NE(rooms, nullptr);
  ASSERT_TRUE(drv::tapTableCell(rooms->getRoomList()->getTableView(), 0));
  ASSERT_TRUE(runUntil([&] { return scene() != nullptr; }, 3.f));
  run(GameFourScene::kRoomMsgDelaySeconds);
}

void FourTableFixture::run(float seconds) { runUntil([] { return false; }, seconds); }

bool FourTableFixture::runUntil(const std::function<bool()>& cond, float seconds) {
  eng::Director* director = eng::Director::getInstance();
  const int frames = drv::framesFor(seconds);
  for (int i = 0; i < frames; ++i) {
    if (cond()) return true;
    server.step(0);
    director->mainLoop(kFrame);
  }
  return cond();
}

GameFourScene* FourTableFixture::scene() const {
  return dynamic_cast<GameFourScene*>(eng::Director::getInstance()->getRunningScene());
}

fake::FourTable* FourTableFixture::serverTable() const { return dynamic_cast<fake::FourTable*>(server.tableOf(kUserId)); }

std::vector<CardSeq> FourTableFixture::clientHand() const {
  std::vector<CardSeq> hand;
  if (scene() != nullptr) scene()->getCardManager()->getHandCards(hand);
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
  if (node == nullptr || !node->isVisible()) return false;
  drv::tap(node);
  return true;
}

bool FourTableFixture::enabled(int tag, const std::string& button) const {
  auto* widget = dynamic_cast<eng::ui::Widget*>(drv::findByName(control(tag), button));
  return widget != nullptr && widget->isEnabled();
}

bool FourTableFixture::answerTurn(bool call) {
  if (control(kTagCallorRobLord) != nullptr) return press(kTagCallorRobLord, call ? "okBtn" : "cancleBtn");
  if (control(kTagOutCardNode) == nullptr) return false;
  if (!enabled(kTagOutCardNode, "okBtn")) {
    // Nothing raised yet: the hint raises a play, or passes when none beats.
    press(kTagOutCardNode, "tipBtn");
    if (control(kTagOutCardNode) == nullptr) return true;
  }
  return press(kTagOutCardNode, "okBtn");
}

size_t FourTableFixture::countCalls(const std::string& prefix) const {
  return static_cast<size_t>(std::count_if(dialogs.calls.begin(), dialogs.calls.end(), [&](const std::string& call) {
    return call.compare(0, prefix.size(), prefix) == 0;
  }));
}

int FourTableFixture::trusteeActionsSent(bool on) const {
  int n = 0;
  for (const fake::Request& r : server.requests()) {
    if (r.name != "GameActionReq") continue;
    int32_t mode = 0;
    r.record->GetInt(static_cast<unsigned short>(tarvu_ddz::kKeyActionMode), mode);
    if (mode != tarvu_ddz::kActionModeTrustee) continue;
    int length = 0;
    r.record->GetBytes(static_cast<unsigned short>(tarvu_ddz::kKeyActionData), nullptr, length);
    std::string bytes(static_cast<size_t>(std::max(length, 0)), '\0');
    r.record->GetBytes(static_cast<unsigned short>(tarvu_ddz::kKeyActionData),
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
