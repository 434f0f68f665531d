/*
 * Connects the network layer to the application through two sets of callbacks: one for what the
 * connection does to the screens and the player's data, one for the ids the senders ask for. The
 * id callbacks read the player's data at the time of the call, so a change of room or table needs
 * no new context.
 */
#include "client/ClientConnection.h"

#include <string>
#include <utility>

#include "app/frame/SceneManagerNode.h"
#include "app/java/JavaCalls.h"
#include "app/java/PayOrderGuard.h"
#include "app/state/AppGlobals.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/ui/Toast.h"
#include "engine/Director.h"
#include "net/SocketSend.h"

namespace {

// The room rule of the four-player tables.
constexpr int kFourPlayerRule = 2;

}  // namespace

GameNetEnv clientNetEnv() {
  GameNetEnv env;
  env.postSceneMessage = [](int id, ScenePayload payload) {
    SceneManagerNode::getInstance()->PostSceneMessage(id, std::move(payload));
  };
  env.framesDrawn = [] { return static_cast<unsigned long>(eng::Director::getInstance()->getTotalFrames()); };
  env.showToast = [](const std::string& text, float seconds) { ::showToast(text, seconds); };
  env.javaEvent = [](const std::string& event, const std::string& detail) {
    call_java_interface_with_str_str(kJavaMainActivity, "onEvent", event, detail);
  };
  env.seatedInRoom = [](int roomId) {
    // The room is stored before its rule is looked up, and context.roomId reports this same field
    // afterwards. The result is true only for a room of the four-player rule.
    UserData::getInstance()->roomId = roomId;
    return RoomData::getInstance()->getRoomRuleByRoomId(roomId) == kFourPlayerRule;
  };
  return env;
}

NetContext clientNetContext() {
  NetContext context;
  context.userId = [] { return UserData::getInstance()->userId; };
  context.gameId = [] { return g_game_id; };
  context.roomId = [] { return UserData::getInstance()->roomId; };
  context.tableId = [] { return UserData::getInstance()->tableId; };
  context.networkType = [] { return xGetNetworkType(); };
  context.orderSent = [](int goodsId) { PayOrderGuard::getInstance()->noteRequest(goodsId); };
  return context;
}

GameNetBean* installClientConnection() {
  GameNetBean* connection = GameNetBean::getInstance();
  // Both sets of callbacks are in place before the connection joins the loopers and can be pumped.
  connection->setEnv(clientNetEnv());
  SocketSend::instance().setContext(clientNetContext());
  SceneManagerNode::getInstance()->addLooper(connection);
  return connection;
}
