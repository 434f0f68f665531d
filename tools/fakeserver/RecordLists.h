#pragma once
#include <memory>
#include <string>
#include <vector>

class IDataX;

namespace fake {

// Puts a text item (UTF-8) under the key.
void putText(IDataX& record, int key, const std::string& text);
// Puts the records, copied, as a record array under the key.
void putRecords(IDataX& record, int key, const std::vector<std::unique_ptr<IDataX>>& list);

}  // namespace fake
