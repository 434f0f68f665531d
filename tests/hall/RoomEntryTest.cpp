// The road from the hall to a table and back, against the fake server.
#include <gtest/gtest.h>

#include "app/AppGlobals.h"
#include "app/JNIHelper.h"
#include "app/RoomData.h"
#include "app/SceneMessages.h"
#include "app/SceneManagerNode.h"
#include "app/Toast.h"
#include "app/UserData.h"
#include "engine/Director.h"
#include "engine/core/NotificationCenter.h"
#include "hall/HallScene.h"
#include "hall/LoadingLayer.h"
#include "hall/RoomCell.h"
#include "hall/RoomLayer.h"
#include "hall/RoomList.h"
#include "net/GameNetBean.h"
#include "net/proto/IDataX.h"
#include "net/proto/QzDataX.h"
#include "tests/hall/HallFixture.h"
#include "tools/driver/Driver.h"

namespace hall_test {
namespace {

constexpr unsigned short key(int k) { return static_cast<unsigned short>(k); }

int requestInt(const fake::Request* request, int k) {
  int32_t value = -12345;
  if (request != nullptr) request->record->GetInt(key(k), value);
  return value;
}

class RoomEntryTest : public HallFixture {
 protected:
  // The table the server seats the player at, pushed over the hall.
  bool waitForTable(const char* scene) {
    return runUntil([&] { return runningSceneName() == scene; }, 3.f);
  }
  // The table leaves as the tables do: the event, then the pop.
  void leaveTable() {
    eng::NotificationCenter::getInstance().postNotification("kEventBackToHall");
    eng::Director::getInstance()->popScene();
  }
  RoomLayer* roomLayer() const {
    return drv::findByClass<RoomLayer>(eng::Director::getInstance()->getRunningScene());
  }
};

TEST_F(RoomEntryTest, QuickStartSeatsThePlayerAtTheThreeTableAndTheHallTakesOverAgain) {
  reachHall();
  HallScene* lobby = hall();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->getLocation(), -1);

  ASSERT_TRUE(drv::tapPath(lobby->getRootNode(), "bottomRightNode/quickBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c72") == 1; }, 1.f));
  EXPECT_EQ(requestInt(server.last("c72"), -1980), -1);
  EXPECT_EQ(requestInt(server.last("c72"), -1897), -1);
  EXPECT_EQ(requestInt(server.last("c72"), -299), 1);

  // "s72" names room 1: the wait dialog opens and the hall asks to enter it.
  ASSERT_TRUE(runUntil([&] { return server.count("EnterRoomReq") == 1; }, 1.f));
  EXPECT_EQ(requestInt(server.last("EnterRoomReq"), -298), 1);
  EXPECT_EQ(UserData::getInstance()->roomId, 1);

  ASSERT_TRUE(waitForTable("GameThreeScene"));
  EXPECT_EQ(g_playNumber, 3);
  EXPECT_FALSE(dialogShown(LoadingLayer::kDialogId));
  // The hall listens to nothing but its two lasting events while covered.
  auto& centre = eng::NotificationCenter::getInstance();
  EXPECT_EQ(centre.observerCount("s72"), 0u);
  EXPECT_EQ(centre.observerCount("kEventBackToHall"), 1u);

  leaveTable();
  ASSERT_TRUE(runUntil([&] { return hall() == lobby; }, 2.f));
  EXPECT_EQ(centre.observerCount("s72"), 1u);
  EXPECT_EQ(centre.observerCount("HallPingResp"), 1u);
  EXPECT_NE(lobby->getActionByTag(HallScene::kActionHeartBeat), nullptr);
}

TEST_F(RoomEntryTest, PickingAFourPlayerRoomAsksAQuickStartInThatRoomAndPushesTheFourTable) {
  reachHall();
  HallScene* lobby = hall();
  ASSERT_TRUE(drv::tapPath(lobby->getRootNode(), "middleNode/fourBtn"));
  run(0.5f);
  RoomLayer* rooms = roomLayer();
  ASSERT_NE(rooms, nullptr);
  EXPECT_EQ(rooms->getCurrentTab(), kRoomLocationP4);
  EXPECT_EQ(lobby->getLocation(), kRoomLocationP4);

  ASSERT_TRUE(drv::tapTableCell(rooms->getRoomList()->getTableView(), 1));
  ASSERT_TRUE(runUntil([&] { return server.count("c72") == 1; }, 1.f));
  EXPECT_EQ(requestInt(server.last("c72"), -1980), kRoomLocationP4);
  EXPECT_EQ(requestInt(server.last("c72"), -1897), 92);
  EXPECT_EQ(server.count("EnterRoomReq"), 0u);

  ASSERT_TRUE(waitForTable("GameFourScene"));
  EXPECT_EQ(g_playNumber, 4);
  EXPECT_EQ(requestInt(server.last("EnterRoomReq"), -298), 92);

  // The room list stays under the table and shows again with the hall.
  leaveTable();
  ASSERT_TRUE(runUntil([&] { return hall() == lobby; }, 2.f));
  run(0.5f);
  EXPECT_TRUE(dialogShown(RoomLayer::kDialogId));
}

TEST_F(RoomEntryTest, RoomListQuickStartUsesTheHallsLocation) {
  reachHall();
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "middleNode/laiziBtn"));
  run(0.5f);
  ASSERT_NE(roomLayer(), nullptr);
  ASSERT_TRUE(drv::tapPath(roomLayer()->getLayoutRoot(), "quickBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c72") == 1; }, 1.f));
  EXPECT_EQ(requestInt(server.last("c72"), -1980), kRoomLocationSpecial);
  EXPECT_EQ(requestInt(server.last("c72"), -1897), -1);
  ASSERT_TRUE(waitForTable("GameThreeScene"));
}

TEST_F(RoomEntryTest, TheJavaPartsStartGameQuickStartsAnywhere) {
  reachHall();
  hall()->m_location = kRoomLocationP4;
  JNIHelper::startGame();
  ASSERT_TRUE(runUntil([&] { return server.count("c72") == 1; }, 1.f));
  EXPECT_EQ(requestInt(server.last("c72"), -1980), -1);
}

struct EnterCase {
  int result;
  const char* toast;
};

class EnterRoomResultTest : public RoomEntryTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterRoomResultTest, AFailedEntryClosesTheWaitWithItsToast) {
  responder.enterResult = GetParam().result;
  reachHall();
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "bottomRightNode/quickBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("EnterRoomReq") == 1; }, 1.f));
  run(0.5f);
  EXPECT_FALSE(dialogShown(LoadingLayer::kDialogId));
  EXPECT_EQ(toastText(), GetParam().toast);
  EXPECT_EQ(runningSceneName(), "HallScene");
}

INSTANTIATE_TEST_SUITE_P(Results, EnterRoomResultTest,
                         ::testing::Values(EnterCase{-1, "进入房间失败"}, EnterCase{-3, "正在配桌，请稍后"},
                                           EnterCase{-4, "你的账号正在游戏，请手动选择进入房间游戏"},
                                           EnterCase{5, "进入房间失败"}),
                         [](const auto& info) {
                           return "Result" + std::string(info.param.result < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(info.param.result));
                         });

}  // namespace
}  // namespace hall_test
