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
// True when the record holds a value of any type under key.
bool hasValue(const IDataX& record, unsigned short key);
// Calls visit with every element of a record array (a copy released after
// the call), at most limit of them. Returns the array's size, 0 when absent.
int forEachElement(const IDataX& record, unsigned short key,
                   const std::function<void(const IDataX& element)>& visit, int limit = 65535);
// The same, with each element's position in the array: an element that cannot
// be read is skipped and keeps its position.
int forEachElementAt(const IDataX& record, unsigned short key,
                     const std::function<void(int index, const IDataX& element)>& visit, int limit = 65535);

}  // namespace record_reader
