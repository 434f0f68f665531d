/*
 * Checks how a command is turned into a frame and back. A frame is a 19-byte header followed by a
 * body with the user id, the command name and an optional record, which may be encrypted under a
 * key made from header fields. The tests compare frames with bytes laid out by hand, try damaged
 * and short input, and follow the record through repeated decoding, moving and detaching. Order
 * matters in both directions: body_length() comes before the key is taken or the frame encoded,
 * and the header is decoded before the body.
 */
#include "net/proto/DataXCmd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "net/proto/MD5.h"
#include "net/proto/QzDataX.h"
#include "net/proto/TEA.h"

namespace {

using Bytes = std::vector<unsigned char>;

class DataXCmdTest : public testing::Test {
 protected:
  // The client version goes into the header and so into the key. A fixed 7 lets the tests write
  // both out by hand, and TearDown restores the shared settings.
  void SetUp() override { ProtocolSettings::current().clientVersion = 7; }
  void TearDown() override { ProtocolSettings::reset(); }

  static Bytes build(DataXCmd& cmd) {
    // encode() accepts just the exact frame size, so the buffer is sized from the command's own
    // lengths.
    Bytes out(static_cast<size_t>(cmd.header_length() + cmd.body_length()));
    int size = static_cast<int>(out.size());
    EXPECT_TRUE(cmd.encode(out.data(), size));
    return out;
  }

  static std::unique_ptr<DataXCmd> parse(const Bytes& frame) {
    auto cmd = std::make_unique<DataXCmd>();
    // The header comes first because its flag and lengths decide how the body is read. A frame
    // shorter than 19 bytes fails here, before the body offset is used. Either failure gives null.
    if (!cmd->decode_header(frame.data(), static_cast<int>(frame.size())) ||
        !cmd->decode_body(frame.data() + 19, static_cast<int>(frame.size()) - 19))
      return nullptr;
    return cmd;
  }

  // "c72" from user 5 with INT -198 = 0.
  static std::unique_ptr<DataXCmd> sample(unsigned char cipher) {
    auto cmd = std::make_unique<DataXCmd>("c72", cipher);
    cmd->set_user_id(5);
    // set_datax() hands the record over to the command, so it is not deleted here.
    auto* record = new QzDataX();
    record->PutInt(-198, 0);
    cmd->set_datax(record);
    return cmd;
  }
};

// The body of the sample, written out by hand (28 bytes).
const Bytes kSampleBody = {0, 0, 0, 0, 0, 0, 0, 5,        // user id
                           0, 0, 0, 3, 'c', '7', '2',      // name
                           0x38, 0x5A, 0, 0, 0, 7,         // record head
                           0xFF, 0x3A, 0x02, 0, 0, 0, 0};  // INT -198 = 0

}  // namespace

TEST_F(DataXCmdTest, PlainFrameHandChecked) {
  // The body has 8 bytes for the user id, 4 + 3 for the name, 6 for the record head and 7 for the
  // item, 28 in all. Without encryption both length fields hold 28.
  auto cmd = sample(0);
  Bytes expected = {0x44, 0x5A, 0x47, 0x31, 0x00, 0x0A, 0, 0, 0, 7, 0x00,
                    0, 0, 0, 28, 0, 0, 0, 28};
  expected.insert(expected.end(), kSampleBody.begin(), kSampleBody.end());
  EXPECT_EQ(build(*cmd), expected);
}

