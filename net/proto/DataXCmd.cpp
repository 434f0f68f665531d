/*
 * Builds and parses frames whose body holds a user id, a command name and an optional record. When
 * sending, encrypt lays the body out, fixes both lengths in the header and encrypts in place;
 * body_length and encode call it on demand, with a wireLength of 0 meaning that no body is built.
 * When receiving, decode_header must run before decode_body, since the cipher flag and the key
 * come from the header. The frame owns its record until detach_datax gives it away.
 */
#include "net/proto/DataXCmd.h"

#include <cstring>
#include <exception>

#include "net/proto/FixedBuffer.h"
#include "net/proto/MD5.h"
#include "net/proto/QzDataX.h"
#include "net/proto/TEA.h"

namespace {

constexpr int kTeaCycles = 32;
// user id and name length
constexpr int kBodyPrefix = 12;

// Writes the low byte first, whatever the host order: 0x1234 with width 2 becomes 34 12.
void putLe(unsigned char*& p, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) *p++ = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

DataXCmd::DataXCmd(const char* name, unsigned char cipher) : DataXCmd() {
  setName(name ? name : "", name ? std::strlen(name) : 0);
  header_.cipher = cipher;
}

DataXCmd::DataXCmd(const std::string& name, unsigned char cipher) : DataXCmd() {
  setName(name.data(), name.size());
  header_.cipher = cipher;
}

DataXCmd::DataXCmd() {
  const ProtocolSettings& settings = ProtocolSettings::current();
  header_.magic = settings.frameMagic;
  header_.version = settings.version;
  header_.clientVersion = settings.clientVersion;
  header_.cipher = FrameHeader::kPlain;
  name_[0] = '\0';
}

// A record still attached dies with the frame; detach it first to keep it.
DataXCmd::~DataXCmd() { delete m_pDataX; }

DataXCmd::DataXCmd(DataXCmd&& other) noexcept : DataXCmd() { *this = std::move(other); }

DataXCmd& DataXCmd::operator=(DataXCmd&& other) noexcept {
  if (this == &other) return *this;
  header_ = other.header_;
  userId_ = other.userId_;
  std::memcpy(name_, other.name_, sizeof name_);
  nameLength_ = other.nameLength_;
  nameTooLong_ = other.nameTooLong_;
  delete m_pDataX;
  m_pDataX = other.m_pDataX;
  other.m_pDataX = nullptr;
  // The built body stays behind; the moved-to frame rebuilds on demand.
  header_.wireLength = 0;
  return *this;
}

// A name of 63 characters fits; one of 64 is stored as empty and flagged, which makes encrypt fail
// instead of sending a cut command name.
void DataXCmd::setName(const char* name, size_t length) {
  nameTooLong_ = length > static_cast<size_t>(kMaxNameLength);
  nameLength_ = nameTooLong_ ? 0 : static_cast<int>(length);
  std::memcpy(name_, name, static_cast<size_t>(nameLength_));
  name_[nameLength_] = '\0';
}

void DataXCmd::set_datax(IDataX* record) {
  // Setting the record already held must not delete it, or m_pDataX would dangle.
  if (record != m_pDataX) delete m_pDataX;
  m_pDataX = record;
}

void DataXCmd::attach_datax(IDataX* record) {
  if (record) m_pDataX = record;
}

IDataX* DataXCmd::detach_datax() {
  IDataX* record = m_pDataX;
  m_pDataX = nullptr;
  return record;
}

std::string DataXCmd::get_cmd_name() const { return std::string(name_, nameLength_); }

// Picks the memory for a body and remembers the choice for encode. The heap block only grows and
// is reused by later large bodies; growing it drops the old contents, so call this before writing.
unsigned char* DataXCmd::bodyBuffer(size_t size) {
  bodyOnHeap_ = size > static_cast<size_t>(kInlineBody);
  if (!bodyOnHeap_) return inlineBody_;
  if (heapSize_ < size) {
    heapBody_.reset(new unsigned char[size]);
    heapSize_ = size;
  }
  return heapBody_.get();
}

// Hashes 4 + 2 + 4 + 1 + 4 = 15 header bytes, little-endian here although the header travels
// big-endian. The plain length is one of them, so it must be final before the key is made, and
// both ends must see the same value.
void DataXCmd::get_cipher_key(unsigned char* out) const {
  unsigned char fields[15];
  unsigned char* p = fields;
  putLe(p, header_.magic, 4);
  putLe(p, header_.version, 2);
  putLe(p, header_.clientVersion, 4);
  putLe(p, header_.cipher, 1);
  putLe(p, header_.plainLength, 4);
  MD5 md5;
  md5.update(fields, sizeof fields);
  md5.digest(out);
}

bool DataXCmd::encrypt() {
  // Cleared first so that every failure below leaves the frame marked as not built.
  header_.wireLength = 0;
  if (nameTooLong_ || (header_.cipher != FrameHeader::kPlain &&
                       header_.cipher != FrameHeader::kEncrypted))
    return false;
  try {
    // Summed in 64 bits so the limit below is tested before anything is narrowed to int.
    const uint64_t plain = static_cast<uint64_t>(kBodyPrefix) + nameLength_ +
                           (m_pDataX ? m_pDataX->EncodedLength() : 0);
    if (plain > 0x7ffffff0u) return false;
    // Encryption works on 8-byte blocks, so the room is rounded up: a 10-byte name and a 30-byte
    // record give 12 + 10 + 30 = 52 plain bytes and 56 bytes of room. A plain body needs no
    // padding.
    const size_t room =
        header_.cipher == FrameHeader::kEncrypted ? (plain + 7) / 8 * 8 : static_cast<size_t>(plain);
    unsigned char* body = bodyBuffer(room);
    FixedBuffer out(body, static_cast<int>(plain), true);
    out.put_int64(userId_);
    out.put_string(name_, nameLength_);
    if (m_pDataX) {
      unsigned length = static_cast<unsigned>(out.remaining());
      if (!m_pDataX->Encode(out.cursor(), length)) return false;
      out.skip(static_cast<int>(length));
    }
    // Taken from the position actually reached, and set before get_cipher_key, which hashes it.
    header_.plainLength = static_cast<uint32_t>(out.position());
    if (header_.cipher == FrameHeader::kPlain) {
      header_.wireLength = header_.plainLength;
      return header_.wireLength > 0;
    }
    unsigned char key[MD5::kDigestLength];
    get_cipher_key(key);
    // Source and target are the same buffer, so the plain body is gone once this has run.
    const int wire = mytea(key, kTeaCycles, false)
                         .encrypt_buf(body, out.position(), body, static_cast<int>(room));
    if (wire <= 0) return false;
    header_.wireLength = static_cast<uint32_t>(wire);
    return true;
  } catch (const std::exception&) {
    header_.wireLength = 0;
    return false;
  }
}

int DataXCmd::body_length() {
  if (header_.wireLength == 0) encrypt();
  return static_cast<int>(header_.wireLength);
}

bool DataXCmd::encode(unsigned char* buffer, int& size) {
  if (!buffer) return false;
  if (header_.wireLength == 0 && !encrypt()) return false;
  // The size must match exactly: with a 56-byte wire body only 75 is accepted. The sum is made in
  // long long so a large body can't overflow int.
  if (static_cast<long long>(size) != FrameHeader::kLength + static_cast<long long>(header_.wireLength))
    return false;
  header_.write(buffer);
  std::memcpy(buffer + FrameHeader::kLength, bodyOnHeap_ ? heapBody_.get() : inlineBody_,
              header_.wireLength);
  return true;
}

bool DataXCmd::decode_header(const unsigned char* data, int size) {
  if (!FrameHeader::read(data, size, header_)) return false;
  return header_.check(ProtocolSettings::current()) == FrameHeader::Check::kOk;
}

bool DataXCmd::decode_body(const unsigned char* data, int size) {
  if (!data || size < 0) return false;
  header_.wireLength = static_cast<uint32_t>(size);
  // A plain body is parsed straight from the caller's bytes; only an encrypted one needs the
  // frame's buffer.
  const unsigned char* plain = data;
  if (header_.cipher == FrameHeader::kEncrypted) {
    unsigned char key[MD5::kDigestLength];
    // The key depends on the plain length received in the header, so it is made before plainLength
    // is overwritten below.
    get_cipher_key(key);
    unsigned char* body = bodyBuffer(static_cast<size_t>(size));
    if (mytea(key, kTeaCycles, false).decrypt_buf(data, size, body, size) < 0) return false;
    header_.plainLength = static_cast<uint32_t>(size);
    plain = body;
  } else if (header_.cipher != FrameHeader::kPlain) {
    return false;
  }
  try {
    FixedBuffer in(plain, size, true);
    // Checked up front because a short read returns 0, which would pass for an empty name.
    if (in.remaining() < kBodyPrefix) return false;
    userId_ = in.get_int64();
    const int32_t length = in.get_int();
    if (length < 0 || length > kMaxNameLength || length > in.remaining()) return false;
    setName(reinterpret_cast<const char*>(in.cursor()), static_cast<size_t>(length));
    in.skip(length);
    int rest = in.remaining();
    // Decoding into the record already held saves an allocation per frame. If that fails, a fresh
    // decode is tried and its result, even null, replaces the old record.
    QzDataX* reuse = dynamic_cast<QzDataX*>(m_pDataX);
    if (reuse && rest >= QzDataX::kHeadLength && QzDataX::DecodeInto(*reuse, in.cursor(), rest))
      return true;
    set_datax(rest >= QzDataX::kHeadLength ? QzDataX::DecodeFrom(in.cursor(), rest) : nullptr);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
