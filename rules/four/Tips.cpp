#include "rules/four/Tips.h"

#include "rules/four/CardGroups.h"

namespace tarvu_ddz {
namespace {

constexpr std::size_t kTrioWithPairCards = 5;

// The first two cards of a group: a pair taken from a trio.
std::vector<int> firstTwo(const Cards& group) { return {group.cards[0], group.cards[1]}; }

void append(std::vector<int>& to, const std::vector<int>& cards) {
  to.insert(to.end(), cards.begin(), cards.end());
}

unsigned groupRank(const Cards& group) { return static_cast<unsigned>(group.key); }

}  // namespace

Tips::Tips(const std::vector<int>& hand, const std::vector<int>& lastPlay)
    : hand_(hand), lastPlay_(lastPlay) {
  lastPlay_.analyse();
  tarvu_ddz::sort(hand_);
  build();
}

std::vector<int> Tips::next() {
  if (candidates_.empty()) return {};
  if (cursor_ >= candidates_.size()) cursor_ = 0;
  return candidates_[cursor_++].cards;
}

std::vector<std::vector<int>> Tips::getOutputCards() const {
  std::vector<std::vector<int>> out;
  out.reserve(candidates_.size());
  for (const Cards& c : candidates_) out.push_back(c.cards);
  return out;
}

void Tips::build() {
  if (lastPlay_.cards.empty()) {
    if (!hand_.empty()) add({hand_.front()});
    return;
  }
  std::vector<Cards> bombs;
  const std::vector<int> rest = findBombs(hand_, bombs);
  switch (lastPlay_.type) {
    case Single: processSingle(rest, bombs); break;
    case Pair: processPair(rest, bombs); break;
    case ThreeofaKind: processThreeofaKind(rest, bombs); break;
    case ThreeofaKindplusaPair: processThreeofaKindplusaPair(rest, bombs); break;
    case Straight: processStraight(rest, bombs); break;
    case PairStraight: processPairStraight(rest, bombs); break;
    case ThreeofaKindStraight: processThreeofaKindStraight(rest, bombs); break;
    case ThreeofaKindStraightplusPairs: processThreeofaKindStraightplusPairs(rest, bombs); break;
    case Bomb: processBomb(bombs); break;
    default: break;  // nothing answers four jokers or a play of no type
  }
}

void Tips::add(std::vector<int> cards) {
  Cards play(std::move(cards));
  play.analyse();
  candidates_.push_back(std::move(play));
}

unsigned Tips::lastKey() const { return static_cast<unsigned>(lastPlay_.key); }

void Tips::appendBombs(std::vector<Cards>& bombs) {
  tarvu_ddz::sort(bombs);
  for (Cards& b : bombs) add(std::move(b.cards));
}

void Tips::processSingle(const std::vector<int>& rest, std::vector<Cards>& bombs) {
  std::vector<Cards> trios;
  std::vector<Cards> pairs;
  const std::vector<int> singles = findPairs(findThreeofaKinds(rest, trios), pairs);
  const unsigned k = lastKey();
  for (int c : singles) {
    if (rankOf(c) > k) add({c});
  }
  // A card broken out of a pair or trio only when it tops every candidate so far.
  for (const std::vector<Cards>* groups : {&pairs, &trios}) {
    for (const Cards& g : *groups) {
      const unsigned r = groupRank(g);
      if (r > k && (candidates_.empty() || r > static_cast<unsigned>(candidates_.back().key))) {
        add({g.cards[0]});
      }
    }
  }
  appendBombs(bombs);
}

void Tips::processPair(const std::vector<int>& rest, std::vector<Cards>& bombs) {
  std::vector<Cards> trios;
  std::vector<Cards> pairs;
  findPairs(findThreeofaKinds(rest, trios), pairs);
  const unsigned k = lastKey();
  for (const Cards& p : pairs) {
    if (groupRank(p) > k) add(p.cards);
  }
  for (const Cards& t : trios) {
    const unsigned r = groupRank(t);
    if (r > k && (candidates_.empty() || r > static_cast<unsigned>(candidates_.back().key))) {
      add(firstTwo(t));
    }
  }
  appendBombs(bombs);
}

void Tips::processThreeofaKind(const std::vector<int>& rest, std::vector<Cards>& bombs) {
  std::vector<Cards> trios;
  findThreeofaKinds(rest, trios);
  for (const Cards& t : trios) {
    if (groupRank(t) > lastKey()) add(t.cards);
  }
  appendBombs(bombs);
}

void Tips::processThreeofaKindplusaPair(const std::vector<int>& rest, std::vector<Cards>& bombs) {
  std::vector<Cards> trios;
  std::vector<Cards> pairs;
  findPairs(findThreeofaKinds(rest, trios), pairs);
  if (!pairs.empty() || trios.size() >= 2) {
    for (std::size_t i = 0; i < trios.size(); ++i) {
      if (groupRank(trios[i]) <= lastKey()) continue;
      std::vector<int> cards = trios[i].cards;
      // Without a pair the lowest other trio lends two cards.
      append(cards, !pairs.empty() ? pairs.front().cards : firstTwo(trios[i == 0 ? 1 : 0]));
      add(std::move(cards));
    }
  }
  appendBombs(bombs);
}

void Tips::processStraight(const std::vector<int>& rest, std::vector<Cards>& bombs) {
  std::vector<Cards> straights;
  findStraights(rest, straights);
  const std::size_t length = lastPlay_.cards.size();
  const unsigned k = lastKey();
  for (const Cards& s : straights) {
    if (s.cards.size() < length || groupRank(s) < k) continue;
    for (std::size_t j = 0; j + length <= s.cards.size(); ++j) {
      const unsigned top = rankOf(s.cards[j + length - 1]);
      if (top <= k) continue;
      bool offered = false;
      for (const Cards& c : candidates_) offered = offered || static_cast<unsigned>(c.key) == top;
      if (offered) continue;
      add({s.cards.begin() + j, s.cards.begin() + j + length});
    }
  }
  appendBombs(bombs);
}

void Tips::addChains(const std::vector<Cards>& groups, std::size_t length, unsigned low) {
  if (length == 0) return;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const unsigned r = groupRank(groups[i]);
    if (r <= low) continue;
    if (r > kRankKing || groups.size() - i < length) return;
    std::vector<int> cards = groups[i].cards;
    std::size_t run = 1;
    for (std::size_t j = i + 1; run < length && j < groups.size(); ++j, ++run) {
      const unsigned rj = groupRank(groups[j]);
      if (rj != groupRank(groups[j - 1]) + 1 || rj > kRankAce) break;
      append(cards, groups[j].cards);
    }
    if (run == length) add(std::move(cards));
  }
}

