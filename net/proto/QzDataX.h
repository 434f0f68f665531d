#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "net/proto/IDataX.h"

class FixedBuffer;

// The record's one implementation and its wire codec:
//   u16 magic 0x385A, u32 byte count L, then L bytes of items;
//   item = u16 key, u8 type code, value.
// Items are kept in a key-sorted vector; variable-length values live in one
// byte arena, so Clear keeps the memory for the next fill (a reused record
// is built and decoded without allocating).
class QzDataX : public IDataX {
 public:
  static constexpr uint16_t kMagic = 0x385A;
  static constexpr int kHeadLength = 6;
  // Nesting levels accepted by the decoder below the outermost record.
  static constexpr int kMaxDepth = 16;

  QzDataX() = default;
  ~QzDataX() override;
  QzDataX(const QzDataX&) = delete;
  QzDataX& operator=(const QzDataX&) = delete;

  // length: in, the bytes available at data; out, on success, the bytes
  // consumed (6 + L). Returns a new record the caller deletes, or null for
  // short input, a wrong magic or a byte count past the end. A malformed
  // item ends that record's items; those read before it are kept.
  static QzDataX* DecodeFrom(const unsigned char* data, int& length);
  // The same into an existing record, which is cleared first (keeps its
  // memory). False, with the record empty, where DecodeFrom gives null.
  static bool DecodeInto(QzDataX& record, const unsigned char* data, int& length);

  uint32_t EncodedLength() const override;
  bool Encode(unsigned char* buffer, unsigned& length) const override;
  IDataX* Clone() const override;
  void Clear() override;

  bool PutShort(unsigned short key, int16_t value) override;
  bool PutInt(unsigned short key, int32_t value) override;
  bool PutInt64(unsigned short key, int64_t value) override;
  bool PutBytes(unsigned short key, const unsigned char* bytes, int length) override;
  bool PutWString(unsigned short key, const wchar_t* chars, int count) override;
  bool PutDataX(unsigned short key, IDataX* record, bool attach) override;
  bool PutIntArray(unsigned short key, const int32_t* values, int count) override;
  bool PutDataXArray(unsigned short key, IDataX* const* records, int count,
                     bool attach) override;
  bool PutUTF8String(short key, const char* text, int length) override;
  bool PutFloat(unsigned short key, float value) override;
  bool PutInt64Array(unsigned short key, const int64_t* values, int count) override;

  bool GetShort(unsigned short key, int16_t& out) const override;
  bool GetInt(unsigned short key, int32_t& out) const override;
  bool GetInt64(unsigned short key, int64_t& out) const override;
  bool GetBytes(unsigned short key, unsigned char* buffer, int& length) const override;
  bool GetWString(unsigned short key, wchar_t* buffer, int& count) const override;
  bool GetDataX(unsigned short key, IDataX** out) const override;
  bool GetIntArraySize(unsigned short key, int& out) const override;
  bool GetIntArrayElement(unsigned short key, int index, int32_t& out) const override;
  bool GetDataXArraySize(unsigned short key, int& out) const override;
  bool GetDataXArrayElement(unsigned short key, int index, IDataX** out) const override;
  bool GetUTF8String(short key, char* buffer, int& length) const override;
  bool GetFloat(unsigned short key, float& out) const override;
  bool GetInt64ArraySize(unsigned short key, int& out) const override;
  bool GetInt64ArrayElement(unsigned short key, int index, int64_t& out) const override;

  std::string ToString() const override;

  int itemCount() const { return static_cast<int>(items_.size()); }
  // The element itself, owned by this record (GetDataXArrayElement gives a
  // copy); null where GetDataXArrayElement fails.
  const IDataX* dataXArrayElement(unsigned short key, int index) const;

 private:
  struct Item {
    uint16_t key;
    uint8_t type;
    uint32_t count;  // bytes, characters or elements
    union {
      int64_t integer;  // SHORT, INT (sign-extended), INT64
      float real;
      uint32_t offset;  // into arena_ or children_
    };
  };

  // Smallest item on the wire: key, type code and a two-byte value.
  static constexpr size_t kLeastItemLength = 5;
  // Bounds of what a decode reserves ahead; past them the lists grow as
  // they fill.
  static constexpr size_t kReservedItems = 256;
  static constexpr size_t kReservedArena = 4096;

  static bool decodeAt(QzDataX& record, const unsigned char* data, int& length, int depth);
  void decodeItems(FixedBuffer& in, int depth);
  void readItems(FixedBuffer& in, int depth, bool& ordered);
  void reserveArena(const FixedBuffer& in);
  Item* claimDecoded(uint16_t key, uint8_t type, bool& ordered);
  void sortDecoded();

  const Item* find(unsigned short key) const;
  // Index where key goes, or -1 when it is present.
  int slotFor(unsigned short key) const;
  Item& insertAt(int slot, unsigned short key, uint8_t type);
  bool putScalar(unsigned short key, uint8_t type, int64_t value);
  bool putBlob(unsigned short key, uint8_t type, const void* bytes, size_t size, uint32_t count);
  bool getBlob(unsigned short key, uint8_t type, void* buffer, int& count, int unit) const;
  bool putChildren(unsigned short key, uint8_t type, IDataX* const* records, int count,
                   bool attach);
  bool encodeInto(FixedBuffer& out) const;

  std::vector<Item> items_;
  std::vector<unsigned char> arena_;
  std::vector<IDataX*> children_;
};