TEST_F(DataXCmdTest, EncryptedFrameMatchesAHandBuiltOne) {
  auto cmd = sample(1);
  const Bytes frame = build(*cmd);
  // The 28 body bytes are filled up to four blocks of 8. The header then carries both lengths, 32
  // as sent and 28 plain.
  ASSERT_EQ(frame.size(), 19u + 32u);
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 19),
            (Bytes{0x44, 0x5A, 0x47, 0x31, 0x00, 0x0A, 0, 0, 0, 7, 0x01, 0, 0, 0, 32, 0, 0, 0, 28}));

  // Key: MD5 of magic, version, client version, flag, plain length, all little-endian.
  const unsigned char fields[15] = {0x31, 0x47, 0x5A, 0x44, 0x0A, 0x00, 7, 0, 0, 0, 1, 28, 0, 0, 0};
  unsigned char key[16];
  MD5 md5;
  md5.update(fields, sizeof fields);
  md5.digest(key);
  unsigned char fromCmd[16];
  // build() has already called body_length(), so the header holds the plain length that goes into
  // the key.
  cmd->get_cipher_key(fromCmd);
  EXPECT_EQ(Bytes(key, key + 16), Bytes(fromCmd, fromCmd + 16));

  Bytes body = kSampleBody;
  body.resize(32, 0x36);
  const TEA tea(key, 32, false);
  for (size_t i = 0; i < body.size(); i += 8) tea.encrypt(&body[i], &body[i]);
  EXPECT_EQ(Bytes(frame.begin() + 19, frame.end()), body);

  auto back = parse(frame);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get_cmd_name(), "c72");
  EXPECT_EQ(back->user_id(), 5);
  // Starts at 1, so that the 0 checked below must have come from the record.
  int32_t result = 1;
  ASSERT_TRUE(back->datax());
  EXPECT_TRUE(back->datax()->GetInt(-198, result));
  EXPECT_EQ(result, 0);
}

TEST_F(DataXCmdTest, KeysDependOnThePlainLength) {
  DataXCmd a("x", 1), b("x", 1);
  auto* r = new QzDataX();
  r->PutShort(1, 1);
  b.set_datax(r);
  // Called for the side effect: it stores the plain length in the header, from which the key is
  // made. Without a record that is 8 + 4 + 1 = 13 for the first command, and the record makes it
  // longer for the second.
  a.body_length();
  b.body_length();
  unsigned char ka[16], kb[16];
  a.get_cipher_key(ka);
  b.get_cipher_key(kb);
  EXPECT_NE(Bytes(ka, ka + 16), Bytes(kb, kb + 16));
}

TEST_F(DataXCmdTest, BodyLengthsRoundUpToWholeBlocks) {
  // 12 + name + a 24-byte record (6 head + 3 + 4 + 11 bytes): 37 and 40.
  const unsigned char blob[11] = {};
  for (auto [name, plain] : {std::make_pair("x", 37), std::make_pair("four", 40)}) {
    DataXCmd cmd(name, 1);
    auto* r = new QzDataX();
    r->PutBytes(1, blob, 11);
    cmd.set_datax(r);
    EXPECT_EQ(cmd.body_length(), 40) << name;
    EXPECT_EQ(static_cast<int>(cmd.header().plainLength), plain) << name;
    const Bytes frame = build(cmd);
    unsigned char key[16];
    cmd.get_cipher_key(key);
    Bytes body(frame.begin() + 19, frame.end());
    ASSERT_EQ(mytea(key).decrypt_buf(body.data(), 40, body.data(), 40), 40);
    // A plain length of 37 leaves three filler bytes. 40 is whole already, so the expected filler
    // is empty and no further block is added.
    EXPECT_EQ(Bytes(body.begin() + plain, body.end()), Bytes(40 - plain, 0x36)) << name;
  }
}

TEST_F(DataXCmdTest, HeaderChecks) {
  const Bytes good = build(*sample(1));
  struct Case {
    const char* what;
    size_t offset;
    unsigned char value;
  };
  // Offset 5 is the low byte of the version, which is 10 in a good frame, and offset 10 is the
  // cipher flag, where 0 and 1 are the accepted values.
  const Case cases[] = {{"foreign magic", 0, 0x45}, {"version 11", 5, 11}, {"cipher flag 2", 10, 2}};
  DataXCmd cmd;
  EXPECT_TRUE(cmd.decode_header(good.data(), 19));
  EXPECT_FALSE(cmd.decode_header(good.data(), 18));
  EXPECT_FALSE(cmd.decode_header(nullptr, 19));
  for (const Case& c : cases) {
    Bytes bad = good;
    bad[c.offset] = c.value;
    EXPECT_FALSE(cmd.decode_header(bad.data(), 19)) << c.what;
  }
}

