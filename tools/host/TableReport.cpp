/*
 * Turns the state of the table scene into lines by comparing it with seen_, the memory of what was
 * there at the last look. look() does the comparing: a difference is stored and, where it means
 * something to a watcher, said once through say_. Its order matters, since the game-over flag is
 * updated before the seats are read and decides whether cards count as a play or as a hand still
 * held. heard() runs look() first and then reads the message itself for a pass that left nothing
 * on screen. A different table pointer starts the memory afresh.
 */
#include "tools/host/TableReport.h"

#include <algorithm>

#include "app/ui/DialogRoot.h"
#include "net/link/SceneMessages.h"
#include "net/link/ScenePayload.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "net/proto/RecordKeys.h"
#include "rules/CardCodes.h"
#include "rules/four/ActionInfo.h"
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
// Card codes above this number belong to a further deck and are folded back by seqOf().
constexpr int kDeckCards = 54;
// The player id of a four-player table action.
constexpr short kKeyActionPlayer = -399;

// Named apart from the table below because heard() compares a seat's remembered prompt with it.
constexpr const char* kPassPicture = "gameScene/buchu.png";
constexpr const char* kNoBiggerPicture = "gameScene/noBig.png";
// The prompts a seat shows, by picture.
constexpr struct {
  const char* picture;
  const char* words;
} kPrompts[] = {
    {"gameScene/jiaodizhu.png", "calls the landlord"}, {"gameScene/bujiao.png", "does not call"},
    {"gameScene/qiangdizhu.png", "robs the landlord"}, {"gameScene/buqiang.png", "does not rob"},
    {kPassPicture, "passes"},                          {kNoBiggerPicture, "has nothing bigger"},
};

// Null for a picture not in the list and for the empty string of a seat without a prompt; the
// caller then says nothing.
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

// Folds the codes of further decks onto 1..54: 55 gives 54 % 54 + 1 = 1, and 108 gives 107 % 54 +
// 1 = 54. Subtracting one first keeps 108 from becoming 0.
int seqOf(signed char code) { return code > kDeckCards ? (code - 1) % kDeckCards + 1 : code; }

// Face order from 3 up to the big joker.
int faceOrder(signed char code) { return numberToLevel(seqToNumber(seqOf(code))); }

const char* faceOf(signed char code) {
  const int number = seqToNumber(seqOf(code));
  // The range check keeps the index inside kFaces for a code that is no card.
  return number >= 1 && number <= 15 ? kFaces[number] : "?";
}

std::string signedNumber(const std::string& text) {
  // "300" becomes "+300", while "-300" and an empty text stay as they are.
  return text.empty() || text[0] == '-' || text[0] == '+' ? text : "+" + text;
}

// The text of a node under root by its path, "" when it is missing or hidden.
std::string textAt(eng::Node* root, const char* path) {
  eng::Node* node = root == nullptr ? nullptr : eng::ui::findChild(root, path);
  return node != nullptr && node->isVisibleInTree() ? drv::shownText(node) : std::string();
}

bool shownAt(eng::Node* root, const char* path) {
  eng::Node* node = root == nullptr ? nullptr : eng::ui::findChild(root, path);
  return node != nullptr && node->isVisibleInTree();
}

// The seat of the player with that id, -1 when nobody at the table has it.
int seatOfPlayer(PlayerManager* seats, int64_t playerId, int players) {
  // Id 0 stands for no player: the loop is not entered and the result is -1, so an id missing from
  // a message matches no seat.
  for (int seat = 0; seat < players && seats != nullptr && playerId != 0; ++seat) {
    if (seats->getUserInfo(seat).userId == playerId) return seat;
  }
  return -1;
}

}  // namespace

const char* TableReport::levelFace(int level) {
  // Levels follow the order of play while kFaces is indexed by card number, so the level is
  // converted first.
  const int number = levelToNumber(level);
  return number >= 1 && number <= 15 ? kFaces[number] : "?";
}

std::string TableReport::cardsText(const std::vector<signed char>& cards) {
  std::vector<signed char> sorted = cards;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](signed char a, signed char b) { return faceOrder(a) < faceOrder(b); });
  std::string out;
  for (signed char code : sorted) out += (out.empty() ? "" : " ") + std::string(faceOf(code));
  return out;
}

