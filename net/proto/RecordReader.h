#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "net/proto/IDataX.h"

// Small readers shared by the response records. Each leaves its target
// unchanged when the key is missing or has another type.
namespace record_reader {

// A UTF-8 text of at most maxLength bytes; a longer one is not read.
bool readText(const IDataX& record, short key, std::string& out, int maxLength = 65535);
// A one-byte value sent as an integer, a text or bytes.
bool readChar(const IDataX& record, short key, char& out);
// Calls visit with every element of a record array (a copy released after
// the call), at most limit of them. Returns the array's size, 0 when absent.
int forEachElement(const IDataX& record, unsigned short key,
                   const std::function<void(const IDataX& element)>& visit, int limit = 65535);

}  // namespace record_reader
