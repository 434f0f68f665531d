/*
 * Compares the client's picture of a round with the fake server's table and returns one line of
 * text per difference. RoundCompare::round checks what the views show and then hands the same list
 * to reading, which checks the table's internal round; panel separately checks the game-over rows
 * against the settlement. How much is compared depends on the server's phase, since the landlord,
 * the turn and the standing play are looked at just while it is Playing. The functions read both
 * sides without changing them, so a call's moment decides whether a difference means anything.
 */
#include "tools/roundcheck/RoundCompare.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "engine/ui/LayoutLoader.h"
#include "table/scenes/BaseGameScene.h"
#include "table/views/CardManager.h"
#include "table/views/PlayerManager.h"
#include "table/views/HandCards.h"
#include "tools/driver/Lookup.h"
#include "table/scenes/TableRound.h"
#include "tools/fakeserver/FourTable.h"
#include "tools/fakeserver/Table.h"
#include "tools/fakeserver/ThreeTable.h"

namespace check {
namespace {

// Takes a copy and sorts it, so two hands with the same cards in another order give equal text:
// {5, 3} and {3, 5} both become "[3 5]". Duplicates stay visible.
std::string cardsText(std::vector<int> cards) {
  std::sort(cards.begin(), cards.end());
  std::string out;
  for (int c : cards) out += (out.empty() ? "" : " ") + std::to_string(c);
  return "[" + out + "]";
}

// Keeps the order, unlike cardsText, because it shows the wild readings, which are compared
// position by position.
std::string listText(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
  return "[" + out + "]";
}

// Both values must suit == and std::to_string, which is why callers cast sizes, chairs and levels
// to int first. A bool is printed as 1 or 0.
template <typename A, typename B>
void expectSame(std::vector<std::string>& out, const std::string& what, const A& client, const B& server) {
  if (client == server) return;
  out.push_back(what + ": client " + std::to_string(client) + ", server " + std::to_string(server));
}

// The text under the panel's row (found by name anywhere under the panel).
std::string textAt(const eng::Node& panel, const std::string& row, const std::string& name) {
  // A missing row, or a child that is not a text, gives "(none)", which then turns up as a
  // difference instead of stopping the check.
  eng::Node* line = drv::findByName(&panel, row);
  auto* text = line == nullptr ? nullptr : dynamic_cast<eng::ui::Text*>(eng::ui::findChild(line, name));
  return text == nullptr ? std::string("(none)") : text->getString();
}

std::string changeText(int change) {
  // Widened before the sign is turned, as the lowest int has no positive counterpart in int. So
  // 1500 gives "+1500" and -300 gives "-300"; zero takes the minus sign.
  const long long shown = change > 0 ? change : -static_cast<long long>(change);
  return (change > 0 ? "+" : "-") + std::to_string(shown);
}

}  // namespace

std::vector<std::string> RoundCompare::round(const BaseGameScene& table, const fake::Table& server) {
  std::vector<std::string> out;
  const CardManager* cards = table.getCardManager();
  const PlayerManager* players = table.getPlayerManager();
  // Without these views nothing else can be read, so this one line is the whole answer.
  if (cards == nullptr || players == nullptr) return {"the table has no card or player views"};
  const int own = server.clientChair();
  expectSame(out, "own chair", static_cast<int>(players->getSelfChairId()), own);

  // The deal shows the hand card by card: it is the server's once dealt.
  const HandCards* dealing = cards->getHand();
  // Leaves before reading as well, so during the deal the own chair is all that is compared.
  if (dealing != nullptr && dealing->isDealing()) return out;
  std::vector<signed char> held;
  cards->getHandCards(held);
  // The client holds cards as signed char; as ints they can be sorted and printed as numbers like
  // the server's.
  const std::string clientHand = cardsText(std::vector<int>(held.begin(), held.end()));
  const fake::Cards& serverCards = server.hand(own);
  const std::string serverHand = cardsText(std::vector<int>(serverCards.begin(), serverCards.end()));
  if (clientHand != serverHand) out.push_back("own hand: client " + clientHand + ", server " + serverHand);

  if (server.phase() == fake::Table::Phase::Playing) {
    expectSame(out, "landlord", static_cast<int>(players->getLordChair()), server.lordChair());
    for (int chair = 0; chair < server.players(); ++chair) {
      // The own seat is left out because its hand was compared card by card above; reading covers
      // the counts of all chairs.
      if (chair == own) continue;
      expectSame(out, "cards left at chair " + std::to_string(chair), cards->getLeftCardNum(players->getSeatType(chair)),
                 static_cast<int>(server.hand(chair).size()));
    }
  }
  if (server.phase() != fake::Table::Phase::Seated)
    expectSame(out, "multiple", table.getTotalMultiple(), server.totalMultiple());
  reading(out, table.round(), server);
  return out;
}

// Appends to the caller's list and stops early by phase: Seated compares the own chair alone,
// other phases before Playing add the multiple, and Playing goes on to the rest.
void RoundCompare::reading(std::vector<std::string>& out, const TableRound& round, const fake::Table& server) {
  expectSame(out, "the round's own chair", round.ownChair(), server.clientChair());
  if (server.phase() == fake::Table::Phase::Seated) return;
  expectSame(out, "the round's multiple", round.multiple(), server.totalMultiple());
  if (server.phase() != fake::Table::Phase::Playing) return;
  expectSame(out, "the round's landlord", round.lordChair(), server.lordChair());
  expectSame(out, "the round's turn", round.turnChair(), server.turnChair());
  for (int chair = 0; chair < server.players(); ++chair)
    expectSame(out, "the round's cards left at chair " + std::to_string(chair), round.cardsLeft(chair),
               static_cast<int>(server.hand(chair).size()));
  // These defaults mean that nothing stands. They hold for a table of neither kind below, and
  // substitutes stays empty at a FourTable, where the client must then have no wild readings
  // either.
  int standingChair = -1;
  fake::Cards standing;
  std::vector<int> substitutes;
  if (const auto* three = dynamic_cast<const fake::ThreeTable*>(&server)) {
    expectSame(out, "the round's wild level", static_cast<int>(round.wildLevel()), three->laiziLevel());
    standingChair = three->standingChair();
    standing = three->standingPlay().cards;
    substitutes = three->standingPlay().substitutes;
  } else if (const auto* four = dynamic_cast<const fake::FourTable*>(&server)) {
    standingChair = four->standingChair();
    standing = four->standingPlay();
  }
  // The turn coming back to the chair whose play stands means that nobody beat it. With chair 1's
  // play standing, turn 2 expects no lead, while turn 1 expects the lead.
  const bool leads = standingChair < 0 || standingChair == server.turnChair();
  expectSame(out, "the round's lead", round.leads(), leads);
  // A leading player has nothing to beat, so whatever standing play the client still keeps is not
  // compared.
  if (leads) return;
  const TableRound::Play& play = round.standing();
  expectSame(out, "the round's standing chair", play.chair, standingChair);
  const std::string clientCards = cardsText(std::vector<int>(play.cards.begin(), play.cards.end()));
  const std::string serverCards = cardsText(std::vector<int>(standing.begin(), standing.end()));
  if (clientCards != serverCards)
    out.push_back("the round's standing play: client " + clientCards + ", server " + serverCards);
  const std::vector<int> levels(play.levels.begin(), play.levels.end());
  if (levels != substitutes)
    out.push_back("the round's wild readings: client " + listText(levels) + ", server " + listText(substitutes));
}

std::vector<std::string> RoundCompare::panel(const eng::Node& panel, const fake::Table& server) {
  std::vector<std::string> out;
  const std::vector<fake::Settlement>& settled = server.settlement();
  if (settled.empty()) return {"the panel shows but the server settled nothing"};
  // The landlord plays against all the others, so this is also the factor on the landlord's
  // multiple.
  const int farmers = server.players() - 1;
  for (int row = 0; row < server.players(); ++row) {
    const std::string line = "Node_" + std::to_string(row + 1);
    const std::string name = textAt(panel, line, "Text_1");
    int chair = -1;
    // Rows are matched to chairs by nickname, so their order on the panel does not matter. This
    // needs distinct nicknames: with two alike, the higher chair would be taken for both rows.
    for (int c = 0; c < server.players(); ++c)
      if (server.player(c).nickname == name) chair = c;
    if (chair < 0) {
      out.push_back("panel row " + std::to_string(row + 1) + " names " + name + ", no player of the table");
      continue;
    }
    const fake::Settlement& s = settled[static_cast<size_t>(chair)];
    // With a total of 12, a three-player table expects 24 in the landlord's row and 12 in each
    // farmer's; with four players the landlord's is 36.
    const int multiple = server.totalMultiple() * (chair == server.lordChair() ? farmers : 1);
    const std::string shownMultiple = textAt(panel, line, "Text_2");
    if (shownMultiple != std::to_string(multiple))
      out.push_back("panel multiple of " + name + ": " + shownMultiple + ", settled with " + std::to_string(multiple));
    const std::string shownChange = textAt(panel, line, "Text_3");
    if (shownChange != changeText(s.change))
      out.push_back("panel change of " + name + ": " + shownChange + ", settled " + changeText(s.change));
    // Checked on the server's own number, so it is reported even when the panel shows the same
    // zero.
    if (s.change == 0) out.push_back("panel row of " + name + ": a round played for nothing");
  }
  return out;
}

}  // namespace check
