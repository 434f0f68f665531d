/*
 * Checks the keyed record QzDataX and the FixedBuffer beneath it against bytes written out by
 * hand. A record is filled with Put calls, turned into bytes by encode, read back by decode and
 * queried with Get calls. On the wire it is a six-byte head followed by items in unsigned key
 * order, each with key, type and value. Further tests pin down what happens to malformed,
 * repeated, oversized or deeply nested items, and who owns the nested records.
 */
#include "net/proto/QzDataX.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/proto/FixedBuffer.h"
#include "net/proto/RecordReader.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Encode receives the room in length and leaves the bytes written there. Both checks together make
// sure that EncodedLength and Encode agree exactly.
Bytes encode(const IDataX& record) {
  Bytes out(record.EncodedLength());
  unsigned length = static_cast<unsigned>(out.size());
  EXPECT_TRUE(record.Encode(out.data(), length));
  EXPECT_EQ(length, out.size());
  return out;
}

// length goes in as the bytes available and comes back as the bytes consumed. A bad head gives a
// null pointer, which the callers test for.
std::unique_ptr<QzDataX> decode(const Bytes& bytes, int* consumed = nullptr) {
  int length = static_cast<int>(bytes.size());
  std::unique_ptr<QzDataX> record(QzDataX::DecodeFrom(bytes.data(), length));
  if (consumed) *consumed = length;
  return record;
}

// A record head over the given item bytes.
Bytes record(const Bytes& items) {
  // The count is big-endian and leaves out the six head bytes: a single SHORT item gives 0 0 0 5.
  Bytes out = {0x38, 0x5A, 0, 0, 0, 0};
  const uint32_t n = static_cast<uint32_t>(items.size());
  out[2] = static_cast<unsigned char>(n >> 24);
  out[3] = static_cast<unsigned char>(n >> 16);
  out[4] = static_cast<unsigned char>(n >> 8);
  out[5] = static_cast<unsigned char>(n);
  out.insert(out.end(), items.begin(), items.end());
  return out;
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// SHORT 1 = 3 and INT -198 = 0, written out by hand from the format.
const Bytes kShortItem = {0x00, 0x01, 0x01, 0x00, 0x03};
// The key is a big-endian 16-bit value: 65536 - 198 = 65338, which is 0xFF3A.
const Bytes kIntItem = {0xFF, 0x3A, 0x02, 0x00, 0x00, 0x00, 0x00};

}  // namespace

TEST(QzDataX, EmptyRecordIsSixBytes) {
  QzDataX empty;
  EXPECT_EQ(empty.EncodedLength(), 6u);
  EXPECT_EQ(encode(empty), (Bytes{0x38, 0x5A, 0, 0, 0, 0}));
}

