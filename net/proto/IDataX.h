#pragma once
#include <cstdint>
#include <string>

// Value type codes of a record item, as they appear on the wire.
enum DataXType : uint8_t {
  DX_TYPE_SHORT = 1,
  DX_TYPE_INT = 2,
  DX_TYPE_INT64 = 3,
  DX_TYPE_BYTES = 4,
  DX_TYPE_WSTRING = 5,
  DX_TYPE_DATAX = 6,
  DX_TYPE_INTARRAY = 7,
  DX_TYPE_DATAXARRAY = 8,
  DX_TYPE_UTF8 = 9,
  DX_TYPE_FLOAT = 10,
  // In memory only: written as key and type code without a value.
  DX_TYPE_INT64ARRAY = 11,
};

// Largest byte string, text, wide string or array a record item holds.
constexpr int kDataXMaxItemLength = 65535;

// A typed key-value record: each 16-bit key holds one value. Keys are
// ordered as unsigned numbers. A key is never overwritten: a Put on a key
// that is present returns false. Gets return false for an absent key or
// another type (SHORT and INT read as one type).
class IDataX {
 public:
  virtual ~IDataX() = default;

  // Exact size Encode writes.
  virtual uint32_t EncodedLength() const = 0;
  // length: in, the capacity of buffer; out, the bytes written.
  virtual bool Encode(unsigned char* buffer, unsigned& length) const = 0;
  // Deep copy owned by the caller.
  virtual IDataX* Clone() const = 0;
  virtual void Clear() = 0;

  virtual bool PutShort(unsigned short key, int16_t value) = 0;
  virtual bool PutInt(unsigned short key, int32_t value) = 0;
  virtual bool PutInt64(unsigned short key, int64_t value) = 0;
  virtual bool PutBytes(unsigned short key, const unsigned char* bytes, int length) = 0;
  virtual bool PutWString(unsigned short key, const wchar_t* chars, int count) = 0;
  // attach: take ownership of record; otherwise a clone is stored. A refused
  // record stays the caller's.
  virtual bool PutDataX(unsigned short key, IDataX* record, bool attach) = 0;
  virtual bool PutIntArray(unsigned short key, const int32_t* values, int count) = 0;
  virtual bool PutDataXArray(unsigned short key, IDataX* const* records, int count,
                             bool attach) = 0;
  virtual bool PutUTF8String(short key, const char* text, int length) = 0;
  virtual bool PutFloat(unsigned short key, float value) = 0;
  virtual bool PutInt64Array(unsigned short key, const int64_t* values, int count) = 0;

  // On failure out is left untouched.
  virtual bool GetShort(unsigned short key, int16_t& out) const = 0;
  virtual bool GetInt(unsigned short key, int32_t& out) const = 0;
  virtual bool GetInt64(unsigned short key, int64_t& out) const = 0;
  // length: in, the capacity; out, the value's length. A null buffer only
  // reports the length; a capacity below it copies nothing and gives false.
  virtual bool GetBytes(unsigned short key, unsigned char* buffer, int& length) const = 0;
  virtual bool GetWString(unsigned short key, wchar_t* buffer, int& count) const = 0;
  // A clone the caller deletes.
  virtual bool GetDataX(unsigned short key, IDataX** out) const = 0;
  // Size and integer element reads set out to 0 before they look.
  virtual bool GetIntArraySize(unsigned short key, int& out) const = 0;
  virtual bool GetIntArrayElement(unsigned short key, int index, int32_t& out) const = 0;
  virtual bool GetDataXArraySize(unsigned short key, int& out) const = 0;
  virtual bool GetDataXArrayElement(unsigned short key, int index, IDataX** out) const = 0;
  virtual bool GetUTF8String(short key, char* buffer, int& length) const = 0;
  // Sets out to 0 before it looks.
  virtual bool GetFloat(unsigned short key, float& out) const = 0;
  virtual bool GetInt64ArraySize(unsigned short key, int& out) const = 0;
  virtual bool GetInt64ArrayElement(unsigned short key, int index, int64_t& out) const = 0;

  // Debug text, never parsed back.
  virtual std::string ToString() const = 0;
};
