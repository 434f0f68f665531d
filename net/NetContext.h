#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the request senders read of the player's session, supplied by the
// application that owns it. A part left unset reads as nothing: user, room
// and table 0, the one game, no network type, no note of an order.
struct NetContext {
  static constexpr int kDefaultGameId = 1;

  std::function<int64_t()> userId;
  std::function<int()> gameId;
  std::function<int()> roomId;
  std::function<int()> tableId;
  std::function<std::string()> networkType;
  // A payment order for the goods went to the connection.
  std::function<void(int goodsId)> orderSent;

  int64_t currentUserId() const { return userId ? userId() : 0; }
  int currentGameId() const { return gameId ? gameId() : kDefaultGameId; }
  int currentRoomId() const { return roomId ? roomId() : 0; }
  int currentTableId() const { return tableId ? tableId() : 0; }
  std::string currentNetworkType() const { return networkType ? networkType() : std::string(); }
  void noteOrderSent(int goodsId) const {
    if (orderSent) orderSent(goodsId);
  }
};
