#pragma once
#include <cstdint>
#include <functional>

class IDataX;

// The table's hold on the game connection: the watchdog counting down
// between signs of life, the reconnect attempts and their toasts, the
// network's ups and downs, the app's background and foreground, and the
// round's snapshot asked once a turn after a refused own action.
class TableConnection {
 public:
  static constexpr int8_t kWatchdogTicks = 35;
  static constexpr int8_t kWatchdogRetryTicks = 10;
  static constexpr int8_t kMaxReconnects = 3;
  static constexpr float kBackToHallSeconds = 3.f;
  static constexpr float kGameEndedBackSeconds = 5.f;

  // What the connection needs of its table.
  struct Table {
    // No round in progress.
    std::function<bool()> roundOver;
    // The round's game-over panel is up.
    std::function<bool()> gameOver;
    // Takes the player's bid and play controls off, and the clock with them.
    std::function<void(bool withClock)> dropControls;
    // The app went to the background during a round: the round waits.
    std::function<void()> pauseRound;
    // The way back to the hall, after seconds; once begun it is final.
    std::function<void(float seconds)> leave;
    std::function<bool()> leaving;
    // The player seated at the table, 0 before seating.
    std::function<int64_t()> ownUserId;
  };

  explicit TableConnection(Table table);

  int8_t watchdogTicks() const { return watchdogTicks_; }
  int8_t reconnectTimes() const { return reconnectTimes_; }
  bool netLost() const { return netLost_; }
  // The number of the last game action the server sent; 0 after a reconnect.
  int64_t actionNum() const { return actionNum_; }
  void setActionNum(int64_t number) { actionNum_ = number; }

  void sendHeartBeat();
  // A sign of life from the server (a ping answer, a game action).
  void alive();
  // One watchdog tick during a round; at zero the link counts as lost.
  void tick();
  // The link is lost: an attempt more, or the way back after the last.
  void lost();
  // Connects again and asks where the player sits.
  void reconnect();
  // The place query's answer: the game to join again, or none left.
  void onPlaceAnswer(IDataX& record);
  // The game the player sat in is over: the toast, then the hall.
  void onGameEnded(float seconds);
  void onNetworkChange(long status);
  void onEnterBackground();
  void onEnterForeground();
  // A table snapshot after reconnects: the toast that the game goes on.
  void reportReconnected();

  // A new deal: the attempts and the turn's snapshot ask start again.
  void beginRound();
  // The round moved to another turn: a refusal may ask for the snapshot again.
  void turnMovedOn() { snapshotAsked_ = false; }
  // A bid, play or pass of the player's was sent; its notice is awaited.
  void ownActionSent() { ownActionPending_ = true; }
  // The player's action was answered by its notice, or the table reset.
  void ownActionSettled() { ownActionPending_ = false; }
  bool ownActionPending() const { return ownActionPending_; }
  // The server refused an own action the table already shows: its snapshot
  // puts the round back as the server has it, asked once a turn; a second
  // refusal in the turn waits for the server to move the round on. True
  // when the refusal was of the player's action awaiting its notice.
  bool onActionRefused(const IDataX* record);

 private:
  Table table_;
  int8_t watchdogTicks_ = kWatchdogTicks;
  int8_t reconnectTimes_ = 0;
  bool netLost_ = false;
  int64_t actionNum_ = 0;
  bool snapshotAsked_ = false;
  bool ownActionPending_ = false;
};
