/*
 * Keeps a keyed record in memory and converts it to and from its wire form. A put finds the key's
 * slot in the sorted items_ and stores a scalar there, or appends to arena_ or children_ and keeps
 * the offset and count in the item. A get searches by key, checks the type and follows that
 * offset. Encoding walks the items in key order and fills in the byte count at the end; decoding
 * works inside the declared byte count, appends items as they arrive and sorts them if the order
 * was broken. The offsets tie the three vectors together, so they must be copied, reordered and
 * cleared as one.
 */
#include "net/proto/QzDataX.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "net/proto/FixedBuffer.h"

// The puts and gets size characters by sizeof(wchar_t), while the codec copies and counts four
// bytes for each. With a two-byte wchar_t the arena layout and the codec would disagree.
static_assert(sizeof(wchar_t) == 4, "wide strings travel as 32-bit characters");

namespace {

bool validLength(int length) { return length >= 0 && length <= kDataXMaxItemLength; }

// Builds the value from single bytes, so neither host byte order nor alignment matters: 01 02 00
// 00 gives 513. The casts come before the shifts because a byte promoted to int could shift into
// the sign bit. Float and wide string values use this order; int arrays are read high byte first.
uint32_t readLe32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void writeLe32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

}  // namespace

QzDataX::~QzDataX() { Clear(); }

// Deletes the nested records before dropping their pointers. vector::clear leaves the capacity in
// place, which is what lets a reused record fill again without allocating. Pointers handed out by
// dataXArrayElement to these children are dead afterwards.
void QzDataX::Clear() {
  for (IDataX* child : children_) delete child;
  children_.clear();
  items_.clear();
  arena_.clear();
}

// ---- lookup and insertion ----

const QzDataX::Item* QzDataX::find(unsigned short key) const {
  // Binary search for the first key not below the wanted one, so items_ must be sorted. The
  // pointer returned goes stale as soon as items_ gains an item.
  auto it = std::lower_bound(items_.begin(), items_.end(), key,
                             [](const Item& item, unsigned short k) { return item.key < k; });
  return it != items_.end() && it->key == key ? &*it : nullptr;
}

int QzDataX::slotFor(unsigned short key) const {
  // Keys put in ascending order take this path: the new item goes at the end without a search or a
  // shift. With keys 2, 5 and 9 present, 12 gives slot 3, while 7 falls through to the search and
  // gives slot 2.
  if (items_.empty() || items_.back().key < key) return static_cast<int>(items_.size());
  auto it = std::lower_bound(items_.begin(), items_.end(), key,
                             [](const Item& item, unsigned short k) { return item.key < k; });
  if (it != items_.end() && it->key == key) return -1;
  return static_cast<int>(it - items_.begin());
}

// The slot must come from slotFor with no change to items_ in between, or the order breaks.
// Zeroing integer clears the whole union, and the caller then writes the member that suits the
// type. The reference lasts until the next insertion.
QzDataX::Item& QzDataX::insertAt(int slot, unsigned short key, uint8_t type) {
  Item item;
  item.key = key;
  item.type = type;
  item.count = 0;
  item.integer = 0;
  return *items_.insert(items_.begin() + slot, item);
}

bool QzDataX::putScalar(unsigned short key, uint8_t type, int64_t value) {
  const int slot = slotFor(key);
  if (slot < 0) return false;
  insertAt(slot, key, type).integer = value;
  return true;
}

bool QzDataX::putBlob(unsigned short key, uint8_t type, const void* bytes, size_t size,
                      uint32_t count) {
  // The slot is settled before the arena grows, so a put refused for a present key leaves no stray
  // bytes behind.
  const int slot = slotFor(key);
  if (slot < 0) return false;
  const size_t offset = arena_.size();
  if (size > 0) {
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    arena_.insert(arena_.end(), p, p + size);
  }
  // The offset was taken before the append, so it marks the first byte of this value. Count is in
  // the type's own units: three wide characters add 12 bytes and store a count of 3.
  Item& item = insertAt(slot, key, type);
  item.offset = static_cast<uint32_t>(offset);
  item.count = count;
  return true;
}