std::string TableReport::shownCardsText(const std::vector<const PokerCard*>& cards) {
  std::vector<const PokerCard*> sorted = cards;
  // The sort is stable, so an unchanged set of cards gives the same text again. lookAtSeats()
  // relies on this, since it detects a new play by comparing these texts.
  std::stable_sort(sorted.begin(), sorted.end(), [](const PokerCard* a, const PokerCard* b) {
    return faceOrder(a->getCardData()) < faceOrder(b->getCardData());
  });
  std::string out;
  for (const PokerCard* card : sorted) {
    out += (out.empty() ? "" : " ") + std::string(faceOf(card->getCardData()));
    // A wild card is placed by its own face, not by its reading; the reading is added only when
    // one has been set, that is above zero.
    if (card->getIsLizi() && card->getLizeReplaceLevel() > 0) {
      out += std::string("(as ") + levelFace(card->getLizeReplaceLevel()) + ")";
    }
  }
  return out;
}

std::string TableReport::seatName(int seat, int players) {
  static const char* const kThree[] = {"you", "right", "left"};
  static const char* const kFour[] = {"you", "right", "top", "left"};
  // Seat 2 is "left" at three players but "top" at four, so the count has to be right. Other
  // counts and seats outside the range give "seat N" and never index the arrays.
  if (seat < 0 || seat >= players || players < 3 || players > 4) return "seat " + std::to_string(seat);
  return players == 4 ? kFour[seat] : kThree[seat];
}

std::string TableReport::seatLabel(BaseGameScene* table, int seat, int players) const {
  std::string label = seatName(seat, players);
  PlayerManager* seats = table->getPlayerManager();
  if (seats != nullptr && seat >= 0 && seat < players && !seats->getUserInfo(seat).nickname.empty()) {
    label += " (" + seats->getUserInfo(seat).nickname + ")";
  }
  return label;
}

void TableReport::look(BaseGameScene* table) {
  // Also taken for null: the memory is cleared, the return below follows, and a table shown later
  // is told from the start.
  if (table != table_) {
    table_ = table;
    seen_ = Seen();
  }
  if (table == nullptr || table->getCardManager() == nullptr || table->getViewManager() == nullptr) return;
  CardManager* cards = table->getCardManager();
  eng::Layer* layer = table->getTableLayer();
  const int counted = table->getPlayerManager() == nullptr ? 0 : table->getPlayerManager()->getPlayerCount();
  // A count other than four, including zero, is treated as three. Seat numbers thus stay within
  // the four entries of seen_.played and seen_.prompt.
  const int players = counted == kSeats ? kSeats : 3;
  seen_.players = players;

  const int wild = cards->getLizeLevel();
  if (wild != seen_.wild) {
    // A rank of zero is stored without a line, so the same wild rank in a later round is told
    // again.
    seen_.wild = wild;
    if (wild > 0) say_(std::string("table: the wild rank is ") + levelFace(wild));
  }

  const bool over = table->getGameState() == GameStatus::GameOver;
  if (!over && seen_.gameOver) {
    // A new round: who played last and the deal start afresh.
    seen_.lastPlayer = -1;
    // Lets the first hand of the new round mark the "deal" moment again.
    seen_.dealt = false;
  }
  // Must run before seen_.gameOver is set below, as the difference between the two is what makes
  // the game over told once.
  if (over && !seen_.gameOver) tellGameOver(table, players);
  seen_.gameOver = over;

  // The hand, once the deal's animation has put it down.
  HandCards* hand = cards->getHand();
  // A hand still being dealt is skipped, or each card put down could bring a line of its own.
  // After the game is over, tellGameOver() has already told what is left.
  if (!over && hand != nullptr && !hand->isDealing()) {
    std::vector<signed char> now;
    cards->getHandCards(now);
    // A hand that shrinks after an own play differs too and is told again; an empty one is only
    // remembered.
    if (now != seen_.hand) {
      seen_.hand = now;
      if (!now.empty()) {
        say_("table: your hand (" + std::to_string(now.size()) + "): " + cardsText(now));
        if (!seen_.dealt) mark("deal");
        seen_.dealt = true;
      }
    }
  }

  // What a seat did comes before what the own seat shows because of it.
  lookAtSeats(table, players, false);
  // This second pass tells only the own seat's "nothing bigger" and leaves the rest to the first.
  lookAtSeats(table, players, true);

  // The card views or the seats know the landlord, whichever the table tells.
  int landlord = cards->getLordSeatType();
  PlayerManager* seats = table->getPlayerManager();
  if (landlord < 0 && seats != nullptr && seats->getLordChair() >= 0) landlord = seats->getLordSeatType();
  if (landlord != seen_.landlord) {
    // A landlord below zero is stored silently, so the next one is told even when it is the same
    // seat.
    seen_.landlord = landlord;
    if (landlord >= 0) {
      say_("table: the landlord is " + seatName(landlord, players) + ", base score " +
           std::to_string(table->getBaseScore()));
    }
  }

  auto* clock = layer == nullptr ? nullptr : dynamic_cast<ClockNode*>(layer->getChildByTag(kTagClock));
  const bool ticking = clock != nullptr && clock->isVisible();
  const int clockSeat = ticking ? clock->getSeat() : -1;
  const int clockType = ticking ? clock->getClockType() : -1;
  // Only seat and type are compared. The seconds change all the time and would bring a line at
  // each look.
  if (clockSeat != seen_.clockSeat || clockType != seen_.clockType) {
    seen_.clockSeat = clockSeat;
    seen_.clockType = clockType;
    if (ticking) {
      say_("table: clock on " + seatName(clockSeat, players) + ", " + std::to_string(clock->getSeconds()) + " s " +
           clockWhat(clockType));
      // Seat 0 is the own seat; the clocks of other players are told but mark no moment.
      if (clockSeat == 0 && !over) mark("turn");
    }
  }

  // Tried at each look while the game is over, since the panel may open or fill well after the
  // status changes.
  if (over) tellPanel(table, players);
  if (!over) seen_.panelShown = false;
}

