/*
 * Finds the plays a player can be offered, either to lead or to follow the last play. To follow,
 * the last play is classified first, then a compact search is tried; when that cannot answer, the
 * searches on whole plays run, chosen by the type of the last play. Those put plays of the same
 * type before bombs and the nuke, and a final filter drops whatever does not beat the last play.
 * The order of the list matters, because its first candidate is the one a trustee plays.
 */
#include "rules/ClientPrompt.h"

#include <algorithm>

#include "rules/CardCheck.h"
#include "rules/FollowSearch.h"
#include "rules/HintSearch.h"
#include "rules/RascalHintSearch.h"

namespace {

// Soft bombs, natural bombs and the nuke: the tail of every follow list.
void bombsTail(const DdzCard& hand, int wildLevel, CandidateList& list) {
  // Level 0 lies below every real level, so bombs of any rank are searched: each can answer a play
  // that is not a bomb.
  iteratorFindBomb_rascal(hand, 0, wildLevel, list);
  iteratorFindBomb(hand, 0, wildLevel, list);
  iteratorFindNuke(hand, wildLevel, list);
}

using GroupSearch = void (*)(const DdzCard&, int, int, CandidateList&);
using ChainSearch = void (*)(const DdzCard&, int, int, int, CandidateList&);

void followGroup(const DdzCard& hand, int level, int wildLevel, CandidateList& list, GroupSearch natural,
                 GroupSearch wild) {
  // All searches add to one list, so their order is the order of the candidates: natural plays,
  // then those using wild cards, then the bombs.
  natural(hand, level, wildLevel, list);
  wild(hand, level, wildLevel, list);
  bombsTail(hand, wildLevel, list);
}

void followChain(const DdzCard& hand, int start, int length, int wildLevel, CandidateList& list,
                 ChainSearch natural, ChainSearch wild) {
  // start is the lowest level of the chain to beat, not its top; followClassified works it out.
  natural(hand, start, length, wildLevel, list);
  wild(hand, start, length, wildLevel, list);
  bombsTail(hand, wildLevel, list);
}

}  // namespace

// This and the wrappers below only pair the natural search of a type with its wild-card
// counterpart; the shared helpers fix the order.
void followSolo(const DdzCard& hand, int level, int wildLevel, CandidateList& list) {
  followGroup(hand, level, wildLevel, list, iteratorFindSolo, iteratorFindSolo_rascal);
}
void followPair(const DdzCard& hand, int level, int wildLevel, CandidateList& list) {
  followGroup(hand, level, wildLevel, list, iteratorFindPair, iteratorFindPair_rascal);
}
void followTrio(const DdzCard& hand, int level, int wildLevel, CandidateList& list) {
  followGroup(hand, level, wildLevel, list, iteratorFindTrio, iteratorFindTrio_rascal);
}
void followTrioWithSolo(const DdzCard& hand, int level, int wildLevel, CandidateList& list) {
  followGroup(hand, level, wildLevel, list, iteratorFindTrioWithSolo, iteratorFindTrioWithSolo_rascal);
}
void followTrioWithPair(const DdzCard& hand, int level, int wildLevel, CandidateList& list) {
  followGroup(hand, level, wildLevel, list, iteratorFindTrioWithPair, iteratorFindTrioWithPair_rascal);
}
void followFourWith2Solo(const DdzCard& hand, int level, int wildLevel, CandidateList& list) {
  followGroup(hand, level, wildLevel, list, iteratorFindFourWith2Solo, iteratorFindFourWith2Solo_rascal);
}
void followFourWith2Pair(const DdzCard& hand, int level, int wildLevel, CandidateList& list) {
  followGroup(hand, level, wildLevel, list, iteratorFindFourWith2Pair, iteratorFindFourWith2Pair_rascal);
}
void followSoloChain(const DdzCard& hand, int start, int length, int wildLevel, CandidateList& list) {
  followChain(hand, start, length, wildLevel, list, iteratorFindSoloChain, iteratorFindSoloChain_rascal);
}
void followPairChain(const DdzCard& hand, int start, int length, int wildLevel, CandidateList& list) {
  followChain(hand, start, length, wildLevel, list, iteratorFindPairChain, iteratorFindPairChain_rascal);
}
void followTrioChain(const DdzCard& hand, int start, int length, int wildLevel, CandidateList& list) {
  followChain(hand, start, length, wildLevel, list, iteratorFindTrioChain, iteratorFindTrioChain_rascal);
}
void followTrioWithSoloChain(const DdzCard& hand, int start, int length, int wildLevel, CandidateList& list) {
  followChain(hand, start, length, wildLevel, list, iteratorFindTrioWithSoloChain,
              iteratorFindTrioWithSoloChain_rascal);
}
void followTrioWithPairChain(const DdzCard& hand, int start, int length, int wildLevel, CandidateList& list) {
  followChain(hand, start, length, wildLevel, list, iteratorFindTrioWithPairChain,
              iteratorFindTrioWithPairChain_rascal);
}