// Stores one or more nested records as a consecutive run in children_. With attach the pointers
// themselves are kept and Clear later deletes them, so an attached record must have no other
// owner; otherwise clones are stored.
bool QzDataX::putChildren(unsigned short key, uint8_t type, IDataX* const* records, int count,
                          bool attach) {
  // The count, the pointers and the key are checked before a record is taken or cloned. When this
  // returns false the caller therefore still owns what it passed, even with attach set.
  if (!validLength(count) || (count > 0 && !records)) return false;
  for (int i = 0; i < count; ++i)
    if (!records[i]) return false;
  const int slot = slotFor(key);
  if (slot < 0) return false;
  const size_t offset = children_.size();
  for (int i = 0; i < count; ++i) children_.push_back(attach ? records[i] : records[i]->Clone());
  Item& item = insertAt(slot, key, type);
  item.offset = static_cast<uint32_t>(offset);
  item.count = static_cast<uint32_t>(count);
  return true;
}

// ---- puts ----

bool QzDataX::PutShort(unsigned short key, int16_t value) {
  return putScalar(key, DX_TYPE_SHORT, value);
}
bool QzDataX::PutInt(unsigned short key, int32_t value) { return putScalar(key, DX_TYPE_INT, value); }
bool QzDataX::PutInt64(unsigned short key, int64_t value) {
  return putScalar(key, DX_TYPE_INT64, value);
}

// Does not go through putScalar, whose int64_t parameter would turn 1.5 into 1. The value is
// written to the union's real member, where GetFloat and the encoder read it.
bool QzDataX::PutFloat(unsigned short key, float value) {
  const int slot = slotFor(key);
  if (slot < 0) return false;
  insertAt(slot, key, DX_TYPE_FLOAT).real = value;
  return true;
}

bool QzDataX::PutBytes(unsigned short key, const unsigned char* bytes, int length) {
  // A null pointer is refused here even for length 0, unlike the array puts, which accept null
  // when the count is 0.
  if (!bytes || !validLength(length)) return false;
  return putBlob(key, DX_TYPE_BYTES, bytes, static_cast<size_t>(length),
                 static_cast<uint32_t>(length));
}

bool QzDataX::PutUTF8String(short key, const char* text, int length) {
  if (!text || !validLength(length)) return false;
  // The signed key is taken as its 16-bit pattern, so -1 is stored as 65535 and sorts after the
  // other keys. GetUTF8String converts the same way and finds it.
  return putBlob(static_cast<unsigned short>(key), DX_TYPE_UTF8, text,
                 static_cast<size_t>(length), static_cast<uint32_t>(length));
}

bool QzDataX::PutWString(unsigned short key, const wchar_t* chars, int count) {
  if (!chars || !validLength(count)) return false;
  return putBlob(key, DX_TYPE_WSTRING, chars, sizeof(wchar_t) * static_cast<size_t>(count),
                 static_cast<uint32_t>(count));
}

bool QzDataX::PutIntArray(unsigned short key, const int32_t* values, int count) {
  if (!validLength(count) || (count > 0 && !values)) return false;
  return putBlob(key, DX_TYPE_INTARRAY, values, sizeof(int32_t) * static_cast<size_t>(count),
                 static_cast<uint32_t>(count));
}

bool QzDataX::PutInt64Array(unsigned short key, const int64_t* values, int count) {
  if (!validLength(count) || (count > 0 && !values)) return false;
  return putBlob(key, DX_TYPE_INT64ARRAY, values, sizeof(int64_t) * static_cast<size_t>(count),
                 static_cast<uint32_t>(count));
}

bool QzDataX::PutDataX(unsigned short key, IDataX* record, bool attach) {
  if (!record) return false;
  // The single record is passed as an array of one, so it follows the same ownership rules as
  // PutDataXArray.
  return putChildren(key, DX_TYPE_DATAX, &record, 1, attach);
}

bool QzDataX::PutDataXArray(unsigned short key, IDataX* const* records, int count, bool attach) {
  return putChildren(key, DX_TYPE_DATAXARRAY, records, count, attach);
}