TEST_F(DataXCmdTest, BodyErrorsAndRecordlessBodies) {
  Bytes frame = build(*sample(1));
  DataXCmd cmd;
  ASSERT_TRUE(cmd.decode_header(frame.data(), 19));
  frame.resize(19 + 45, 0);
  EXPECT_FALSE(cmd.decode_body(frame.data() + 19, 45));  // not whole blocks

  // Ends right after the name: success, no record.
  DataXCmd bare("PingResp", 0);
  bare.set_user_id(1);
  auto back = parse(build(bare));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get_cmd_name(), "PingResp");
  EXPECT_EQ(back->datax(), nullptr);

  // A name that runs past the body is a malformed frame.
  Bytes plain = build(*sample(0));
  // This is the low byte of the name length. After the 12 bytes of user id and length the body has
  // 16 left, far fewer than 60.
  plain[19 + 11] = 60;
  EXPECT_FALSE(parse(plain));
  // So is a body too short for the user id and the name length.
  Bytes tiny(19 + 4, 0);
  // The header is borrowed from the larger frame so that it decodes, and the failure comes from
  // the body alone: 4 bytes where the user id and name length need 12.
  std::copy(plain.begin(), plain.begin() + 19, tiny.begin());
  DataXCmd t;
  ASSERT_TRUE(t.decode_header(tiny.data(), 19));
  EXPECT_FALSE(t.decode_body(tiny.data() + 19, 4));
}

TEST_F(DataXCmdTest, EncodeNeedsTheExactSize) {
  auto cmd = sample(1);
  const int exact = cmd->header_length() + cmd->body_length();
  Bytes out(exact + 1, 0xEE);
  int size = exact + 1;
  EXPECT_FALSE(cmd->encode(out.data(), size));
  size = exact - 1;
  EXPECT_FALSE(cmd->encode(out.data(), size));
  // A written header would start with 0x44, so the filler value proves that the size is checked
  // before any output.
  EXPECT_EQ(out[0], 0xEE);  // nothing written
  size = exact;
  EXPECT_TRUE(cmd->encode(out.data(), size));
  EXPECT_FALSE(cmd->encode(nullptr, size));
}

TEST_F(DataXCmdTest, LargeBodiesRoundTripInBothForms) {
  std::vector<unsigned char> blob(40000);
  for (size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<unsigned char>(i * 31);
  for (unsigned char cipher : {0, 1}) {
    DataXCmd cmd("RoomListResp", cipher);
    auto* r = new QzDataX();
    r->PutBytes(-10, blob.data(), 40000);
    r->PutInt(-198, 3);
    cmd.set_datax(r);
    // Makes sure that the body really exceeds kInlineBody. If that constant grew beyond it, the
    // test would no longer cover large bodies.
    EXPECT_GT(cmd.body_length(), DataXCmd::kInlineBody);
    auto back = parse(build(cmd));
    ASSERT_TRUE(back);
    std::vector<unsigned char> got(40000);
    int n = 40000;
    ASSERT_TRUE(back->datax()->GetBytes(-10, got.data(), n));
    EXPECT_EQ(got, blob) << int(cipher);
  }
}

TEST_F(DataXCmdTest, DecodingAgainReusesTheRecordAndMovesKeepIt) {
  DataXCmd cmd;
  const Bytes first = build(*sample(1));
  ASSERT_TRUE(cmd.decode_header(first.data(), 19));
  ASSERT_TRUE(cmd.decode_body(first.data() + 19, static_cast<int>(first.size()) - 19));
  // Kept to compare identity: the second decode must fill this same object, not a new one.
  IDataX* record = cmd.datax();
  ASSERT_TRUE(record);
  auto other = sample(0);
  QzDataX* r2 = new QzDataX();
  r2->PutInt(-1, 9);
  other->set_datax(r2);
  const Bytes second = build(*other);
  ASSERT_TRUE(cmd.decode_header(second.data(), 19));
  ASSERT_TRUE(cmd.decode_body(second.data() + 19, static_cast<int>(second.size()) - 19));
  EXPECT_EQ(cmd.datax(), record);
  int32_t v = 0;
  // Reuse must not mix frames: the item of the first one is gone once the second has been decoded.
  EXPECT_FALSE(cmd.datax()->GetInt(-198, v));
  EXPECT_TRUE(cmd.datax()->GetInt(-1, v));

  DataXCmd moved(std::move(cmd));
  EXPECT_EQ(moved.datax(), record);
  // The moved-from command is read on purpose. It must have given up the record, or two commands
  // would own it.
  EXPECT_EQ(cmd.datax(), nullptr);
  EXPECT_EQ(moved.get_cmd_name(), "c72");
  // Detaching passes ownership to the caller, so the unique_ptr is now what frees the record.
  std::unique_ptr<IDataX> mine(moved.detach_datax());
  EXPECT_EQ(mine.get(), record);
}