void followBombMix(const DdzCard& hand, int level, int wildLevel, CandidateList& list) {
  // The last play's level limits only the soft bombs. Natural bombs are searched from level 0,
  // since even a low one beats a soft bomb.
  iteratorFindBomb_rascal(hand, level, wildLevel, list);
  iteratorFindBomb(hand, 0, wildLevel, list);
  iteratorFindNuke(hand, wildLevel, list);
}

void followBomb(const DdzCard& hand, int level, int wildLevel, CandidateList& list) {
  // The last bomb is natural, so soft bombs are not searched, and natural ones only against its
  // level.
  iteratorFindBomb(hand, level, wildLevel, list);
  iteratorFindNuke(hand, wildLevel, list);
}

void ClientPrompt::promptGiveCard(DdzCard& hand, CandidateList& list, int) {
  if (hand.cards.empty()) {
    list.clear();
    return;
  }
  // This reorders the caller's hand, and it puts the lowest card at the back: from K, 9 and 4 the
  // 4 is offered.
  hand.sortByLevelDesc();
  // One new play of the lowest card; the list's first old play lends its room.
  list.resize(1);
  DdzCard& one = list[0];
  one.cards.assign(1, hand.cards.back());
  // The offered card is left unclassified, and values from an old play in this slot are wiped.
  one.setTypeLenLevel(DdzCardType::None, 0, 0);
}

namespace {

// The candidates of the compact search as the caller's plays; the list's
// old plays are overwritten (their room reused) or destroyed.
void toPlays(const SearchHand& hand, const CandidateBuffer& found, CandidateList& list) {
  // resize keeps the plays already there, so each one must have its cards cleared and its type,
  // length and level set anew below.
  list.resize(static_cast<size_t>(found.size()));
  for (int i = 0; i < found.size(); ++i) {
    const FastCandidate& c = found[i];
    DdzCard& d = list[static_cast<size_t>(i)];
    d.cards.clear();
    d.cards.reserve(c.n);
    for (int k = 0; k < c.n; ++k) {
      // at[k] is an index into the cards of the hand that was searched, so hand must be the same
      // SearchHand that produced found.
      Card& card = d.cards.emplace_back(hand.cards[c.at[k]]);
      // A nonzero entry is the level a wild card stands for; 0 marks a card played as itself.
      if (c.stands[k] != 0) {
        card.isRascal = true;
        card.replaceLevel = c.stands[k];
      }
    }
    d.setTypeLenLevel(c.cls.type, c.cls.length, c.cls.level);
  }
}

// The last play classified once.
PlayClass classifyLast(DdzCard& last, int wildLevel) {
  // The result is also written into last itself, and followClassified later reads it from there.
  DdzCard::calcCardTypeRascal(last, wildLevel);
  return {last.type, last.length, last.level};
}

// The compact search when it can answer: the hand made of plain cards, the
// candidates within its buffer.
bool followCompact(const PlayClass& last, const DdzCard& hand, CandidateList& list, int wildLevel) {
  // Both buffers keep their room between calls, and each thread has its own pair, so searches on
  // different threads do not overwrite each other.
  static thread_local SearchHand h;
  static thread_local CandidateBuffer found;
  // The hand must be read before the search uses it. On false the caller's list has not been
  // touched, and the caller falls back to the other searches.
  if (!h.read(hand, wildLevel) || !searchFollow(h, last, found)) return false;
  toPlays(h, found, list);
  return true;
}

}  // namespace