// ---- gets ----

bool QzDataX::GetShort(unsigned short key, int16_t& out) const {
  const Item* item = find(key);
  if (!item || (item->type != DX_TYPE_SHORT && item->type != DX_TYPE_INT)) return false;
  // An INT item is accepted too, but just its low 16 bits come back: 70000 reads as 4464. On
  // failure out keeps its old value.
  out = static_cast<int16_t>(static_cast<uint16_t>(item->integer));
  return true;
}

bool QzDataX::GetInt(unsigned short key, int32_t& out) const {
  const Item* item = find(key);
  if (!item || (item->type != DX_TYPE_SHORT && item->type != DX_TYPE_INT)) return false;
  // Scalars are held sign-extended in 64 bits, so a SHORT of -5 reads here as -5. The widening
  // stops at this size: GetInt64 refuses SHORT and INT items.
  out = static_cast<int32_t>(item->integer);
  return true;
}

bool QzDataX::GetInt64(unsigned short key, int64_t& out) const {
  const Item* item = find(key);
  if (!item || item->type != DX_TYPE_INT64) return false;
  out = item->integer;
  return true;
}

bool QzDataX::GetFloat(unsigned short key, float& out) const {
  out = 0;
  const Item* item = find(key);
  if (!item || item->type != DX_TYPE_FLOAT) return false;
  out = item->real;
  return true;
}

// Works as a size query when buffer is null and as a copy otherwise. On entry count is the
// buffer's capacity in units, on success the number stored. With five characters stored and room
// for three it returns false and leaves count at 3; no terminator is added.
bool QzDataX::getBlob(unsigned short key, uint8_t type, void* buffer, int& count, int unit) const {
  const Item* item = find(key);
  if (!item || item->type != type) return false;
  const int have = static_cast<int>(item->count);
  if (buffer) {
    if (count < have) return false;
    if (have > 0)
      std::memcpy(buffer, arena_.data() + item->offset, static_cast<size_t>(have) * unit);
  }
  count = have;
  return true;
}

bool QzDataX::GetBytes(unsigned short key, unsigned char* buffer, int& length) const {
  return getBlob(key, DX_TYPE_BYTES, buffer, length, 1);
}

bool QzDataX::GetUTF8String(short key, char* buffer, int& length) const {
  return getBlob(static_cast<unsigned short>(key), DX_TYPE_UTF8, buffer, length, 1);
}

bool QzDataX::GetWString(unsigned short key, wchar_t* buffer, int& count) const {
  return getBlob(key, DX_TYPE_WSTRING, buffer, count, sizeof(wchar_t));
}

bool QzDataX::GetDataX(unsigned short key, IDataX** out) const {
  if (!out) return false;
  const Item* item = find(key);
  if (!item || item->type != DX_TYPE_DATAX) return false;
  *out = children_[item->offset]->Clone();
  return true;
}

bool QzDataX::GetIntArraySize(unsigned short key, int& out) const {
  out = 0;
  const Item* item = find(key);
  if (!item || item->type != DX_TYPE_INTARRAY) return false;
  out = static_cast<int>(item->count);
  return true;
}

bool QzDataX::GetIntArrayElement(unsigned short key, int index, int32_t& out) const {
  out = 0;
  const Item* item = find(key);
  if (!item || item->type != DX_TYPE_INTARRAY || index < 0 ||
      index >= static_cast<int>(item->count))
    return false;
  // Copied with memcpy because values of different widths share the arena and an element may sit
  // at an unaligned address. With offset 10, index 2 is read from byte 18.
  std::memcpy(&out, arena_.data() + item->offset + sizeof(int32_t) * index, sizeof(int32_t));
  return true;
}

bool QzDataX::GetInt64ArraySize(unsigned short key, int& out) const {
  out = 0;
  const Item* item = find(key);
  if (!item || item->type != DX_TYPE_INT64ARRAY) return false;
  out = static_cast<int>(item->count);
  return true;
}

