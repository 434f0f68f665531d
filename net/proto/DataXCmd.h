#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "net/proto/Cmd.h"
#include "net/proto/FrameHeader.h"

class IDataX;

// A frame carrying a record. Body (before encryption):
//   i64 user id, u32 name length, the command name, the record's encoding.
// An encrypted body is TEA (32 cycles) under the MD5 of the header fields,
// its last partial block filled with 0x36. Bodies up to kInlineBody bytes
// are built, encrypted, decrypted and parsed in the frame's own buffer.
class DataXCmd : public Cmd {
 public:
  static constexpr int kInlineBody = 16384;
  static constexpr int kMaxNameLength = 63;

  // A frame to send; the header fields come from ProtocolSettings::current().
  DataXCmd(const char* name, unsigned char cipher);
  DataXCmd(const std::string& name, unsigned char cipher);
  // An empty frame to decode into.
  DataXCmd();
  ~DataXCmd() override;
  DataXCmd(const DataXCmd&) = delete;
  DataXCmd& operator=(const DataXCmd&) = delete;
  // Moves header fields, user id, name and record (not the built body).
  DataXCmd(DataXCmd&& other) noexcept;
  DataXCmd& operator=(DataXCmd&& other) noexcept;

  // Deletes the record held so far and takes record.
  void set_datax(IDataX* record);
  // Takes a non-null record without deleting the one held before.
  void attach_datax(IDataX* record);
  // Hands the record to the caller.
  IDataX* detach_datax();
  IDataX* datax() const { return m_pDataX; }

  std::string get_cmd_name() const override;
  const char* cmd_name() const { return name_; }
  int header_length() const override { return FrameHeader::kLength; }
  // The wire body length; builds the body on the first call.
  int body_length() override;
  // Writes the whole frame; true only when size is exactly 19 + body_length().
  bool encode(unsigned char* buffer, int& size) override;
  // True for a header of this protocol (magic, version, cipher flag 0 or 1).
  bool decode_header(const unsigned char* data, int size) override;
  // Decrypts and parses a body. A body without a decodable record still
  // succeeds with a null record (a record held before is reused).
  bool decode_body(const unsigned char* data, int size) override;

  void get_cipher_key(unsigned char* out) const;
  bool encrypt();

  void set_user_id(int64_t id) { userId_ = id; }
  int64_t user_id() const { return userId_; }
  const FrameHeader& header() const { return header_; }

 private:
  void setName(const char* name, size_t length);
  unsigned char* bodyBuffer(size_t size);

  FrameHeader header_;
  int64_t userId_ = 0;
  char name_[kMaxNameLength + 1];
  int nameLength_ = 0;
  bool nameTooLong_ = false;
  IDataX* m_pDataX = nullptr;
  std::unique_ptr<unsigned char[]> heapBody_;
  size_t heapSize_ = 0;
  bool bodyOnHeap_ = false;
  unsigned char inlineBody_[kInlineBody];
};