namespace {

// The lowest rank of a chain of `groups` groups whose top is `key`.
unsigned chainLow(unsigned key, std::size_t groups) {
  return key + 1 > groups ? key + 1 - static_cast<unsigned>(groups) : 0;
}

}  // namespace

void Tips::processPairStraight(const std::vector<int>& rest, std::vector<Cards>& bombs) {
  std::vector<Cards> pairs;
  findPairs(rest, pairs);
  const std::size_t length = lastPlay_.cards.size() / 2;
  addChains(pairs, length, chainLow(lastKey(), length));
  appendBombs(bombs);
}

void Tips::processThreeofaKindStraight(const std::vector<int>& rest, std::vector<Cards>& bombs) {
  std::vector<Cards> trios;
  findThreeofaKinds(rest, trios);
  const std::size_t length = lastPlay_.cards.size() / 3;
  addChains(trios, length, chainLow(lastKey(), length));
  appendBombs(bombs);
}

void Tips::processThreeofaKindStraightplusPairs(const std::vector<int>& rest,
                                                std::vector<Cards>& bombs) {
  std::vector<Cards> trios;
  std::vector<Cards> pairs;
  findPairs(findThreeofaKinds(rest, trios), pairs);
  const std::size_t length = lastPlay_.cards.size() / kTrioWithPairCards;
  if (length == 0 || trios.size() < length || trios.size() + pairs.size() < 2 * length) {
    appendBombs(bombs);
    return;
  }
  const unsigned low = chainLow(lastKey(), length);
  std::vector<std::vector<int>> pairList;
  for (const Cards& p : pairs) pairList.push_back(p.cards);
  std::size_t s0 = 0;
  while (s0 < trios.size() && groupRank(trios[s0]) <= low) pairList.push_back(firstTwo(trios[s0++]));

  for (std::size_t s = s0; s < trios.size(); ++s) {
    if (groupRank(trios[s]) > kRankKing || trios.size() - s < length) break;
    std::vector<int> cards = trios[s].cards;
    std::size_t run = 1;
    for (; run < length; ++run) {
      const unsigned r = groupRank(trios[s + run]);
      if (r != groupRank(trios[s + run - 1]) + 1 || r > kRankAce) break;
      append(cards, trios[s + run].cards);
    }
    if (run < length) continue;
    // Attachments: the pairs, then pairs from the trios below the run, then above it.
    std::size_t taken = 0;
    for (std::size_t a = 0; a < pairList.size() && taken < length; ++a, ++taken) {
      append(cards, pairList[a]);
    }
    for (std::size_t t = s0; t < s && taken < length; ++t, ++taken) append(cards, firstTwo(trios[t]));
    for (std::size_t t = s + length; t < trios.size() && taken < length; ++t, ++taken) {
      append(cards, firstTwo(trios[t]));
    }
    if (taken == length) add(std::move(cards));
  }
  appendBombs(bombs);
}

void Tips::processBomb(std::vector<Cards>& bombs) {
  tarvu_ddz::sort(bombs);
  for (Cards& b : bombs) {
    if (compare(b, lastPlay_) == 1) add(std::move(b.cards));
  }
}

}  // namespace tarvu_ddz
