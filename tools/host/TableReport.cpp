#include "tools/host/TableReport.h"

#include <algorithm>

#include "app/DialogRoot.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ui/Sprite.h"
#include "rules/CardCodes.h"
#include "table/scenes/BaseGameScene.h"
#include "table/scenes/GameoverNode.h"
#include "table/scenes/TableEvents.h"
#include "table/views/CardManager.h"
#include "table/views/ClockNode.h"
#include "table/views/HandCards.h"
#include "table/views/OOutCards.h"
#include "table/views/PlayerManager.h"
#include "table/views/PokerCard.h"
#include "table/views/ViewManager.h"
#include "tools/driver/Lookup.h"
#include "tools/driver/ScreenReader.h"
#include "tools/host/SessionPlayer.h"

namespace {

// Faces by number 1..15 (14 and 15 the jokers).
constexpr const char* kFaces[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "sj", "BJ"};
constexpr int kDeckCards = 54;

// The prompts a seat shows, by picture.
constexpr struct {
  const char* picture;
  const char* words;
} kPrompts[] = {
    {"gameScene/jiaodizhu.png", "calls the landlord"}, {"gameScene/bujiao.png", "does not call"},
    {"gameScene/qiangdizhu.png", "robs the landlord"}, {"gameScene/buqiang.png", "does not rob"},
    {"gameScene/buchu.png", "passes"},                 {"gameScene/noBig.png", "has nothing bigger"},
};

const char* promptWords(const std::string& picture) {
  for (const auto& p : kPrompts) {
    if (picture == p.picture) return p.words;
  }
  return nullptr;
}

const char* clockWhat(int type) {
  switch (type) {
    case ClockType::CallLord: return "to call";
    case ClockType::RobLord: return "to rob";
    case ClockType::OutCard: return "to play";
    case ClockType::NoBig: return "with nothing bigger";
    default: return "";
  }
}

// Face order from 3 up to the big joker.
int faceOrder(signed char code) {
  const int seq = code > kDeckCards ? (code - 1) % kDeckCards + 1 : code;
  return numberToLevel(seqToNumber(seq));
}

}  // namespace

std::string TableReport::cardsText(const std::vector<signed char>& cards) {
  std::vector<signed char> sorted = cards;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](signed char a, signed char b) { return faceOrder(a) < faceOrder(b); });
  std::string out;
  for (signed char code : sorted) {
    const int seq = code > kDeckCards ? (code - 1) % kDeckCards + 1 : code;
    const int number = seqToNumber(seq);
    out += (out.empty() ? "" : " ") + std::string(number >= 1 && number <= 15 ? kFaces[number] : "?");
  }
  return out;
}

std::string TableReport::seatName(int seat, int players) {
  static const char* const kThree[] = {"you", "right", "left"};
  static const char* const kFour[] = {"you", "right", "top", "left"};
  if (seat < 0 || seat >= players || players < 3 || players > 4) return "seat " + std::to_string(seat);
  return players == 4 ? kFour[seat] : kThree[seat];
}

void TableReport::look(BaseGameScene* table) {
  if (table != table_) {
    table_ = table;
    seen_ = Seen();
  }
  if (table == nullptr || table->getCardManager() == nullptr || table->getViewManager() == nullptr) return;
  CardManager* cards = table->getCardManager();
  eng::Layer* layer = table->getTableLayer();
  const int counted = table->getPlayerManager() == nullptr ? 0 : table->getPlayerManager()->getPlayerCount();
  const int players = counted == kSeats ? kSeats : 3;

  const bool over = table->getGameState() == GameStatus::GameOver;
  if (over && !seen_.gameOver) {
    say_("table: game over, multiple " + std::to_string(table->getTotalMultiple()));
  }
  seen_.gameOver = over;

  // The hand, once the deal's animation has put it down.
  HandCards* hand = cards->getHand();
  if (hand != nullptr && !hand->isDealing()) {
    std::vector<signed char> now;
    cards->getHandCards(now);
    if (now != seen_.hand) {
      seen_.hand = now;
      if (!now.empty()) say_("table: your hand (" + std::to_string(now.size()) + "): " + cardsText(now));
    }
  }

  for (int seat = 0; seat < players && layer != nullptr; ++seat) {
    auto* sprite = dynamic_cast<eng::Sprite*>(layer->getChildByTag(kTagOperPromptFirst + seat));
    const std::string picture = sprite != nullptr && sprite->isVisible() ? sprite->getPicture() : std::string();
    if (picture != seen_.prompt[seat]) {
      seen_.prompt[seat] = picture;
      if (const char* words = promptWords(picture)) say_("table: " + seatName(seat, players) + ": " + words);
    }
    std::vector<signed char> played;
    if (OOutCards* out = cards->getOut()) {
      for (PokerCard* card : out->getPool(seat)) {
        if (card->isVisible()) played.push_back(card->getCardData());
      }
    }
    if (played != seen_.played[seat]) {
      seen_.played[seat] = played;
      if (!played.empty()) {
        const std::string what = seen_.gameOver ? ": shows what is left: " : ": plays ";
        say_("table: " + seatName(seat, players) + what + cardsText(played));
      }
    }
  }

  auto* clock = layer == nullptr ? nullptr : dynamic_cast<ClockNode*>(layer->getChildByTag(kTagClock));
  const int clockSeat = clock == nullptr ? -1 : clock->getSeat();
  const int clockType = clock == nullptr ? -1 : clock->getClockType();
  if (clockSeat != seen_.clockSeat || clockType != seen_.clockType) {
    seen_.clockSeat = clockSeat;
    seen_.clockType = clockType;
    if (clock != nullptr) {
      say_("table: clock on " + seatName(clockSeat, players) + ", " + std::to_string(clock->getSeconds()) + " s " +
           clockWhat(clockType));
    }
  }

  // The card views or the seats know the landlord, whichever the table tells.
  int landlord = cards->getLordSeatType();
  PlayerManager* seats = table->getPlayerManager();
  if (landlord < 0 && seats != nullptr && seats->getLordChair() >= 0) landlord = seats->getLordSeatType();
  if (landlord != seen_.landlord) {
    seen_.landlord = landlord;
    if (landlord >= 0) {
      std::string line = "table: the landlord is " + seatName(landlord, players);
      line += ", base score " + std::to_string(table->getBaseScore());
      say_(line);
    }
  }

  // The game-over panel, a dialog over the table.
  const eng::Node* panel = over ? gameOverPanel(table) : nullptr;
  if (panel != nullptr && !seen_.panelShown) {
    seen_.panelShown = true;
    std::vector<std::string> texts;
    drv::collectTexts(panel, texts);
    std::string line;
    for (const std::string& text : texts) line += (line.empty() ? "" : " | ") + text;
    say_("table: game-over panel: " + (line.empty() ? std::string("(no texts)") : line));
  }
  if (!over) seen_.panelShown = false;
}
