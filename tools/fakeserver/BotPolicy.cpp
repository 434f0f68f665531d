/*
 * Decides a bot's bids and plays from its hand alone or against the standing play, keeping no
 * state between calls. Bids compare a point count with a threshold. Leads try to shed the whole
 * hand before falling back to the lowest group, and follows take a suggestion from the client's
 * own rules after checking that it beats the standing play. An empty follow means that nothing
 * suitable was found.
 */
#include "tools/fakeserver/BotPolicy.h"

#include <algorithm>

#include "rules/ClientPrompt.h"
#include "rules/four/Client.h"

namespace fake {
namespace {

constexpr int kCallStrength = 4;
constexpr int kRobStrength = 7;
constexpr int kLeadGroupMax = 3;

// Four players double the bar: 8 points to call and 14 to rob, against 4 and 7 otherwise.
int threshold(int base, int players) { return players == 4 ? base * 2 : base; }

// The cards of the lowest level that is not the wild level (the wild cards
// when the hand holds nothing else), at most a trio.
Cards lowestGroup(const Cards& hand, int wildLevel) {
  // Zero stands for no level found yet, so it is still zero when the loop met nothing but wild
  // cards.
  int lowest = 0;
  for (CardSeq c : hand) {
    int level = seqToLevel(c);
    if (level == wildLevel) continue;
    if (lowest == 0 || level < lowest) lowest = level;
  }
  if (lowest == 0) lowest = wildLevel;
  Cards out;
  for (CardSeq c : hand)
    if (seqToLevel(c) == lowest && static_cast<int>(out.size()) < kLeadGroupMax) out.push_back(c);
  return out;
}

}  // namespace

// Both jokers and one two make 4 + 3 + 2 = 9 points: enough to call or rob with three players, but
// only to call with four.
int BotPolicy::strength(const Cards& hand) {
  int points = 0;
  for (CardSeq c : hand) {
    if (c == kBigJokerSeq) points += 4;
    else if (c == kSmallJokerSeq) points += 3;
    else if (seqToLevel(c) == kLevelTwo) points += 2;
  }
  return points;
}

bool BotPolicy::wantsCall(const Cards& hand, int players) {
  return strength(hand) >= threshold(kCallStrength, players);
}

bool BotPolicy::wantsRob(const Cards& hand, int players) {
  return strength(hand) >= threshold(kRobStrength, players);
}

// Tries the hand as it stands, then the first reading with wild cards substituted. That reading is
// classified again before use, because it has been turned back into cards and substitutes.
ThreePlay BotPolicy::threeLead(const Cards& hand, int wildLevel) {
  ThreePlay whole{hand, {}};
  DdzCard asIs = ThreeRules::classify(whole, wildLevel);
  if (asIs.type != DdzCardType::None) return whole;
  std::vector<DdzCard> readings;
  if (DdzCard::listRascalCardType(ThreeRules::toPlay(hand), wildLevel, readings)) {
    ThreePlay read{ThreeRules::seqsOf(readings.front()), ThreeRules::substitutesOf(readings.front(), wildLevel)};
    if (ThreeRules::classify(read, wildLevel).type != DdzCardType::None) return read;
  }
  return ThreePlay{lowestGroup(hand, wildLevel), {}};
}

ThreePlay BotPolicy::threeFollow(const Cards& hand, const ThreePlay& standing, int wildLevel) {
  DdzCard last = ThreeRules::classify(standing, wildLevel);
  CandidateList list;
  ClientPrompt::promptFollowCard(last, ThreeRules::toPlay(hand), list, wildLevel);
  // Candidates are tried in the order of the prompt, and the first that passes is played, even if
  // a later one would cost less.
  for (const DdzCard& candidate : list) {
    ThreePlay play{ThreeRules::seqsOf(candidate), ThreeRules::substitutesOf(candidate, wildLevel)};
    // Only what the server's own judge accepts leaves.
    if (ThreeRules::holds(hand, play.cards) && ThreeRules::beats(ThreeRules::classify(play, wildLevel), last))
      return play;
  }
  return {};
}

Cards BotPolicy::fourLead(const Cards& hand) {
  if (tarvu_ddz::client::analyseType(hand) != 0) return hand;
  // Level 0 is passed because this game sets no wild level aside. The hand must hold a card, as
  // the last fallback plays the front of the group.
  Cards group = lowestGroup(hand, 0);
  if (tarvu_ddz::client::analyseType(group) != 0) return group;
  return Cards{group.front()};
}

Cards BotPolicy::fourFollow(const Cards& hand, const Cards& standing) {
  tarvu_ddz::client::Tips tips(hand, standing);
  Cards first = tips.next();
  // Only the first tip is considered; if it does not compare as higher, the bot passes.
  if (!first.empty() && tarvu_ddz::client::compare(first, standing) == 1) return first;
  return {};
}

}  // namespace fake
