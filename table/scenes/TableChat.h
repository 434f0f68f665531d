#pragma once
#include <cstdint>

class AnimatePlayer;
class IDataX;
class PlayerManager;
class TableBalances;
class ViewManager;

// Chat at the table: the phrases of the seated players, the dress-up each
// one broadcasts through chat, and the interactive props thrown between
// seats (the player's own, and the server's notices of everyone's).
class TableChat {
 public:
  // What it draws into; any may be null before the table is set up.
  struct Views {
    PlayerManager* players = nullptr;
    ViewManager* views = nullptr;
    AnimatePlayer* animations = nullptr;
  };

  // Seats are 0..seats-1; a prop's price goes through the balances.
  TableChat(int seats, TableBalances& balances);

  void bind(const Views& views) { views_ = views; }

  // The seat of a player seated at this table, -1 for an id nobody here has.
  int seatOfSeatedPlayer(int64_t userId) const;
  // "ChatNotify": a phrase with its voice, or a dress-up broadcast.
  void onChat(IDataX& record);
  // Sends the player's own dress-up to the table, when not the default.
  void sendSelectSkinMsg();
  // Another seat's dress-up from its broadcast.
  void parseSelectSkinMsg(int seat, int packed);
  // The player throws an interactive prop (packed seat | prop << 16) at a seat.
  void onEmotion(long packed);
  void onAnimationResp(IDataX& record);
  void onAnimationNotify(IDataX& record);

 private:
  int seats_;
  TableBalances& balances_;
  Views views_;
};