std::string TableReport::waitingFor() const {
  if (table_ == nullptr) return "no table on screen";
  // Game over is checked before the clock, so a clock still remembered from the round does not
  // hide it.
  if (seen_.gameOver) return seen_.panelShown ? "the game is over, the panel shows" : "the game is over";
  if (seen_.clockSeat < 0) return "no clock runs";
  return "the clock on " + seatName(seen_.clockSeat, seen_.players) + " " + clockWhat(seen_.clockType);
}

// Runs twice for each look. With own false it handles the prompts and plays of the seats, except
// the own "nothing bigger"; with own true it handles that one prompt alone.
void TableReport::lookAtSeats(BaseGameScene* table, int players, bool own) {
  CardManager* cards = table->getCardManager();
  eng::Layer* layer = table->getTableLayer();
  for (int seat = 0; seat < players && layer != nullptr; ++seat) {
    auto* sprite = dynamic_cast<eng::Sprite*>(layer->getChildByTag(kTagOperPromptFirst + seat));
    // A hidden sprite counts as no prompt. The empty picture is stored too, so a second pass by
    // the same seat is told again after the first was cleared.
    const std::string picture = sprite != nullptr && sprite->isVisible() ? sprite->getPicture() : std::string();
    // The own seat's "nothing bigger" answers another seat's play.
    const bool answer = seat == 0 && picture == kNoBiggerPicture;
    if (answer == own && picture != seen_.prompt[seat]) {
      seen_.prompt[seat] = picture;
      if (const char* words = promptWords(picture)) {
        // After the game is over a prompt is remembered but not said.
        if (!seen_.gameOver) say_("table: " + seatName(seat, players) + ": " + words);
      }
    }
    if (own) continue;
    std::vector<const PokerCard*> shown;
    if (OOutCards* out = cards->getOut()) {
      for (const PokerCard* card : out->getPool(seat)) {
        if (card->isVisible()) shown.push_back(card);
      }
    }
    const std::string played = shownCardsText(shown);
    if (played != seen_.played[seat]) {
      seen_.played[seat] = played;
      // Cards taken off the table are remembered as an empty text, so the same faces played again
      // still count as a new play.
      if (played.empty()) continue;
      if (seen_.gameOver) {
        say_("table: " + seatName(seat, players) + " still holds: " + played);
      } else {
        say_("table: " + seatName(seat, players) + ": plays " + played);
        // Kept for tellGameOver(), which takes the last seat told to play as the one that went
        // out. Cards laid open after the end must not change it.
        seen_.lastPlayer = seat;
      }
    }
  }
}

void TableReport::tellGameOver(BaseGameScene* table, int players) {
  say_("table: game over, multiple " + std::to_string(table->getTotalMultiple()));
  // Below zero when no play was told in this round; the line about who went out is then left out.
  const int winner = seen_.lastPlayer;
  if (winner >= 0) {
    // The side is named only when the landlord is known: with landlord 1, winner 1 gives the
    // landlord and winner 2 the farmers.
    const std::string side = seen_.landlord < 0           ? ""
                             : winner == seen_.landlord ? ": the landlord wins"
                                                         : ": the farmers win";
    say_("table: " + seatName(winner, players) + (winner == 0 ? " go out" : " goes out") + side);
  }
  std::vector<signed char> left;
  table->getCardManager()->getHandCards(left);
  if (!left.empty() && winner != 0) say_("table: you still hold: " + cardsText(left));
}

