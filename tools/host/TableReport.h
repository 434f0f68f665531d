#pragma once
#include <functional>
#include <string>
#include <vector>

class BaseGameScene;
class PokerCard;
class ScenePayload;

// Reads the table scene and says what changed on it, one line each, as a
// person watching would: the own hand once it is dealt and after each own
// play, every seat's bid or pass prompt and its played cards (wild cards with
// their reading), the wild rank, whose clock runs and for what, the
// landlord, who goes out and who wins, what the others still hold, and the
// game-over panel a line a seat. It looks after each message the table
// handles, so messages arriving in one frame are told in order.
class TableReport {
 public:
  using Say = std::function<void(const std::string& line)>;
  // Table moments a picture is worth: "deal", "turn", "game-over".
  using Moment = std::function<void(const std::string& moment)>;
  explicit TableReport(Say say, Moment moment = Moment()) : say_(std::move(say)), moment_(std::move(moment)) {}

  // Null: no table on screen (what was seen is forgotten).
  void look(BaseGameScene* table);
  // After the table handled a message: its effect, including what the
  // handler showed and took away again at once (the pass that closes a trick
  // at four players).
  void heard(BaseGameScene* table, int id, const ScenePayload& payload);

  // The seat whose clock runs, -1 for none.
  int clockSeat() const { return seen_.clockSeat < 0 ? -1 : seen_.clockSeat; }
  // What the table shows it waits for, for the report of a round that stands still.
  std::string waitingFor() const;

  // "3 3 4 10 J A 2 sj BJ" for card codes; names of seats from the own one.
  static std::string cardsText(const std::vector<signed char>& cards);
  // Shown cards in rank order, a wild card with its reading: "7 7 7(as 9) 9".
  static std::string shownCardsText(const std::vector<const PokerCard*>& cards);
  static std::string seatName(int seat, int players);
  // The face of a rank level ("3" .. "BJ"), "?" outside them.
  static const char* levelFace(int level);

 private:
  static constexpr int kSeats = 4;
  struct Seen {
    std::vector<signed char> hand;
    std::string played[kSeats];
    std::string prompt[kSeats];
    int clockSeat = -2;
    int clockType = -1;
    int players = 3;
    int landlord = -1;
    int wild = 0;
    // The seat whose play was told last in this round.
    int lastPlayer = -1;
    bool dealt = false;
    bool gameOver = false;
    bool panelShown = false;
  };
  void lookAtSeats(BaseGameScene* table, int players, bool own);
  void tellGameOver(BaseGameScene* table, int players);
  void tellPanel(BaseGameScene* table, int players);
  // "left (bot0)": the seat's name and the player's.
  std::string seatLabel(BaseGameScene* table, int seat, int players) const;
  void mark(const char* moment) const {
    if (moment_) moment_(moment);
  }

  Say say_;
  Moment moment_;
  BaseGameScene* table_ = nullptr;
  Seen seen_;
};