bool QzDataX::GetInt64ArrayElement(unsigned short key, int index, int64_t& out) const {
  out = 0;
  const Item* item = find(key);
  if (!item || item->type != DX_TYPE_INT64ARRAY || index < 0 ||
      index >= static_cast<int>(item->count))
    return false;
  std::memcpy(&out, arena_.data() + item->offset + sizeof(int64_t) * index, sizeof(int64_t));
  return true;
}

bool QzDataX::GetDataXArraySize(unsigned short key, int& out) const {
  out = 0;
  const Item* item = find(key);
  if (!item || item->type != DX_TYPE_DATAXARRAY) return false;
  out = static_cast<int>(item->count);
  return true;
}

bool QzDataX::GetDataXArrayElement(unsigned short key, int index, IDataX** out) const {
  if (!out) return false;
  // The borrowed element is cloned before it is handed out, so the caller's copy outlives this
  // record and must be deleted by the caller.
  const IDataX* element = dataXArrayElement(key, index);
  if (!element) return false;
  *out = element->Clone();
  return true;
}

const IDataX* QzDataX::dataXArrayElement(unsigned short key, int index) const {
  const Item* item = find(key);
  if (!item || item->type != DX_TYPE_DATAXARRAY || index < 0 ||
      index >= static_cast<int>(item->count))
    return nullptr;
  return children_[item->offset + index];
}

// ---- copy ----

IDataX* QzDataX::Clone() const {
  QzDataX* copy = new QzDataX();
  // Offsets are positions in the vectors, not addresses, so the items can be copied unchanged.
  // That holds as long as the children are cloned in their original order.
  copy->items_ = items_;
  copy->arena_ = arena_;
  copy->children_.reserve(children_.size());
  for (const IDataX* child : children_) copy->children_.push_back(child->Clone());
  return copy;
}

// ---- encoding ----

uint32_t QzDataX::EncodedLength() const {
  uint64_t total = kHeadLength;
  for (const Item& item : items_) {
    // Two bytes of key and one of type code precede the value. An INT and a five-byte UTF8 string
    // come to 6 + (3 + 4) + (3 + 4 + 5) = 25 bytes. These sizes must stay in step with encodeInto.
    total += 3;
    switch (item.type) {
      case DX_TYPE_SHORT: total += 2; break;
      case DX_TYPE_INT: total += 4; break;
      case DX_TYPE_INT64: total += 8; break;
      case DX_TYPE_FLOAT: total += 4; break;
      case DX_TYPE_BYTES:
      case DX_TYPE_UTF8: total += 4 + static_cast<uint64_t>(item.count); break;
      case DX_TYPE_WSTRING:
      case DX_TYPE_INTARRAY: total += 4 + 4 * static_cast<uint64_t>(item.count); break;
      case DX_TYPE_DATAX: total += children_[item.offset]->EncodedLength(); break;
      case DX_TYPE_DATAXARRAY:
        total += 4;
        for (uint32_t i = 0; i < item.count; ++i)
          total += children_[item.offset + i]->EncodedLength();
        break;
      default: break;  // INT64ARRAY: key and code only
    }
  }
  return static_cast<uint32_t>(total);
}

bool QzDataX::Encode(unsigned char* buffer, unsigned& length) const {
  if (!buffer) return false;
  // FixedBuffer takes an int capacity, so larger lengths are cut to the largest int. On success
  // length becomes the bytes written; on failure it is untouched, though the buffer may hold part
  // of a record.
  const int capacity = length > 0x7fffffffu ? 0x7fffffff : static_cast<int>(length);
  FixedBuffer out(buffer, capacity, true);
  if (!encodeInto(out)) return false;
  length = static_cast<unsigned>(out.position());
  return true;
}

