#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

// The stand-in's records of what it was asked keep the newest kMaxRecord
// entries: a long session plays for hours and must not grow without bound.
constexpr size_t kMaxRecord = 512;

// Appends to a record, dropping its older half once it is full.
template <typename T>
void appendBounded(std::vector<T>& record, T entry) {
  if (record.size() >= kMaxRecord) record.erase(record.begin(), record.begin() + kMaxRecord / 2);
  record.push_back(std::move(entry));
}

}  // namespace eng