namespace {

// The follow searches on plays, for a last play already classified.
void followClassified(const DdzCard& last, const DdzCard& hand, CandidateList& list, int wildLevel) {
  list.clear();
  // A chain stores its top level and its number of groups: 5 to 9 has level 7 and length 5, so
  // start is 7 - 5 + 1 = 3, the level of the five. Only the chain cases use start.
  const int level = last.level, n = last.length, start = level - n + 1;
  switch (last.type) {
    case DdzCardType::Solo: followSolo(hand, level, wildLevel, list); break;
    case DdzCardType::SoloChain: followSoloChain(hand, start, n, wildLevel, list); break;
    case DdzCardType::Pair: followPair(hand, level, wildLevel, list); break;
    case DdzCardType::PairChain: followPairChain(hand, start, n, wildLevel, list); break;
    case DdzCardType::Trio: followTrio(hand, level, wildLevel, list); break;
    case DdzCardType::TrioChain: followTrioChain(hand, start, n, wildLevel, list); break;
    case DdzCardType::TrioWithSolo: followTrioWithSolo(hand, level, wildLevel, list); break;
    case DdzCardType::TrioWithPair: followTrioWithPair(hand, level, wildLevel, list); break;
    case DdzCardType::TrioWithSoloChain: followTrioWithSoloChain(hand, start, n, wildLevel, list); break;
    case DdzCardType::TrioWithPairChain: followTrioWithPairChain(hand, start, n, wildLevel, list); break;
    case DdzCardType::FourWith2Solo: followFourWith2Solo(hand, level, wildLevel, list); break;
    case DdzCardType::FourWith2Pair: followFourWith2Pair(hand, level, wildLevel, list); break;
    case DdzCardType::BombMix: followBombMix(hand, level, wildLevel, list); break;
    case DdzCardType::Bomb: followBomb(hand, level, wildLevel, list); break;
    default: break;  // the nuke and no play: nothing follows
  }
  // The trustee plays the first candidate: every one must be a play that
  // beats the last one.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const DdzCard& c) { return !DdzCard::isBigger(c, last); }),
             list.end());
}

}  // namespace

void ClientPrompt::promptFollowCard(DdzCard& last, const DdzCard& hand, CandidateList& list, int wildLevel) {
  const PlayClass lastClass = classifyLast(last, wildLevel);
  // The fallback needs no second classification, since classifyLast has already filled in last.
  if (!followCompact(lastClass, hand, list, wildLevel)) followClassified(last, hand, list, wildLevel);
}

void ClientPrompt::followBySearches(DdzCard& last, const DdzCard& hand, CandidateList& list, int wildLevel) {
  // followClassified switches on last.type, so this must come first. The compact search is not
  // tried here.
  DdzCard::calcCardTypeRascal(last, wildLevel);
  followClassified(last, hand, list, wildLevel);
}

int ClientPrompt::candidateIndex(long long pressCount, size_t size) {
  if (size == 0) return -1;
  // The size is made signed before the remainder is taken; with an unsigned size a negative count
  // would turn into a huge number.
  long long n = static_cast<long long>(size);
  long long i = pressCount % n;
  // Repeated presses go round the list, in both directions: with 3 candidates press 4 gives index
  // 1, and -1 gives -1 + 3 = 2.
  return static_cast<int>(i < 0 ? i + n : i);
}