bool QzDataX::encodeInto(FixedBuffer& out) const {
  const int start = out.position();
  // The four bytes skipped here are for the byte count, which is not known until the items have
  // been written.
  if (!out.put_short(static_cast<int16_t>(kMagic)) || !out.skip(4)) return false;
  for (const Item& item : items_) {
    if (!out.put_short(static_cast<int16_t>(item.key)) || !out.put_byte(item.type)) return false;
    // Only the blob types hold an arena offset in the union.
    const unsigned char* blob = nullptr;
    if (item.type == DX_TYPE_BYTES || item.type == DX_TYPE_UTF8 ||
        item.type == DX_TYPE_WSTRING || item.type == DX_TYPE_INTARRAY)
      blob = arena_.data() + item.offset;
    const int count = static_cast<int>(item.count);
    bool ok = true;
    switch (item.type) {
      case DX_TYPE_SHORT: ok = out.put_short(static_cast<int16_t>(item.integer)); break;
      case DX_TYPE_INT: ok = out.put_int(static_cast<int32_t>(item.integer)); break;
      case DX_TYPE_INT64: ok = out.put_int64(item.integer); break;
      case DX_TYPE_FLOAT: {
        uint32_t bits;
        // The float travels as its bit pattern, low byte first: 1.0f is 0x3F800000 and goes out as
        // 00 00 80 3F. Writing through the cursor bypasses the put methods, so the room is checked
        // by hand first.
        std::memcpy(&bits, &item.real, 4);
        ok = out.remaining() >= 4;
        if (ok) {
          writeLe32(out.cursor(), bits);
          out.skip(4);
        }
        break;
      }
      case DX_TYPE_BYTES:
      case DX_TYPE_UTF8:
        ok = out.put_string(reinterpret_cast<const char*>(blob), count);
        break;
      case DX_TYPE_WSTRING:
        // Room for the whole string is checked once here, which is why the loop can write through
        // the cursor without testing each step.
        ok = out.put_int(count) && out.remaining() >= 4 * count;
        for (int i = 0; ok && i < count; ++i) {
          wchar_t c;
          std::memcpy(&c, blob + 4 * i, 4);
          writeLe32(out.cursor(), static_cast<uint32_t>(c));
          out.skip(4);
        }
        break;
      case DX_TYPE_INTARRAY:
        ok = out.put_int(count) && out.remaining() >= 4 * count;
        for (int i = 0; ok && i < count; ++i) {
          int32_t v;
          std::memcpy(&v, blob + 4 * i, 4);
          out.put_int(v);
        }
        break;
      case DX_TYPE_DATAX: {
        // Here room goes in as the space left and comes back as the bytes the child wrote. The
        // child writes straight into this buffer, so the skip is needed to move past it.
        unsigned room = static_cast<unsigned>(out.remaining());
        ok = children_[item.offset]->Encode(out.cursor(), room) && out.skip(static_cast<int>(room));
        break;
      }
      case DX_TYPE_DATAXARRAY:
        ok = out.put_int(count);
        for (int i = 0; ok && i < count; ++i) {
          unsigned room = static_cast<unsigned>(out.remaining());
          ok = children_[item.offset + i]->Encode(out.cursor(), room) &&
               out.skip(static_cast<int>(room));
        }
        break;
      default: break;  // INT64ARRAY carries no value
    }
    if (!ok) return false;
  }
  const int end = out.position();
  // Steps back to the byte count, writes it and returns to the end, where the caller reads the
  // position. A record from 40 to 65 moves back 23 to 42, writes 65 - 40 - 6 = 19, then moves from
  // 46 forward 19 to 65.
  out.skip(start + 2 - end);
  out.put_int(end - start - kHeadLength);
  out.skip(end - out.position());
  return true;
}

// ---- decoding ----

QzDataX* QzDataX::DecodeFrom(const unsigned char* data, int& length) {
  if (!data || length < kHeadLength) return nullptr;
  QzDataX* record = new QzDataX();
  if (!decodeAt(*record, data, length, 0)) {
    delete record;
    return nullptr;
  }
  return record;
}

bool QzDataX::DecodeInto(QzDataX& record, const unsigned char* data, int& length) {
  record.Clear();
  return decodeAt(record, data, length, 0);
}

