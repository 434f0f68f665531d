/*
 * Turns a slid selection into a play by picking cards out of it, with one path for leading and one
 * for following. The leading path groups the cards by value, scans for runs of each kind and lets
 * maintainSerialDataSet keep a single winner, whose cards go to the output. The following path
 * leaves the search to DDZCardRule and copies its first result. Both set outN to 0 before anything
 * else, so a false return leaves no count behind.
 */
#include "table/views/LizeHelper.h"

#include <algorithm>

namespace {

constexpr int kRunLow = 3;    // the 3
constexpr int kRunHigh = 14;  // the A: 2s and jokers join no run
constexpr int kKinds = 3;
// Shortest run of singles, pairs and trios.
constexpr int kShortestRun[kKinds] = {5, 3, 2};

// Kinds 0 to 2 use 1 to 3 cards per value, so the weight is the number of cards in the run: five
// singles weigh 5, while three pairs or two trios weigh 6.
int weightOf(const SERIAL_DATA& r) { return r.runLength * (r.kind + 1); }

}  // namespace

void LizeHelper::maintainSerialDataSet(std::vector<SERIAL_DATA>& list, const SERIAL_DATA& record) {
  if (list.empty()) {
    list.push_back(record);
    return;
  }
  if (record.kind < 0 || record.kind >= kKinds) return;
  if (weightOf(record) > weightOf(list.front())) {
    list.clear();
    list.push_back(record);
  }
}

bool LizeHelper::smartSelectCards(const CardByte* selection, int n, CardByte* out, int& outN) {
  outN = 0;
  if (selection == nullptr || out == nullptr || n <= 0) return false;
  n = std::min(n, kMaxRuleCards);
  DDZCardRule rule;
  CardByte sorted[kMaxRuleCards];
  std::copy(selection, selection + n, sorted);
  rule.sortCardList(sorted, n, 0);
  if (rule.getCardType(sorted, n) != RuleCardType::Invalid) return false;

  std::map<unsigned char, CARD_NUM> byValue;
  for (int v = kRunLow; v <= kRunHigh; ++v) byValue[static_cast<unsigned char>(v)].value = static_cast<unsigned char>(v);
  for (int i = 0; i < n; ++i) {
    const auto value = static_cast<unsigned char>(DDZCardRule::getCardLogicValue(sorted[i]));
    CARD_NUM& rec = byValue[value];
    rec.value = value;
    // Copies past the fourth are counted but not stored; a run takes at most three per value, so
    // the slots it reads are filled.
    if (rec.count < CARD_NUM::kSlots) rec.cards[rec.count] = sorted[i];
    ++rec.count;
  }

  std::vector<SERIAL_DATA> kept;
  for (int kind = 0; kind < kKinds; ++kind) {
    int v = kRunLow;
    while (v <= kRunHigh) {
      if (byValue[static_cast<unsigned char>(v)].count <= kind) {
        ++v;
        continue;
      }
      // The run extends until a value has too few cards, so 3 4 5 5 6 7 gives one run of singles
      // from 3 to 7 with length 5, and the second 5 stays out of the result.
      const int first = v;
      while (v <= kRunHigh && byValue[static_cast<unsigned char>(v)].count > kind) ++v;
      const int length = v - first;
      if (length >= kShortestRun[kind]) {
        SERIAL_DATA run;
        run.kind = static_cast<signed char>(kind);
        run.runLength = static_cast<signed char>(length);
        run.firstValue = static_cast<signed char>(first);
        run.lastValue = static_cast<signed char>(v - 1);
        maintainSerialDataSet(kept, run);
      }
    }
  }
  if (kept.empty()) return false;
  const SERIAL_DATA& run = kept.front();
  const int take = run.kind + 1;
  for (int v = run.firstValue; v <= run.lastValue; ++v) {
    const CARD_NUM& rec = byValue[static_cast<unsigned char>(v)];
    for (int k = 0; k < take; ++k) out[outN++] = rec.cards[k];
  }
  return true;
}

bool LizeHelper::smartSelectCards(const CardByte* selection, int n, const CardByte* last, int lastN, CardByte* out,
                                  int& outN) {
  outN = 0;
  if (lastN <= 0 || last == nullptr || selection == nullptr || out == nullptr || n <= 0) return false;
  n = std::min(n, kMaxRuleCards);
  lastN = std::min(lastN, kMaxRuleCards);
  std::vector<tagOutCardResult> results(kMaxOutCardResults);
  const int found = DDZCardRule().searchOutCard(selection, n, last, lastN, results.data());
  if (found <= 0) return false;
  for (int i = 0; i < found; ++i)
    if (results[i].cardCount == n) return false;
  outN = results[0].cardCount;
  std::copy(results[0].resultCards, results[0].resultCards + outN, out);
  return true;
}
