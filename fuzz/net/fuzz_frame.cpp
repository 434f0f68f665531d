// Frame decoder: any header and body decode without fault; a frame built
// from the decoded parts decodes to the same name, user id and record.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/proto/DataXCmd.h"
#include "net/proto/IDataX.h"

namespace {

std::vector<unsigned char> encodeRecord(const IDataX* record) {
  if (!record) return {};
  std::vector<unsigned char> out(record->EncodedLength());
  unsigned n = static_cast<unsigned>(out.size());
  if (!record->Encode(out.data(), n)) std::abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  const int n = static_cast<int>(size);
  // Bodies under either cipher flag; the header's other fields come from the input.
  std::vector<unsigned char> frame(data, data + size);
  DataXCmd cmd;
  if (!cmd.decode_header(frame.data(), n)) {
    if (n < FrameHeader::kLength) return 0;
    FrameHeader h;
    h.magic = ProtocolSettings::current().frameMagic;
    h.version = ProtocolSettings::current().version;
    h.cipher = data[0] & 1;
    h.plainLength = static_cast<uint32_t>(n - FrameHeader::kLength);
    h.wireLength = h.plainLength;
    h.write(frame.data());
    if (!cmd.decode_header(frame.data(), n)) std::abort();
  }
  if (!cmd.decode_body(frame.data() + FrameHeader::kLength, n - FrameHeader::kLength)) return 0;

  DataXCmd out(cmd.get_cmd_name(), cmd.header().cipher);
  out.set_user_id(cmd.user_id());
  const std::vector<unsigned char> record = encodeRecord(cmd.datax());
  if (cmd.datax()) out.set_datax(cmd.datax()->Clone());
  std::vector<unsigned char> bytes(
      static_cast<size_t>(out.header_length() + out.body_length()));
  int length = static_cast<int>(bytes.size());
  if (!out.encode(bytes.data(), length)) std::abort();

  DataXCmd back;
  if (!back.decode_header(bytes.data(), length) ||
      !back.decode_body(bytes.data() + FrameHeader::kLength, length - FrameHeader::kLength))
    std::abort();
  if (back.get_cmd_name() != cmd.get_cmd_name() || back.user_id() != cmd.user_id() ||
      encodeRecord(back.datax()) != record)
    std::abort();
  return 0;
}
