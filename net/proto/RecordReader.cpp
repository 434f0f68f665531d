/*
 * Reads values out of a record when their type or size is not known beforehand. A text or a byte
 * value takes two calls, one for the length and one for the content, and a one-byte value is tried
 * as one type after another. Arrays are walked through a callback; forEachElement only drops the
 * index and leaves the work to forEachElementAt.
 */
#include "net/proto/RecordReader.h"

#include <memory>

#include "net/proto/QzDataX.h"

namespace record_reader {

bool readText(const IDataX& record, short key, std::string& out, int maxLength) {
  int length = 0;
  if (!record.GetUTF8String(key, nullptr, length) || length > maxLength) return false;
  std::string text(static_cast<size_t>(length), '\0');
  if (length > 0 && !record.GetUTF8String(key, &text[0], length)) return false;
  // Assigned only after both calls succeeded, so a failure leaves the old text. A length of 0 is a
  // success and empties out.
  out = std::move(text);
  return true;
}

bool readChar(const IDataX& record, short key, char& out) {
  const unsigned short k = static_cast<unsigned short>(key);
  int32_t number = 0;
  if (record.GetInt(k, number)) {
    // Keeps the low byte and does not make a digit of it: the integer 1 gives char 1, while the
    // text "1" gives 49.
    out = static_cast<char>(number);
    return true;
  }
  std::string text;
  if (readText(record, key, text) && !text.empty()) {
    out = text[0];
    return true;
  }
  int length = 0;
  if (!record.GetBytes(k, nullptr, length) || length < 1) return false;
  std::string bytes(static_cast<size_t>(length), '\0');
  if (!record.GetBytes(k, reinterpret_cast<unsigned char*>(&bytes[0]), length)) return false;
  out = bytes[0];
  return true;
}

bool hasValue(const IDataX& record, unsigned short key) {
  int32_t number = 0;
  int64_t wide = 0;
  float real = 0;
  int length = 0;
  if (record.GetInt(key, number) || record.GetInt64(key, wide) || record.GetFloat(key, real) ||
      record.GetBytes(key, nullptr, length) || record.GetWString(key, nullptr, length) ||
      record.GetUTF8String(static_cast<short>(key), nullptr, length) || record.GetIntArraySize(key, length) ||
      record.GetInt64ArraySize(key, length) || record.GetDataXArraySize(key, length)) {
    return true;
  }
  IDataX* child = nullptr;
  if (!record.GetDataX(key, &child)) return false;
  // GetDataX hands over an object that must be released, although only its presence matters here.
  std::unique_ptr<IDataX> owner(child);
  return true;
}

int forEachElement(const IDataX& record, unsigned short key,
                   const std::function<void(const IDataX& element)>& visit, int limit) {
  return forEachElementAt(record, key, [&visit](int, const IDataX& element) { visit(element); }, limit);
}

int forEachElementAt(const IDataX& record, unsigned short key,
                     const std::function<void(int index, const IDataX& element)>& visit, int limit) {
  int size = 0;
  if (!record.GetDataXArraySize(key, size)) return 0;
  // Elements of the record's own kind are visited in place, without a copy.
  if (const auto* own = dynamic_cast<const QzDataX*>(&record)) {
    for (int i = 0; i < size && i < limit; ++i)
      if (const IDataX* element = own->dataXArrayElement(key, i)) visit(i, *element);
    // The full size, even when limit cut the walk short: 12 elements with limit 10 return 12.
    return size;
  }
  for (int i = 0; i < size && i < limit; ++i) {
    IDataX* element = nullptr;
    if (!record.GetDataXArrayElement(key, i, &element) || !element) continue;
    std::unique_ptr<IDataX> owner(element);
    visit(i, *element);
  }
  return size;
}

}  // namespace record_reader