bool QzDataX::decodeAt(QzDataX& record, const unsigned char* data, int& length, int depth) {
  // The outermost record has depth 0, so sixteen levels below it are accepted and a seventeenth
  // fails. The limit bounds the recursion between decodeAt and readItems.
  if (!data || length < kHeadLength || depth > kMaxDepth) return false;
  FixedBuffer head(data, length, true);
  if (static_cast<uint16_t>(head.get_short()) != kMagic) return false;
  const uint32_t body = static_cast<uint32_t>(head.get_int());
  // The unsigned comparison also rejects a count that would be negative as an int. The subtraction
  // cannot go below zero because length was checked above.
  if (body > static_cast<uint32_t>(length - kHeadLength)) return false;
  // The items get a buffer that ends with this record's body, so a wrong length inside an item
  // cannot reach into what follows.
  FixedBuffer items(data + kHeadLength, static_cast<int>(body), true);
  record.decodeItems(items, depth);
  // Covers the whole declared body even if readItems stopped early, so a parent record resumes at
  // the right byte after a child with a malformed item.
  length = kHeadLength + static_cast<int>(body);
  return true;
}

void QzDataX::decodeItems(FixedBuffer& in, int depth) {
  // Room for as many items as the bytes can hold, up to a bound, so a
  // decoded record grows its item list once.
  const size_t most = static_cast<size_t>(in.remaining()) / kLeastItemLength;
  items_.reserve(std::min(most, kReservedItems));
  bool ordered = true;
  readItems(in, depth, ordered);
  // This also runs when readItems stopped at a malformed item, because find needs sorted keys for
  // whatever was kept.
  if (!ordered) sortDecoded();
}

// Items arrive in ascending key order from every encoder and are appended.
// Once one arrives out of order the rest are appended as they come and
// sortDecoded orders them at the end: inserting each in place would cost
// quadratic time on a hostile record. Null for a key already read (the
// first value wins).
QzDataX::Item* QzDataX::claimDecoded(uint16_t key, uint8_t type, bool& ordered) {
  // While the order holds, a key above the last one must be new, so find is needed just for the
  // others. Keys 1, 5, 3 switch ordered off at 3; from then on repeats are appended too and
  // sortDecoded removes them.
  if (ordered && !items_.empty() && items_.back().key >= key) {
    if (find(key)) return nullptr;
    ordered = false;
  }
  Item item;
  item.key = key;
  item.type = type;
  item.count = 0;
  item.integer = 0;
  items_.push_back(item);
  return &items_.back();
}

// Sorts items read out of order by key, keeps the first of each key and
// releases the nested records of the later ones.
void QzDataX::sortDecoded() {
  // The sort must be stable: equal keys keep their arrival order, so the first value read stays in
  // front. Keys 1, 5, 3, 5 become 1, 3, 5, 5 and the second 5 is dropped.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.key < b.key; });
  std::vector<IDataX*> kept;
  kept.reserve(children_.size());
  size_t out = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    Item item = items_[i];
    const bool repeated = out > 0 && items_[out - 1].key == item.key;
    if (item.type == DX_TYPE_DATAX || item.type == DX_TYPE_DATAXARRAY) {
      // The old offset is saved before it is replaced, since the children are still read from
      // their old places. Kept runs are laid out again in key order without gaps, so each
      // surviving item needs a new offset.
      const uint32_t first = item.offset;
      if (!repeated) item.offset = static_cast<uint32_t>(kept.size());
      for (uint32_t c = 0; c < item.count; ++c) {
        if (repeated)
          delete children_[first + c];
        else
          kept.push_back(children_[first + c]);
      }
    }
    if (!repeated) items_[out++] = item;
  }
  items_.resize(out);
  // After the swap, kept holds the old pointer list. Its destruction frees that list but not the
  // records, which were either moved or deleted in the loop.
  children_.swap(kept);
}

// A record's values never take more bytes than its wire form: the first
// value decoded reserves room for the rest of them, up to a bound.
void QzDataX::reserveArena(const FixedBuffer& in) {
  // A non-empty arena means the reservation was already made. The caller has not yet skipped its
  // value, so the remaining bytes include it.
  if (!arena_.empty()) return;
  arena_.reserve(std::min(static_cast<size_t>(in.remaining()), kReservedArena));
}

