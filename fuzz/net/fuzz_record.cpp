// Record decoder: any bytes decode without fault, and what decodes encodes
// back to bytes that decode to the same encoding.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "net/proto/QzDataX.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Skips inputs over 1048576 bytes, which also keeps the narrowing to int below exact.
  if (size > 1 << 20) return 0;
  int length = static_cast<int>(size);
  std::unique_ptr<QzDataX> record(QzDataX::DecodeFrom(data, length));
  if (!record) return 0;
  // After a successful decode, length must cover at least a head and no more than the input.
  if (length < QzDataX::kHeadLength || static_cast<size_t>(length) > size) std::abort();
  (void)record->ToString();

  std::vector<unsigned char> first(record->EncodedLength());
  unsigned written = static_cast<unsigned>(first.size());
  if (!record->Encode(first.data(), written) || written != first.size()) std::abort();

  int again = static_cast<int>(first.size());
  std::unique_ptr<QzDataX> back(QzDataX::DecodeFrom(first.data(), again));
  // The decoder must use up the whole encoding, with no byte left over.
  if (!back || again != static_cast<int>(first.size())) std::abort();
  std::unique_ptr<IDataX> copy(back->Clone());
  std::vector<unsigned char> second(copy->EncodedLength());
  written = static_cast<unsigned>(second.size());
  // Encoding the clone instead of back puts Clone under the same test. The comparison is with
  // first, since the input itself may hold more bytes than the record.
  if (!copy->Encode(second.data(), written) || second != first) std::abort();
  return 0;
}
