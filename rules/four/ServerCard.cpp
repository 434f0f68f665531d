/*
 * Translates cards between the CardSeq numbering, four blocks of thirteen faces plus two jokers,
 * and the rank and suit bytes of ServerCard. Both directions drop codes they cannot map, so a
 * result can be shorter than its input and positions need not match.
 */
#include "rules/four/ServerCard.h"

namespace tarvu_ddz {
namespace {

constexpr int kFacesPerBlock = 13;
constexpr int kSuitBlocks = 4;
constexpr int kRankAceValue = 14;
constexpr int kRankTwoValue = 15;

// Suit code of CardSeq block b is 4 - b.
int suitCodeOfBlock(int block) { return kSuitBlocks - block; }

}  // namespace

std::vector<ServerCard> convertCardsCS(const std::vector<CardSeq>& cards) {
  std::vector<ServerCard> out;
  out.reserve(cards.size());
  for (CardSeq c : cards) {
    if (c == kSmallJokerSeq) {
      out.push_back(kSmallJokerCard);
    } else if (c == kBigJokerSeq) {
      out.push_back(kBigJokerCard);
    } else if (c >= 1 && c <= kFacesPerBlock * kSuitBlocks) {
      // For c = 15 the block is 1 and the face 2, so the rank is 15, the suit code 3 and the
      // result 3 * 256 + 15 = 783.
      const int block = (c - 1) / kFacesPerBlock;
      const int face = c - 1 - kFacesPerBlock * block + 1;
      const int rank = face == 1 ? kRankAceValue : face == 2 ? kRankTwoValue : face;
      out.push_back(suitCodeOfBlock(block) << 8 | rank);
    }
  }
  return out;
}

std::vector<CardSeq> convertCardsSC(const std::vector<ServerCard>& cards) {
  std::vector<CardSeq> out;
  out.reserve(cards.size());
  for (ServerCard c : cards) {
    const int rank = c & 0xFF;
    if (rank < kServerLowestRank || rank > kServerHighestRank) continue;
    // Jokers are handled before the suit check, which would drop them for having no suit code.
    if (rank == kSmallJokerCard) {
      out.push_back(kSmallJokerSeq);
      continue;
    }
    if (rank == kBigJokerCard) {
      out.push_back(kBigJokerSeq);
      continue;
    }
    const int suitCode = (c >> 8) & 0xFF;
    if (suitCode < 1 || suitCode > kSuitBlocks) continue;
    const int face = rank == kRankAceValue ? 1 : rank == kRankTwoValue ? 2 : rank;
    const int block = kSuitBlocks - suitCode;
    out.push_back(static_cast<CardSeq>(block * kFacesPerBlock + face));
  }
  return out;
}

}  // namespace tarvu_ddz
