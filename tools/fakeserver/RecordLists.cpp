/*
 * Bridges standard strings and owned record lists to the pointer-and-length calls of IDataX; the
 * pointers gathered for an array only borrow, so the caller's list keeps ownership.
 */
#include "tools/fakeserver/RecordLists.h"

#include "net/proto/IDataX.h"

namespace fake {

void putText(IDataX& record, int key, const std::string& text) {
  record.PutUTF8String(static_cast<short>(key), text.data(), static_cast<int>(text.size()));
}

void putRecords(IDataX& record, int key, const std::vector<std::unique_ptr<IDataX>>& list) {
  std::vector<IDataX*> raw;
  for (auto& e : list) raw.push_back(e.get());
  record.PutDataXArray(static_cast<unsigned short>(key), raw.data(), static_cast<int>(raw.size()), false);
}

}  // namespace fake