TEST(QzDataX, HandCheckedBytesAndTextOrderKeysAsUnsigned) {
  QzDataX r;
  // The larger key goes in first on purpose; the output must follow key order, not the order of
  // the puts. The count is 5 + 7 = 12 bytes.
  ASSERT_TRUE(r.PutInt(-198, 0));
  ASSERT_TRUE(r.PutShort(1, 3));
  EXPECT_EQ(encode(r), (Bytes{0x38, 0x5A, 0x00, 0x00, 0x00, 0x0C,  //
                              0x00, 0x01, 0x01, 0x00, 0x03,        //
                              0xFF, 0x3A, 0x02, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(r.ToString(), "{(K:1,T:DX_TYPE_SHORT,V:3),(K:-198,T:DX_TYPE_INT,V:0),}");

  // As unsigned values the keys are 65535, 65338, 65037 and 1, so -499 comes before -198 and -198
  // before -1. Each INT item takes 7 bytes, hence the offsets below.
  QzDataX order;
  order.PutInt(-1, 1);
  order.PutInt(-198, 2);
  order.PutInt(-499, 3);
  order.PutInt(1, 4);
  Bytes b = encode(order);
  // keys at item offsets 6, 13, 20, 27: 1, -499, -198, -1
  EXPECT_EQ((Bytes{b[6], b[7], b[13], b[14], b[20], b[21], b[27], b[28]}),
            (Bytes{0x00, 0x01, 0xFE, 0x0D, 0xFF, 0x3A, 0xFF, 0xFF}));
}

TEST(QzDataX, EveryTypeSurvivesARoundTrip) {
  QzDataX r;
  const unsigned char bytes[] = {0, 1, 255};
  // The last character does not fit into 16 bits, so it survives only if four bytes per character
  // are sent.
  const wchar_t wide[] = {L'a', 0x4E2D, 0x1F600};
  const int32_t ints[] = {-1, 0, 0x12345678};
  auto nested = std::make_unique<QzDataX>();
  nested->PutInt(-5, 55);
  IDataX* elements[] = {nested->Clone(), nested->Clone()};
  ASSERT_TRUE(r.PutShort(-1, -7));
  ASSERT_TRUE(r.PutInt(-2, -70000));
  ASSERT_TRUE(r.PutInt64(-3, -0x123456789LL));
  ASSERT_TRUE(r.PutBytes(-4, bytes, 3));
  ASSERT_TRUE(r.PutWString(-5, wide, 3));
  // With false the record stays with its unique_ptr; the two clones in the array below are handed
  // over with true and must not be deleted here.
  ASSERT_TRUE(r.PutDataX(-6, nested.get(), false));
  ASSERT_TRUE(r.PutIntArray(-7, ints, 3));
  ASSERT_TRUE(r.PutDataXArray(-8, elements, 2, true));
  ASSERT_TRUE(r.PutUTF8String(-9, "h\xC3\xA9", 3));
  ASSERT_TRUE(r.PutFloat(-10, -2.5f));
  ASSERT_TRUE(r.PutBytes(-11, bytes, 0));
  ASSERT_TRUE(r.PutUTF8String(-12, "", 0));

  int consumed = 0;
  Bytes wire = encode(r);
  wire.push_back(0xAA);  // bytes after the record are not consumed
  auto d = decode(wire, &consumed);
  ASSERT_TRUE(d);
  // The consumed count stops before the extra byte, which is how a caller finds the start of
  // whatever follows a record.
  EXPECT_EQ(consumed, static_cast<int>(wire.size()) - 1);

  int16_t s = 0;
  int32_t i = 0;
  int64_t l = 0;
  float f = 0;
  EXPECT_TRUE(d->GetShort(-1, s));
  EXPECT_EQ(s, -7);
  EXPECT_TRUE(d->GetInt(-2, i));
  EXPECT_EQ(i, -70000);
  EXPECT_TRUE(d->GetInt64(-3, l));
  EXPECT_EQ(l, -0x123456789LL);
  unsigned char got[3];
  // n goes in as the room in the buffer and comes back as the length of the value.
  int n = 3;
  EXPECT_TRUE(d->GetBytes(-4, got, n));
  EXPECT_EQ(Bytes(got, got + n), Bytes(bytes, bytes + 3));
  wchar_t w[3];
  n = 3;
  EXPECT_TRUE(d->GetWString(-5, w, n));
  EXPECT_EQ(std::wstring(w, n), std::wstring(wide, 3));
  IDataX* inner = nullptr;
  ASSERT_TRUE(d->GetDataX(-6, &inner));
  // A record fetched this way belongs to the caller, and so does the array element deleted further
  // down.
  std::unique_ptr<IDataX> innerOwner(inner);
  EXPECT_TRUE(inner->GetInt(-5, i));
  EXPECT_EQ(i, 55);
  EXPECT_TRUE(d->GetIntArraySize(-7, n));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(d->GetIntArrayElement(-7, 2, i));
  EXPECT_EQ(i, 0x12345678);
  EXPECT_TRUE(d->GetDataXArraySize(-8, n));
  EXPECT_EQ(n, 2);
  IDataX* element = nullptr;
  ASSERT_TRUE(d->GetDataXArrayElement(-8, 1, &element));
  delete element;
  char text[8];
  n = 8;
  EXPECT_TRUE(d->GetUTF8String(-9, text, n));
  EXPECT_EQ(std::string(text, n), "h\xC3\xA9");
  EXPECT_TRUE(d->GetFloat(-10, f));
  EXPECT_EQ(f, -2.5f);
  n = 5;
  EXPECT_TRUE(d->GetBytes(-11, got, n));
  EXPECT_EQ(n, 0);
  // Starting from 5 shows that the zero is written by the call and not left over.
  n = 5;
  EXPECT_TRUE(d->GetUTF8String(-12, text, n));
  EXPECT_EQ(n, 0);
  // Comparing the bytes again also covers item order and the parts that were not fetched one by
  // one.
  EXPECT_EQ(encode(*d), encode(r));
}

TEST(QzDataX, WireFormsOfFloatWideStringAndEmptyArrays) {
  QzDataX r;
  r.PutFloat(2, 1.0f);
  // 1.0f is 0x3F800000 and goes out low byte first, unlike the big-endian keys and integers.
  EXPECT_EQ(encode(r), record({0x00, 0x02, 0x0A, 0x00, 0x00, 0x80, 0x3F}));

  QzDataX w;
  const wchar_t c[] = {0x4E2D};
  w.PutWString(3, c, 1);
  // The count is big-endian and counts characters, not bytes, while each character is four bytes
  // with the low byte first.
  EXPECT_EQ(encode(w), record({0x00, 0x03, 0x05, 0, 0, 0, 1, 0x2D, 0x4E, 0x00, 0x00}));

  QzDataX a;
  // A null array is accepted when the count is 0; with a count of 2 it is refused in the next
  // test.
  a.PutIntArray(4, nullptr, 0);
  a.PutDataXArray(5, nullptr, 0, true);
  EXPECT_EQ(encode(a), record({0x00, 0x04, 0x07, 0, 0, 0, 0, 0x00, 0x05, 0x08, 0, 0, 0, 0}));
  auto d = decode(encode(a));
  ASSERT_TRUE(d);
  int n = -1;
  EXPECT_FALSE(d->GetIntArraySize(4, n));  // an empty integer array arrives absent
  // An empty record array, in contrast, is still present after decoding, with size 0.
  EXPECT_TRUE(d->GetDataXArraySize(5, n));
  EXPECT_EQ(n, 0);
}

TEST(QzDataX, PutsNeverOverwriteAndRefuseBadArguments) {
  QzDataX r;
  EXPECT_TRUE(r.PutInt(-198, 5));
  EXPECT_FALSE(r.PutInt(-198, 7));
  // A key is taken for all types at once, so a value of another type cannot replace or join it.
  EXPECT_FALSE(r.PutShort(-198, 1));
  EXPECT_FALSE(r.PutUTF8String(-198, "x", 1));
  int32_t v = 0;
  EXPECT_TRUE(r.GetInt(-198, v));
  EXPECT_EQ(v, 5);

  const unsigned char b[1] = {1};
  // A null pointer is refused here even for zero bytes, unlike with the arrays. An empty value
  // needs a real pointer and length 0.
  EXPECT_FALSE(r.PutBytes(1, nullptr, 0));
  EXPECT_FALSE(r.PutBytes(1, b, -1));
  // The longest value is 65535 bytes. The array holds a single byte, so the length must be refused
  // before anything is copied.
  EXPECT_FALSE(r.PutBytes(1, b, 65536));
  EXPECT_FALSE(r.PutIntArray(1, nullptr, 2));
  EXPECT_FALSE(r.PutDataX(1, nullptr, true));
  IDataX* withNull[] = {nullptr};
  EXPECT_FALSE(r.PutDataXArray(1, withNull, 1, true));
  // A refused attach leaves the record with the caller.
  auto mine = std::make_unique<QzDataX>();
  // Ownership passes only when the put succeeds. Here the key is taken, so mine still frees the
  // record.
  EXPECT_FALSE(r.PutDataX(-198, mine.get(), true));
  EXPECT_EQ(r.itemCount(), 1);
}

TEST(QzDataX, GetsConvertBetweenShortAndIntOnly) {
  QzDataX r;
  r.PutInt(1, 70000);
  r.PutShort(2, -5);
  r.PutFloat(3, 1.5f);
  int16_t s = 99;
  int32_t i = 99;
  int64_t l = 99;
  float f = 99;
  int n = 99;
  EXPECT_TRUE(r.GetShort(1, s));
  // Only the low 16 bits are kept: 70000 - 65536 = 4464. The other way round, -5 keeps its sign as
  // an INT.
  EXPECT_EQ(s, 4464);
  EXPECT_TRUE(r.GetInt(2, i));
  EXPECT_EQ(i, -5);
  EXPECT_FALSE(r.GetInt64(1, l));
  // A failed get does not treat its output alike for all types: the integer forms keep the old
  // value, while the float and the array size are set to zero.
  EXPECT_EQ(l, 99);  // untouched
  EXPECT_FALSE(r.GetInt(3, i));
  EXPECT_EQ(i, -5);
  EXPECT_FALSE(r.GetFloat(1, f));
  EXPECT_EQ(f, 0.0f);  // zeroed before the look
  EXPECT_FALSE(r.GetIntArraySize(1, n));
  EXPECT_EQ(n, 0);
}

TEST(QzDataX, GetBytesReportsLengthAndRefusesSmallBuffers) {
  QzDataX r;
  const unsigned char b[4] = {1, 2, 3, 4};
  r.PutBytes(1, b, 4);
  int n = 0;
  // A null destination asks for the length only, so a caller can size its buffer first.
  EXPECT_TRUE(r.GetBytes(1, nullptr, n));
  EXPECT_EQ(n, 4);
  unsigned char out[4] = {9, 9, 9, 9};
  n = 3;
  // One byte too few copies nothing at all, rather than a shortened value.
  EXPECT_FALSE(r.GetBytes(1, out, n));
  EXPECT_EQ(out[0], 9);
  int32_t e = 7;
  EXPECT_FALSE(r.GetIntArrayElement(1, 0, e));
  // A marker that is never followed; it shows that a failed call leaves the caller's pointer as it
  // was.
  IDataX* none = reinterpret_cast<IDataX*>(0x1);
  EXPECT_FALSE(r.GetDataX(1, &none));
  EXPECT_EQ(none, reinterpret_cast<IDataX*>(0x1));
}

TEST(QzDataX, CloneIsDeepAndToStringShowsNesting) {
  QzDataX r;
  QzDataX* inner = new QzDataX();
  inner->PutInt(-5, 1);
  r.PutDataX(-6, inner, true);
  const int32_t ints[] = {1, 2};
  r.PutIntArray(-7, ints, 2);
  IDataX* elements[] = {new QzDataX()};
  r.PutDataXArray(-8, elements, 1, true);
  r.PutFloat(-9, 0.1f);
  std::unique_ptr<IDataX> copy(r.Clone());
  // Clearing the source before looking at the copy would expose any nested record or array the two
  // still shared.
  r.Clear();
  // The keys run from 65527 (-9) upwards. Note that the record array item has no comma after its
  // closing bracket while the other items do; the text is compared exactly.
  EXPECT_EQ(copy->ToString(),
            "{(K:-9,T:DX_TYPE_FLOAT,V:0.1),(K:-8,T:DX_TYPE_DATAXARRAY,V:[{},])"
            "(K:-7,T:DX_TYPE_INTARRAY,V:[1,2,]),(K:-6,T:DX_TYPE_DATAX,V:{(K:-5,T:DX_TYPE_INT,V:1),}),}");
  EXPECT_EQ(r.EncodedLength(), 6u);
}

TEST(QzDataX, EncodeRefusesATooSmallBuffer) {
  QzDataX r;
  r.PutInt(1, 1);
  Bytes out(r.EncodedLength() - 1);
  unsigned length = static_cast<unsigned>(out.size());
  EXPECT_FALSE(r.Encode(out.data(), length));
}

TEST(QzDataX, BadHeadsGiveNoRecord) {
  // The last count is a trap for 32-bit sums: 0xFFFFFFFF plus the six head bytes wraps to 5, which
  // would seem to fit.
  const Bytes cases[] = {
      {0x38, 0x5A, 0, 0, 0},                  // short
      {0x5A, 0x38, 0, 0, 0, 0},               // foreign magic
      {0x38, 0x5A, 0, 0, 0, 1},               // byte count past the end
      {0x38, 0x5A, 0xFF, 0xFF, 0xFF, 0xFF},   // huge byte count
  };
  for (const Bytes& c : cases) EXPECT_FALSE(decode(c)) << testing::PrintToString(c);
}

// A malformed item ends the record's items; the ones read before it stay.
TEST(QzDataX, MalformedItemKeepsTheItemsBefore) {
  struct Case {
    const char* what;
    Bytes bad;
  };
  // All cases use key 9 and differ from the third byte on. Counts past the end stay too large even
  // with the seven bytes of the following item. 0x7FFFFFFF integers would overflow a 32-bit byte
  // size, and in the last case one good element does not save the array.
  const Case cases[] = {
      {"type code 0", {0x00, 0x09, 0x00, 0, 0, 0, 0}},
      {"type code 12", {0x00, 0x09, 0x0C, 0, 0, 0, 0}},
      {"int64 array on the wire", {0x00, 0x09, 0x0B, 0, 0, 0, 0}},
      {"bytes past the end", {0x00, 0x09, 0x04, 0, 0, 0, 0x40, 1, 2}},
      {"negative text length", {0x00, 0x09, 0x09, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"int array count past the end", {0x00, 0x09, 0x07, 0x7F, 0xFF, 0xFF, 0xFF}},
      {"int array count above 65535", {0x00, 0x09, 0x07, 0x00, 0x01, 0x00, 0x00}},
      {"wide string past the end", {0x00, 0x09, 0x05, 0, 0, 0, 0x10, 1, 0, 0, 0}},
      {"record array count past the end", {0x00, 0x09, 0x08, 0x00, 0x00, 0xFF, 0xFF}},
      {"nested with a foreign magic", {0x00, 0x09, 0x06, 0x12, 0x34, 0, 0, 0, 0}},
      {"nested longer than its parent", {0x00, 0x09, 0x06, 0x38, 0x5A, 0, 0, 0, 9}},
      {"bad array element", {0x00, 0x09, 0x08, 0, 0, 0, 2, 0x38, 0x5A, 0, 0, 0, 0, 0x38, 0x5B, 0, 0, 0, 0}},
  };
  const Bytes after = {0x00, 0x0A, 0x02, 0, 0, 0, 7};  // never reached
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // An int cut short by the record's end (nothing may follow it).
  all.push_back({"short int", {0x00, 0x09, 0x02, 0, 0}});
  for (const Case& c : all) {
    // The item that normally follows would supply the two missing bytes and make the integer
    // complete.
    const bool last = std::string(c.what) == "short int";
    const Bytes wire = record(last ? cat({kShortItem, c.bad}) : cat({kShortItem, c.bad, after}));
    int consumed = 0;
    auto d = decode(wire, &consumed);
    ASSERT_TRUE(d) << c.what;
    // The record is consumed by its declared count even when reading its items stops early, so the
    // caller stays in step with the stream.
    EXPECT_EQ(consumed, static_cast<int>(wire.size())) << c.what;
    int16_t s = 0;
    EXPECT_TRUE(d->GetShort(1, s)) << c.what;
    EXPECT_EQ(d->itemCount(), 1) << c.what;
  }
}

TEST(QzDataX, DecoderQuirksKept) {
  // 1 to 4 trailing bytes inside the count are ignored.
  auto d = decode(record(cat({kShortItem, {0x00, 0x07, 0x02, 0x00}})));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->itemCount(), 1);
  // A key that occurs twice keeps its first value.
  d = decode(record(cat({kShortItem, {0x00, 0x01, 0x01, 0x00, 0x09}, kIntItem})));
  ASSERT_TRUE(d);
  int16_t s = 0;
  EXPECT_TRUE(d->GetShort(1, s));
  EXPECT_EQ(s, 3);
  EXPECT_EQ(d->itemCount(), 2);
  // A record holding an int64 array drops that item on the way back.
  QzDataX r;
  const int64_t v[] = {1};
  r.PutInt(-1, 1);
  // Only the key and type 0x0B are written, with no count or values, and the decoder treats that
  // type as malformed.
  r.PutInt64Array(2, v, 1);
  EXPECT_EQ(encode(r), record(cat({{0x00, 0x02, 0x0B}, {0xFF, 0xFF, 0x02, 0, 0, 0, 1}})));
  d = decode(encode(r));
  ASSERT_TRUE(d);
  int n = 0;
  EXPECT_FALSE(d->GetInt64ArraySize(2, n));
}

TEST(QzDataX, NestingDeeperThanTheLimitIsCutAtTheLimit) {
  // Builds a chain of nested records below top, with INT 2 = 42 in the innermost. A child is
  // filled after it has been attached, which works because the parent keeps that very object.
  auto chain = [](int levels) {
    auto top = std::make_unique<QzDataX>();
    QzDataX* at = top.get();
    for (int i = 0; i < levels; ++i) {
      QzDataX* child = new QzDataX();
      at->PutDataX(1, child, true);
      at = child;
    }
    at->PutInt(2, 42);
    return top;
  };
  auto depthOf = [](const IDataX& r) {
    int depth = 0;
    std::unique_ptr<IDataX> at(r.Clone());
    IDataX* next = nullptr;
    while (at->GetDataX(1, &next)) {
      // Frees the parent while its child is kept; that is allowed because GetDataX hands out a
      // record of its own.
      at.reset(next);
      ++depth;
    }
    int32_t v = 0;
    // Pairs the depth reached with whether the innermost value was found there.
    return std::make_pair(depth, at->GetInt(2, v));
  };
  auto ok = decode(encode(*chain(QzDataX::kMaxDepth)));
  ASSERT_TRUE(ok);
  EXPECT_EQ(depthOf(*ok), std::make_pair(QzDataX::kMaxDepth, true));
  auto cut = decode(encode(*chain(QzDataX::kMaxDepth + 5)));
  ASSERT_TRUE(cut);
  // Five levels too many do not make decoding fail. The levels up to the limit remain, and the
  // innermost value is gone with the rest.
  EXPECT_EQ(depthOf(*cut), std::make_pair(QzDataX::kMaxDepth, false));
}

TEST(QzDataX, DecodeIntoReusesARecord) {
  QzDataX r;
  r.PutInt(5, 1);
  QzDataX target;
  target.PutInt(6, 2);
  Bytes wire = encode(r);
  int length = static_cast<int>(wire.size());
  ASSERT_TRUE(QzDataX::DecodeInto(target, wire.data(), length));
  int32_t v = 0;
  // The old key is gone: decoding replaces the content and does not merge into it.
  EXPECT_FALSE(target.GetInt(6, v));
  EXPECT_TRUE(target.GetInt(5, v));
  wire[0] = 0;
  // length was overwritten by the call before, so it is set again for the next attempt.
  length = static_cast<int>(wire.size());
  EXPECT_FALSE(QzDataX::DecodeInto(target, wire.data(), length));
  // A bad head also empties the target, so stale items cannot be mistaken for new ones.
  EXPECT_EQ(target.itemCount(), 0);
}

TEST(FixedBuffer, BoundsAndByteOrder) {
  unsigned char mem[6] = {};
  FixedBuffer w(mem, 6, true);
  EXPECT_TRUE(w.put_int(0x01020304));
  // A value is written whole or not at all, and the position stays at 4, so the short after it
  // still fits.
  EXPECT_FALSE(w.put_int(1));  // only 2 left: nothing written
  EXPECT_EQ(w.position(), 4);
  EXPECT_TRUE(w.put_short(0x0506));
  EXPECT_EQ(Bytes(mem, mem + 6), (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(w.skip(1));
  // From position 6 a step of -7 would land before the start, while -6 lands exactly on it.
  EXPECT_FALSE(w.skip(-7));
  EXPECT_TRUE(w.skip(-6));

  // The flag chooses big-endian order when true and the host's own order when false, so the same
  // four bytes read differently.
  FixedBuffer host(mem, 6, false);
  EXPECT_EQ(host.get_int(), 0x04030201);  // little-endian host
  // A failed read returns 0 and does not move, so 0 alone does not tell a missing value from a
  // real one.
  EXPECT_EQ(host.get_int(), 0);           // 2 left
  EXPECT_EQ(host.position(), 4);

  unsigned char s[8] = {};
  FixedBuffer t(s, 8, true);
  // Four length bytes plus five characters exceed the 8 available. Nothing is written, so the
  // shorter string starts at position 0.
  EXPECT_FALSE(t.put_string("hello"));  // needs 9
  EXPECT_TRUE(t.put_string("hey"));
  EXPECT_EQ(Bytes(s, s + 7), (Bytes{0, 0, 0, 3, 'h', 'e', 'y'}));
  // The cast selects the constructor for constant bytes, which gives a buffer that cannot be
  // written.
  FixedBuffer r(static_cast<const unsigned char*>(s), 8, true);
  EXPECT_EQ(r.get_string(), "hey");
  EXPECT_FALSE(r.put_byte(1));  // a reader over constant bytes

  const unsigned char longer[] = {0, 0, 0, 9, 'a'};
  FixedBuffer bad(longer, 5, true);
  EXPECT_EQ(bad.get_string(), "");
  EXPECT_EQ(bad.position(), 4);  // the length is consumed, nothing more
  unsigned char one;
  // one has room for a single byte, so both bad lengths must be refused before any copying.
  EXPECT_FALSE(bad.get_bytes(&one, 2));
  EXPECT_FALSE(bad.get_bytes(&one, -1));
  EXPECT_TRUE(bad.get_bytes(&one, 1));
  EXPECT_EQ(one, 'a');
}

// A value longer than an item may hold but framed within the record is left
// out; the items after it are still read.
TEST(QzDataX, OverlongValueIsSkippedAndTheNextItemsRead) {
  const Bytes next = {0x00, 0x02, 0x02, 0, 0, 0, 7};  // INT 2 = 7
  struct Case {
    const char* what;
    unsigned char type;
    size_t valueBytes;
  };
  const Case cases[] = {{"bytes", 0x04, 65536}, {"text", 0x09, 65536}, {"wide string", 0x05, 4 * 65536}};
  for (const Case& c : cases) {
    // Unlike the malformed items above, this value lies fully inside the record. The decoder knows
    // where it ends and can step over it; for a wide string that means 262144 bytes.
    Bytes item = {0x00, 0x01, c.type, 0x00, 0x01, 0x00, 0x00};  // count 65536
    item.resize(item.size() + c.valueBytes, 'a');
    const Bytes wire = record(cat({item, next}));
    int consumed = 0;
    auto d = decode(wire, &consumed);
    ASSERT_TRUE(d) << c.what;
    EXPECT_EQ(consumed, static_cast<int>(wire.size())) << c.what;
    int32_t v = 0;
    EXPECT_TRUE(d->GetInt(2, v)) << c.what;
    EXPECT_EQ(v, 7) << c.what;
    // Only the INT is counted; the overlong value leaves no empty entry behind.
    EXPECT_EQ(d->itemCount(), 1) << c.what;
  }
}

// Keys out of order on the wire: the record comes out in key order, the
// first value of a repeated key wins and the later nested records are
// released.
TEST(QzDataX, ItemsOutOfOrderAreSortedAndRepeatsReleased) {
  const Bytes nested = {0x38, 0x5A, 0, 0, 0, 7, 0x00, 0x01, 0x02, 0, 0, 0, 7};  // {INT 1 = 7}
  const Bytes int5 = {0x00, 0x05, 0x02, 0, 0, 0, 1};
  const Bytes datax2 = cat({{0x00, 0x02, 0x06}, nested});
  const Bytes short9 = {0x00, 0x09, 0x01, 0x00, 0x03};
  const Bytes intLast = {0xFF, 0xFF, 0x02, 0xFF, 0xFF, 0xFF, 0xFF};
  const Bytes array3 = cat({{0x00, 0x03, 0x08, 0, 0, 0, 1}, nested});
  // Eight items with five different keys. The repeats come after other items and partly have
  // another type, so a comparison with the previous key alone would miss them.
  const Bytes wire = record(cat({int5, datax2, short9,
                                 {0x00, 0x02, 0x02, 0, 0, 0, 8},        // repeats key 2
                                 cat({{0x00, 0x05, 0x06}, nested}),    // repeats key 5
                                 intLast, array3,
                                 cat({{0x00, 0x03, 0x08, 0, 0, 0, 2}, nested, nested})}));
  auto d = decode(wire);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->itemCount(), 5);
  // Unsigned key order again: 2, 3, 5, 9 and then -1 as 65535.
  EXPECT_EQ(encode(*d), record(cat({datax2, array3, int5, short9, intLast})));
  int32_t v = 0;
  EXPECT_TRUE(d->GetInt(5, v));
  // The first value wins over a later record under the same key, even though the types differ.
  EXPECT_EQ(v, 1);
  IDataX* element = nullptr;
  ASSERT_TRUE(d->GetDataXArrayElement(3, 0, &element));
  std::unique_ptr<IDataX> owner(element);
  EXPECT_TRUE(element->GetInt(1, v));
  EXPECT_EQ(v, 7);
  std::unique_ptr<IDataX> copy(d->Clone());
  EXPECT_EQ(encode(*copy), encode(*d));
}

TEST(QzDataX, ArrayElementsReadInPlaceMatchTheirCopies) {
  QzDataX a, b;
  a.PutInt(1, 10);
  b.PutInt(1, 20);
  b.PutUTF8String(2, "xy", 2);
  IDataX* elements[] = {&a, &b};
  QzDataX outer;
  // a and b live on the stack, so the array must not take them over; hence false.
  outer.PutDataXArray(7, elements, 2, false);
  outer.PutInt(8, 3);
  std::unique_ptr<QzDataX> back = decode(encode(outer));
  ASSERT_TRUE(back);
  for (int i = 0; i < 2; ++i) {
    IDataX* copy = nullptr;
    ASSERT_TRUE(back->GetDataXArrayElement(7, i, &copy));
    std::unique_ptr<IDataX> owner(copy);
    // Points at the element inside back, so it is not deleted and is valid only while back keeps
    // its array. The owned copy beside it needs a unique_ptr.
    const IDataX* own = back->dataXArrayElement(7, i);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->ToString(), copy->ToString());
  }
  EXPECT_EQ(back->dataXArrayElement(7, 2), nullptr);
  EXPECT_EQ(back->dataXArrayElement(7, -1), nullptr);
  EXPECT_EQ(back->dataXArrayElement(8, 0), nullptr);  // another type
  EXPECT_EQ(back->dataXArrayElement(9, 0), nullptr);  // absent

  std::vector<int> seen;
  // The last argument limits the visits to one, but the result is still the full element count of
  // 2. A visit to the second element would have added 120 to seen.
  EXPECT_EQ(record_reader::forEachElementAt(*back, 7,
                                            [&](int index, const IDataX& e) {
                                              int32_t v = 0;
                                              e.GetInt(1, v);
                                              seen.push_back(index * 100 + v);
                                            },
                                            1),
            2);
  EXPECT_EQ(seen, (std::vector<int>{10}));
}

TEST(QzDataX, RecordsPastTheReservedRoomDecodeWhole) {
  // More items and value bytes than a decode reserves ahead, decoded into a
  // fresh record and again into one that held a small record before.
  QzDataX big;
  const int items = 600;
  // 600 items of 7 bytes and a text item of 9007 bytes make 13207 item bytes.
  for (int k = 0; k < items; ++k) big.PutInt(static_cast<unsigned short>(k), k * 7);
  const std::string text(9000, 'q');
  big.PutUTF8String(static_cast<short>(items), text.data(), static_cast<int>(text.size()));
  const Bytes wire = encode(big);
  QzDataX small;
  small.PutInt(1, 1);
  QzDataX target;
  // The first round decodes straight into a new target. The second puts the small record in first,
  // which must clear the 601 items of the round before.
  for (const Bytes& first : {Bytes(), encode(small)}) {
    if (!first.empty()) {
      int length = static_cast<int>(first.size());
      ASSERT_TRUE(QzDataX::DecodeInto(target, first.data(), length));
    }
    int length = static_cast<int>(wire.size());
    ASSERT_TRUE(QzDataX::DecodeInto(target, wire.data(), length));
    // Key 1 of the small record must not remain or count twice; comparing the bytes then checks
    // every value.
    EXPECT_EQ(target.itemCount(), items + 1);
    EXPECT_EQ(encode(target), wire);
  }
}
