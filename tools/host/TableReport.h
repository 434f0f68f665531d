#pragma once
#include <functional>
#include <string>
#include <vector>

class BaseGameScene;

// Reads the table scene each frame and says what changed on it, one line
// each, as a person watching would: the own hand once it is dealt and after
// each own play, every seat's bid or pass prompt and its played cards, whose
// clock runs and for what, the landlord, and the texts of the game-over
// panel once it shows.
class TableReport {
 public:
  using Say = std::function<void(const std::string& line)>;
  explicit TableReport(Say say) : say_(std::move(say)) {}

  // Null: no table on screen (what was seen is forgotten).
  void look(BaseGameScene* table);

  // "3 3 4 10 J A 2 sj BJ" for card codes; names of seats from the own one.
  static std::string cardsText(const std::vector<signed char>& cards);
  static std::string seatName(int seat, int players);

 private:
  static constexpr int kSeats = 4;
  struct Seen {
    std::vector<signed char> hand;
    std::vector<signed char> played[kSeats];
    std::string prompt[kSeats];
    int clockSeat = -2;
    int clockType = -1;
    int landlord = -1;
    bool gameOver = false;
    bool panelShown = false;
  };
  Say say_;
  BaseGameScene* table_ = nullptr;
  Seen seen_;
};