// Reads items until the bytes run out or an item is malformed; the items
// before a malformed one are kept. A well-framed value longer than an item
// may hold is left out and the items after it are still read.
void QzDataX::readItems(FixedBuffer& in, int depth, bool& ordered) {
  while (in.remaining() > 4) {
    const uint16_t key = static_cast<uint16_t>(in.get_short());
    const uint8_t type = in.get_byte();
    const int left = in.remaining();
    switch (type) {
      case DX_TYPE_SHORT:
      case DX_TYPE_INT:
      case DX_TYPE_INT64: {
        // The value is read before the key is claimed, so a repeated key still moves the cursor on
        // to the next item.
        const int width = type == DX_TYPE_SHORT ? 2 : type == DX_TYPE_INT ? 4 : 8;
        if (left < width) return;
        const int64_t value = type == DX_TYPE_SHORT ? in.get_short()
                              : type == DX_TYPE_INT ? in.get_int()
                                                    : in.get_int64();
        if (Item* item = claimDecoded(key, type, ordered)) item->integer = value;
        break;
      }
      case DX_TYPE_FLOAT: {
        if (left < 4) return;
        const uint32_t bits = readLe32(in.cursor());
        in.skip(4);
        if (Item* item = claimDecoded(key, type, ordered)) std::memcpy(&item->real, &bits, 4);
        break;
      }
      case DX_TYPE_BYTES:
      case DX_TYPE_UTF8: {
        if (left < 4) return;
        const uint32_t n = static_cast<uint32_t>(in.get_int());
        // A length of -1 becomes 4294967295 in unsigned form and fails here. Passing this test
        // also makes the later conversion to int fit.
        if (n > static_cast<uint32_t>(in.remaining())) return;
        if (n <= static_cast<uint32_t>(kDataXMaxItemLength)) {
          if (Item* item = claimDecoded(key, type, ordered)) {
            reserveArena(in);
            item->offset = static_cast<uint32_t>(arena_.size());
            item->count = n;
            arena_.insert(arena_.end(), in.cursor(), in.cursor() + n);
          }
        }
        in.skip(static_cast<int>(n));
        break;
      }
      case DX_TYPE_WSTRING:
      case DX_TYPE_INTARRAY: {
        if (left < 4) return;
        const uint32_t n = static_cast<uint32_t>(in.get_int());
        // Dividing the room, rather than multiplying n, avoids wraparound: 4 * 0x40000000 is 0 in
        // 32 bits and would pass.
        if (n > static_cast<uint32_t>(in.remaining()) / 4) return;
        const bool fits = n <= static_cast<uint32_t>(kDataXMaxItemLength);
        if (!fits && type == DX_TYPE_INTARRAY) return;  // a bad array count
        // An empty wide string is stored as a present item, but an empty int array is left out, so
        // GetIntArraySize returns false for its key after decoding.
        Item* item = fits && (n > 0 || type == DX_TYPE_WSTRING)
                         ? claimDecoded(key, type, ordered)
                         : nullptr;
        if (item) {
          reserveArena(in);
          // Values land in host order in the arena.
          const size_t offset = arena_.size();
          item->offset = static_cast<uint32_t>(offset);
          item->count = n;
          arena_.resize(offset + 4 * static_cast<size_t>(n));
          const unsigned char* src = in.cursor();
          for (uint32_t i = 0; i < n; ++i) {
            const uint32_t v =
                type == DX_TYPE_WSTRING
                    ? readLe32(src + 4 * i)
                    : (static_cast<uint32_t>(src[4 * i]) << 24 |
                       static_cast<uint32_t>(src[4 * i + 1]) << 16 |
                       static_cast<uint32_t>(src[4 * i + 2]) << 8 | src[4 * i + 3]);
            std::memcpy(arena_.data() + offset + 4 * i, &v, 4);
          }
        }
        in.skip(static_cast<int>(4 * n));
        break;
      }
      case DX_TYPE_DATAX: {
        QzDataX* child = new QzDataX();
        // Passed in as the bytes available and set by decodeAt to the bytes the child took.
        int used = left;
        if (!decodeAt(*child, in.cursor(), used, depth + 1)) {
          delete child;
          return;
        }
        in.skip(used);
        Item* item = claimDecoded(key, type, ordered);
        // The child was decoded and skipped before the key was claimed, so reading goes on after a
        // repeat; the unused child is freed here.
        if (!item) {
          delete child;
          break;
        }
        item->offset = static_cast<uint32_t>(children_.size());
        item->count = 1;
        children_.push_back(child);
        break;
      }
      case DX_TYPE_DATAXARRAY: {
        if (left < 4) return;
        const int32_t n = in.get_int();
        // An element takes at least its six-byte head, so three elements need 18 bytes left. This
        // turns away an oversized count before children are allocated.
        if (!validLength(n) || static_cast<long long>(n) * kHeadLength > in.remaining()) return;
        const size_t offset = children_.size();
        // Undoes this array alone: children from offset onward are deleted and the list is cut
        // back, leaving those of earlier items in place. It serves both a malformed element and a
        // repeated key.
        auto release = [&] {
          for (size_t c = offset; c < children_.size(); ++c) delete children_[c];
          children_.resize(offset);
        };
        for (int i = 0; i < n; ++i) {
          QzDataX* child = new QzDataX();
          int used = in.remaining();
          if (!decodeAt(*child, in.cursor(), used, depth + 1)) {
            delete child;
            release();
            return;
          }
          in.skip(used);
          children_.push_back(child);
        }
        Item* item = claimDecoded(key, type, ordered);
        if (!item) {
          release();
          break;
        }
        item->offset = static_cast<uint32_t>(offset);
        item->count = static_cast<uint32_t>(n);
        break;
      }
      default:
        // Without a known width there is no way to find where the next item starts, so reading
        // ends here.
        return;  // unknown type code, or INT64ARRAY which carries no value
    }
  }
}

