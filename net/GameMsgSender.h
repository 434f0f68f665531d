#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Sends the player's table actions as "GameActionReq": the three-player
// tables' byte messages and the four-player table's action records, stamped
// with the current room and table ids and the last announced action number.
// Main thread only.
class GameMsgSender {
 public:
  // A three-player message's length travels in a signed byte.
  static constexpr int kMaxMessage = 127;
  static constexpr int kBufferSize = 256;

  static GameMsgSender& instance();

  void sendCallLord();
  void sendRobLord();
  void sendNotCallRob();
  // False (nothing sent) for a play that does not fit a message.
  bool sendOutCard(const signed char* cards, signed char n, const signed char* targets, signed char m);
  void sendNotOut();
  void sendTrustee(signed char flag);
  void sendBrightCard();

  void sendCallRobLord4P(bool yes, int kind);
  bool sendOutCard4P(const signed char* cards, signed char n);
  bool sendOutCard4P(const std::vector<char>& cards);
  void sendTrustee4P(bool on);

  void sendInteractAnimation(int64_t fromUserId, int64_t toUserId, int animationId);
  void sendPlayAgain();

  void updateRoomAndTableId();
  void setRoomId(int roomId) { roomId_ = roomId; }
  void setTableId(int tableId) { tableId_ = tableId; }
  void setGameActionNum(int64_t number) { lastActionNumber_ = number; }
  int64_t gameActionNum() const { return lastActionNumber_; }

 private:
  GameMsgSender() = default;
  // Sends the first length bytes of the buffer as a three-player action.
  void sendMessage(int length);
  void sendRecord(const std::string& bytes, int mode);
  void sendPlay4P(const signed char* cards, size_t n);

  unsigned char buffer_[kBufferSize] = {};
  int roomId_ = -1;
  int tableId_ = -1;
  int gameId_ = 1;
  int64_t lastActionNumber_ = 0;
};