void TableReport::tellPanel(BaseGameScene* table, int players) {
  auto* panel = dynamic_cast<const GameoverNode*>(gameOverPanel(table));
  eng::Node* root = panel == nullptr ? nullptr : panel->getLayout();
  // The panel fills its rows a moment after it opens.
  if (root == nullptr || seen_.panelShown || textAt(root, "Node_1/Text_1").empty()) return;
  // Set only once the first row has a name, so earlier looks at a panel not yet filled simply try
  // again.
  seen_.panelShown = true;
  std::string head = std::string("table: game-over panel: ") + (panel->isWin() ? "you win" : "you lose") +
                     "; your beans " + textAt(root, "AtlasLabel_coin") + ", tickets " +
                     textAt(root, "AtlasLabel_ticket") + ", win rate " + textAt(root, "AtlasLabel_winRate") + "%";
  // textAt() gives an empty string for a hidden node as well, so a part the panel does not show
  // leaves no words in the line.
  const std::string vip = textAt(root, "vip/AtlasLabel_vip");
  if (!vip.empty()) head += ", VIP " + vip;
  const std::string won = textAt(root, "ticketBg/AtlasLabel_addTicket");
  if (!won.empty()) head += ", tickets won +" + won;
  say_(head);
  PlayerManager* seats = table->getPlayerManager();
  for (int row = 0; row < GameoverNode::kMaxRows; ++row) {
    // Rows count from 0 and their nodes from 1: row 0 is "Node_1".
    const std::string path = "Node_" + std::to_string(row + 1);
    eng::Node* line = eng::ui::findChild(root, path);
    if (line == nullptr || !line->isVisibleInTree()) continue;
    const std::string name = textAt(line, "Text_1");
    if (name.empty()) continue;
    // The own row by the panel's own mark, the others by the names at the table.
    std::string who = row == panel->getSelfRow() ? "you (" + name + ")" : name;
    // Starts at 1 because seat 0 is the own one, which the panel's mark has settled already. A
    // name found at no seat is told as it is.
    for (int seat = 1; seat < players && seats != nullptr && row != panel->getSelfRow(); ++seat) {
      if (seats->getUserInfo(seat).nickname == name) who = seatLabel(table, seat, players);
    }
    // A finished line reads like "table:   left (bot0): farmer, multiple 12, beans -300".
    std::string text = "table:   " + who + (shownAt(line, "lord") ? ": landlord" : ": farmer") + ", multiple " +
                       textAt(line, "Text_2") + ", beans " + signedNumber(textAt(line, "Text_3"));
    if (shownAt(line, "tip_1")) text += ", capped";
    if (shownAt(line, "tip")) text += ", with the tip mark";
    const std::string extra = textAt(line, "sendBg/AtlasLabel_coin");
    if (shownAt(line, "sendBtn") && !extra.empty()) text += ", VIP extra " + extra;
    say_(text);
  }
  // Marked after the last row, so the picture belongs to a panel that has been told in full.
  mark("game-over");
}

void TableReport::heard(BaseGameScene* table, int id, const ScenePayload& payload) {
  // Comes first so that seen_.prompt is up to date when it is compared at the end, and so that
  // visible changes are told before the pass.
  look(table);
  if (table == nullptr || id != kSceneMsgGameAction || payload.record() == nullptr) return;
  PlayerManager* seats = table->getPlayerManager();
  if (seats == nullptr || seats->getPlayerCount() != kSeats) return;
  // A four-player pass that closes a trick is shown and cleared by one
  // message: told from the message itself.
  const IDataX& record = *payload.record();
  int32_t mode = 0;
  int length = 0;
  int64_t playerId = 0;
  if (!record.GetInt(record_keys::kActionMode, mode) || mode != tarvu_ddz::kActionModePlayCard) return;
  record.GetInt64(kKeyActionPlayer, playerId);
  // Called without a buffer to get the length; the second call below fills a string of that size.
  record.GetBytes(record_keys::kActionData, nullptr, length);
  // A negative length is raised to 0, as it would turn into a huge size in the conversion to
  // size_t.
  std::string data(static_cast<size_t>(std::max(0, length)), '\0');
  if (length > 0 && !record.GetBytes(record_keys::kActionData, reinterpret_cast<unsigned char*>(&data[0]), length)) {
    return;
  }
  tarvu_ddz::ActionInfoPlay play;
  // A play that has cards is left to look(), which reads them from the table; only an empty card
  // list is a pass.
  if (!play.decode(data.data(), static_cast<int>(data.size())) || !play.cards.empty()) return;
  const int seat = seatOfPlayer(seats, playerId, kSeats);
  // Leaves out the own seat and an unknown player (-1). A pass prompt that look() saw has been
  // told already and is stored in seen_.prompt, so it is not said twice.
  if (seat > 0 && seen_.prompt[seat] != kPassPicture && !seen_.gameOver) {
    say_("table: " + seatName(seat, kSeats) + ": passes");
  }
}
