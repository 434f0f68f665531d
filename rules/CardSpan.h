#pragma once
// A read-only run of card codes owned by someone else: a vector, an array or
// a pointer with a count. Every coding of the tables (CardSeq, CardLevel,
// CardByte, replace levels) is a signed char, so one view carries them all.
// A missing array or a count of 0 or less is an empty run.
#include <algorithm>
#include <cstddef>
#include <vector>

class CardSpan {
 public:
  constexpr CardSpan() = default;
  constexpr CardSpan(const signed char* cards, int count)
      : data_(cards != nullptr && count > 0 ? cards : nullptr), size_(cards != nullptr && count > 0 ? count : 0) {}
  CardSpan(const std::vector<signed char>& cards)  // NOLINT: a vector is a run of cards
      : CardSpan(cards.data(), static_cast<int>(cards.size())) {}
  template <std::size_t N>
  constexpr CardSpan(const signed char (&cards)[N])  // NOLINT: so is an array
      : CardSpan(cards, static_cast<int>(N)) {}

  constexpr const signed char* data() const { return data_; }
  constexpr int size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr const signed char* begin() const { return data_; }
  constexpr const signed char* end() const { return data_ + size_; }
  constexpr signed char operator[](int i) const { return data_[i]; }
  // The first n cards (all of them when there are fewer).
  constexpr CardSpan first(int n) const { return CardSpan(data_, std::min(n, size_)); }

 private:
  const signed char* data_ = nullptr;
  int size_ = 0;
};
