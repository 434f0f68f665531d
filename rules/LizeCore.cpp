/*
 * Turns runs of card codes into DdzCard plays, leaves the rule work to DdzCard and ClientPrompt,
 * and writes plays back out as small arrays or in display order. Entry points that take a wild
 * level first pass it through wildLevelOf, then decode the cards with buildPlay. Levels named for
 * wild cards are applied after decoding and before the play is classified or answered, because
 * they change what the play counts as. No state is kept between calls.
 */
#include "rules/LizeCore.h"

#include <algorithm>

#include "rules/ClientPrompt.h"

int LizeCore::wildLevelOf(int level) { return level >= 1 && level <= kLevelTwo ? level : 0; }

void LizeCore::buildPlay(CardSpan cards, DdzCard& play) {
  play = DdzCard();
  for (const signed char code : cards) {
    Card card;
    card.fromSeq(code);
    play.addCard(card, true);
  }
}

bool LizeCore::getCardIsLegal(CardSpan cards, int wildLevel) {
  wildLevel = wildLevelOf(wildLevel);
  DdzCard play;
  buildPlay(cards, play);
  // Wild level 0 reads the cards at face value first, so the listing of wild readings is reached
  // only when that finds no type and a wild rank exists.
  if (DdzCard::calcCardTypeRascal(play, 0) != DdzCardType::None) return true;
  if (wildLevel == 0) return false;
  std::vector<DdzCard> readings;
  return DdzCard::listRascalCardType(play, wildLevel, readings);
}

bool LizeCore::isBiggerCards(CardSpan cards, int wildLevel, const DdzCard& last, std::vector<DdzCard>& out) {
  out.clear();
  DdzCard play;
  buildPlay(cards, play);
  // ComplexOper works on a copy, so the caller's last play stays as it was.
  DdzCard lastCopy = last;
  return DdzCard::ComplexOper(lastCopy, play, wildLevelOf(wildLevel), out);
}

int LizeCore::classifyPlay(CardSpan cards, CardSpan levels, int wildLevel, DdzCard& play) {
  wildLevel = wildLevelOf(wildLevel);
  buildPlay(cards, play);
  if (wildLevel != 0 && !levels.empty()) {
    DdzCard::replaceCard(play, wildLevel, std::vector<int>(levels.begin(), levels.end()));
  }
  return DdzCard::calcCardTypeRascal(play, wildLevel);
}

int LizeCore::getCardTypeExt(CardSpan cards, CardSpan levels, int wildLevel) {
  DdzCard play;
  return classifyPlay(cards, levels, wildLevel, play);
}

int LizeCore::promptOutCards(bool leading, CardSpan hand, std::vector<DdzCard>& out, int wildLevel, CardSpan last,
                             CardSpan lastLevels) {
  wildLevel = wildLevelOf(wildLevel);
  DdzCard handPlay;
  buildPlay(hand, handPlay);
  if (leading) {
    ClientPrompt::promptGiveCard(handPlay, out, wildLevel);
  } else {
    DdzCard lastPlay;
    buildPlay(last, lastPlay);
    if (!lastLevels.empty()) {
      DdzCard::replaceCard(lastPlay, wildLevel, std::vector<int>(lastLevels.begin(), lastLevels.end()));
    }
    ClientPrompt::promptFollowCard(lastPlay, handPlay, out, wildLevel);
  }
  return static_cast<int>(out.size());
}

void LizeCore::getRascalReplaced(const DdzCard& play, signed char* levels, signed char& count, int capacity) {
  // Set before the null check, so a caller passing no buffer still reads a count of 0.
  count = 0;
  if (levels == nullptr) return;
  for (const Card& c : play.cards) {
    if (count >= capacity) break;
    // Wild cards without a replace level are skipped, so an index in levels is not a card index:
    // replace levels 0, 5, 0, 7 give 5, 7.
    if (c.isRascal && c.replaceLevel != 0) levels[count++] = c.replaceLevel;
  }
}

void LizeCore::getOriginCards(const DdzCard& play, signed char* codes, signed char& count, int capacity) {
  count = 0;
  if (codes == nullptr) return;
  for (const Card& c : play.cards) {
    if (count >= capacity) break;
    codes[count++] = c.seq;
  }
}

int LizeCore::effectiveLevel(const Card& card) { return card.replaceLevel != 0 ? card.replaceLevel : card.level; }

bool LizeCore::outCardCmpByLevel(const Card& a, const Card& b) { return effectiveLevel(a) < effectiveLevel(b); }

bool LizeCore::cmp_by_value(const std::pair<int, int>& a, const std::pair<int, int>& b) {
  return a.second > b.second;
}

void LizeCore::sortDdzCardByCount(const DdzCard& play, DdzCard& out) {
  out = DdzCard();
  int counts[kLevelSlots] = {};
  for (const Card& c : play.cards) {
    int level = effectiveLevel(c);
    if (level >= 0 && level < kLevelSlots) ++counts[level];
  }
  std::vector<std::pair<int, int>> groups;
  // Groups are built lowest level first, and the stable sort keeps that order among equal counts:
  // levels 3, 3, 5, 5, 5, 9, 9 come out as the fives, then the threes, then the nines.
  for (int level = 0; level < kLevelSlots; ++level)
    if (counts[level] > 0) groups.emplace_back(level, counts[level]);
  std::stable_sort(groups.begin(), groups.end(), cmp_by_value);
  // Each card joins once, at the first group of its level or of the level it
  // stands for; equal codes (two decks) are separate cards.
  std::vector<bool> placed(play.cards.size(), false);
  for (const auto& g : groups) {
    for (size_t i = 0; i < play.cards.size(); ++i) {
      const Card& c = play.cards[i];
      bool joins = c.level == g.first || (c.replaceLevel != 0 && c.replaceLevel == g.first);
      if (placed[i] || !joins) continue;
      placed[i] = true;
      // Added without the unique check, so a repeated code is kept.
      out.addCard(c, false);
    }
  }
}
