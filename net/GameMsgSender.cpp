/*
 * Turns a player's decisions into game actions and hands them to SocketSend. Three-player actions
 * are built byte by byte in the shared buffer and leave through sendMessage; four-player ones are
 * encoded from an action record and leave through sendRecord. Both paths refresh the room and
 * table ids first and stamp the last action number, so setGameActionNum has to follow the table's
 * announcements. The buffer is reused by the next message, which is why filling and sending happen
 * in one call.
 */
#include "net/GameMsgSender.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"
#include "net/SocketSend.h"
#include "net/proto/OGameMsgs.h"
#include "rules/four/ActionInfo.h"

namespace {

// Calling, robbing and declining share the message type kMsgCSCallScore; only this second byte
// tells them apart.
constexpr unsigned char kAnswerCall = 3;
constexpr unsigned char kAnswerRob = 4;
constexpr unsigned char kAnswerNone = 0;
// Goes where the four-player records pass their kActionMode value.
constexpr int kThreePlayerMode = 0;

}  // namespace

GameMsgSender& GameMsgSender::instance() {
  static GameMsgSender* sender = new GameMsgSender();
  return *sender;
}

// Runs before each send, so ids set through setRoomId or setTableId last only until the next
// action.
void GameMsgSender::updateRoomAndTableId() {
  const NetContext& context = SocketSend::instance().context();
  setRoomId(context.currentRoomId());
  setTableId(context.currentTableId());
}

void GameMsgSender::sendMessage(int length) {
  updateRoomAndTableId();
  SocketSend::instance().exeGameAction(gameId_, roomId_, tableId_, buffer_, length, lastActionNumber_,
                                       kThreePlayerMode);
}

void GameMsgSender::sendCallLord() {
  buffer_[0] = kMsgCSCallScore;
  buffer_[1] = kAnswerCall;
  sendMessage(2);
}

void GameMsgSender::sendRobLord() {
  buffer_[0] = kMsgCSCallScore;
  buffer_[1] = kAnswerRob;
  sendMessage(2);
}

void GameMsgSender::sendNotCallRob() {
  buffer_[0] = kMsgCSCallScore;
  buffer_[1] = kAnswerNone;
  sendMessage(2);
}

// The layout is type, three zero bytes, card count, cards, then optionally target count and
// targets. Two cards with one target take 5 + 2 + 1 + 1 = 9 bytes.
bool GameMsgSender::sendOutCard(const signed char* cards, signed char n, const signed char* targets, signed char m) {
  // A target count without a target array is treated as no targets, and the play is still sent.
  bool withTargets = m != 0 && targets;
  int length = 5 + n + (withTargets ? 1 + m : 0);
  // Checked before the buffer is touched. Without targets the largest play is 122 cards, as 5 +
  // 122 = 127; a null card pointer is accepted only for zero cards.
  if (n < 0 || m < 0 || (n > 0 && !cards) || length > kMaxMessage) {
    eng::log("GameMsgSender: refused a play of %d cards and %d targets", n, m);
    return false;
  }
  unsigned char* p = buffer_;
  *p++ = kMsgCSGiveCard;
  *p++ = 0;
  *p++ = 0;
  *p++ = 0;
  *p++ = static_cast<unsigned char>(n);
  for (int i = 0; i < n; ++i) *p++ = static_cast<unsigned char>(cards[i]);
  if (withTargets) {
    *p++ = static_cast<unsigned char>(m);
    for (int i = 0; i < m; ++i) *p++ = static_cast<unsigned char>(targets[i]);
  }
  sendMessage(length);
  return true;
}

// Passing is a play of zero cards: five bytes, the last being the count 0.
void GameMsgSender::sendNotOut() { sendOutCard(nullptr, 0, nullptr, 0); }

void GameMsgSender::sendTrustee(signed char flag) {
  buffer_[0] = kMsgCSTrust;
  buffer_[1] = static_cast<unsigned char>(flag);
  sendMessage(2);
}

void GameMsgSender::sendBrightCard() {
  buffer_[0] = kMsgCSShowMyCards;
  sendMessage(1);
}

// Sends straight from the string, so neither the shared buffer nor its 127-byte limit applies.
void GameMsgSender::sendRecord(const std::string& bytes, int mode) {
  updateRoomAndTableId();
  SocketSend::instance().exeGameAction(gameId_, roomId_, tableId_,
                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()), lastActionNumber_, mode);
}

void GameMsgSender::sendCallRobLord4P(bool yes, int kind) {
  tarvu_ddz::ActionInfoCallRobLandlord action;
  action.yes = yes;
  action.kind = kind;
  sendRecord(action.encode(), tarvu_ddz::kActionModeCallOrRobLord);
}

void GameMsgSender::sendPlay4P(const signed char* cards, size_t n) {
  tarvu_ddz::ActionInfoPlay action;
  action.cards.assign(cards, cards + n);
  sendRecord(action.encode(), tarvu_ddz::kActionModePlayCard);
}

// Zero cards with a null pointer is accepted and goes out as an empty play.
bool GameMsgSender::sendOutCard4P(const signed char* cards, signed char n) {
  if (n < 0 || (n > 0 && !cards)) {
    eng::log("GameMsgSender: refused a play of %d cards", n);
    return false;
  }
  sendPlay4P(cards, static_cast<size_t>(n));
  return true;
}

// A vector brings no negative count or unbacked pointer, so there is nothing to refuse and the
// answer is true.
bool GameMsgSender::sendOutCard4P(const std::vector<char>& cards) {
  sendPlay4P(reinterpret_cast<const signed char*>(cards.data()), cards.size());
  return true;
}

void GameMsgSender::sendTrustee4P(bool on) {
  tarvu_ddz::ActionInfoTrust action;
  action.on = on;
  sendRecord(action.encode(), tarvu_ddz::kActionModeTrustee);
}

void GameMsgSender::sendInteractAnimation(int64_t fromUserId, int64_t toUserId, int animationId) {
  updateRoomAndTableId();
  SocketSend::instance().sendAnimationReq(gameId_, roomId_, fromUserId, toUserId, animationId);
}

// Only the room id is sent; the refresh keeps it current.
void GameMsgSender::sendPlayAgain() {
  updateRoomAndTableId();
  SocketSend::instance().exePlayAgain(gameId_, roomId_);
}

namespace {
// Puts the ids and action number back to their initial values, so a new run does not stamp actions
// with the previous table's number.
const eng::ResetHook kGameMsgSenderReset("net.gameMsgSender", [] {
  GameMsgSender& sender = GameMsgSender::instance();
  sender.setRoomId(-1);
  sender.setTableId(-1);
  sender.setGameActionNum(0);
});
}  // namespace