// ---- debug text ----

namespace {

// Null marks the types that ToString leaves out: byte blocks, both string types and 64-bit integer
// arrays.
const char* typeName(uint8_t type) {
  switch (type) {
    case DX_TYPE_SHORT: return "DX_TYPE_SHORT";
    case DX_TYPE_INT: return "DX_TYPE_INT";
    case DX_TYPE_INT64: return "DX_TYPE_INT64";
    case DX_TYPE_DATAX: return "DX_TYPE_DATAX";
    case DX_TYPE_INTARRAY: return "DX_TYPE_INTARRAY";
    case DX_TYPE_DATAXARRAY: return "DX_TYPE_DATAXARRAY";
    case DX_TYPE_FLOAT: return "DX_TYPE_FLOAT";
    default: return nullptr;
  }
}

}  // namespace

std::string QzDataX::ToString() const {
  std::ostringstream text;
  text << "{";
  for (const Item& item : items_) {
    const char* name = typeName(item.type);
    if (!name) continue;
    // The key prints as a signed 16-bit number, so 65535 shows as -1. An INT of 7 under key 3
    // gives {(K:3,T:DX_TYPE_INT,V:7),}.
    text << "(K:" << static_cast<int16_t>(item.key) << ",T:" << name << ",V:";
    switch (item.type) {
      case DX_TYPE_SHORT:
      case DX_TYPE_INT:
      case DX_TYPE_INT64: text << item.integer << "),"; break;
      case DX_TYPE_FLOAT: text << static_cast<double>(item.real) << "),"; break;
      case DX_TYPE_DATAX: text << children_[item.offset]->ToString() << "),"; break;
      case DX_TYPE_INTARRAY:
        text << "[";
        for (uint32_t i = 0; i < item.count; ++i) {
          int32_t v;
          std::memcpy(&v, arena_.data() + item.offset + 4 * i, 4);
          text << v << ",";
        }
        text << "]),";
        break;
      case DX_TYPE_DATAXARRAY:
        text << "[";
        for (uint32_t i = 0; i < item.count; ++i)
          text << children_[item.offset + i]->ToString() << ",";
        text << "])";
        break;
      default: break;
    }
  }
  text << "}";
  return text.str();
}
