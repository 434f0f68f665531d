/*
 * Feeds hand-written byte strings to the table messages and checks the fields they fill. Each
 * message starts with its type byte, and decode reads on from there through an OGameMsgBuffer. Two
 * classes need a setting before decode, the laizi flag of a play and the own chair of a snapshot,
 * because it changes which bytes are expected. Failed decodes are checked as well, including what
 * they leave in the fields, and one message is written instead of read.
 */
#include "net/proto/OGameMsgs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Fills msg in place, so after a false result the caller can still see which fields were set.
template <typename Msg>
bool decodeBytes(Msg& msg, const Bytes& bytes) {
  OGameMsgBuffer in(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
  return msg.decode(in);
}

// Joins parts of a message, so that each line of a literal can stand for one section of it.
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Consecutive values make a shifted or shortened list visible in a comparison.
Bytes run(int n, unsigned char first = 1) {
  Bytes out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(first + i);
  return out;
}

// A snapshot with own chair 1 holding h cards; every other field distinct.
Bytes snapshot(unsigned char h) {
  // h is both the declared count and the number of hand bytes that follow, so for h = 0 the next
  // seat comes directly after it. The multiple is the big-endian 0 0 0 96, and the closing 5 1 are
  // the used seconds and the shown flag.
  return cat({{57, 2, 2, 3, 4, 0, 0, 1, 0, 10, 11, 12},
              {0, 17, 2, 5, 6},                 // chair 0: 17 left, last play 5 6
              {1, h, 0}, run(h, 20),            // own chair: h left, no last play, the hand
              {2, 15, 1, 9},                    // chair 2
              {4, 2, 0, 0, 0, 2, 0, 0, 0, 96, 0, 3, 7},
              {0, 1, 7}, {1, 0}, {2, 0},        // substitutes
              {5, 1}});
}

}  // namespace

TEST(OGameMsgs, DealReadsTheHandAndRefusesShortOrOversizedLists) {
  const Bytes deal = cat({{51, 0, 0, 0, 17, 1}, run(17)});
  OMsgSCDealCard msg;
  ASSERT_TRUE(decodeBytes(msg, deal));
  EXPECT_EQ(msg.type, 51);
  EXPECT_EQ(msg.count, 17);
  EXPECT_EQ(msg.firstChair, 1);
  EXPECT_EQ(Bytes(msg.cards, msg.cards + 17), run(17));

  OMsgSCDealCard shortOne;
  // One card is missing. The count stays 0, so nobody reads a hand that was only partly received.
  EXPECT_FALSE(decodeBytes(shortOne, Bytes(deal.begin(), deal.end() - 1)));
  EXPECT_EQ(shortOne.count, 0);
  // A count byte of 0x80 and above is not a small negative number.
  OMsgSCDealCard big;
  // All 128 card bytes are present, so it is the count itself that is refused. Read as a signed
  // byte it would be -128 and slip under an upper limit.
  EXPECT_FALSE(decodeBytes(big, cat({{51, 0, 0, 0, 0x80, 1}, run(128)})));
  EXPECT_EQ(big.cards[0], 0);
}

TEST(OGameMsgs, BiddingTurnReadsABigEndianMultiple) {
  OMsgSCOrder msg;
  // Read in the other byte order the last four bytes would give 805306368 instead of 48.
  ASSERT_TRUE(decodeBytes(msg, {52, 0, 0, 0, 2, 3, 1, 0, 0x00, 0x00, 0x00, 0x30}));
  EXPECT_EQ(msg.chair, 2);
  EXPECT_EQ(msg.answer, 3);
  EXPECT_EQ(msg.biddingOpen, 1);
  EXPECT_EQ(msg.nextChair, 0);
  EXPECT_EQ(msg.multiple, 48);
}

TEST(OGameMsgs, PlayAtClassicAndLaiziTables) {
  // The count at offset 9 is 0, so the multiple follows at once with no cards between.
  const Bytes pass = {54, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 6};
  OMsgSCGiveCard classic;
  // A classic table does not read a substitute list, so 99 is not taken as a count.
  ASSERT_TRUE(decodeBytes(classic, cat({pass, {99, 99}})));  // trailing bytes ignored
  EXPECT_EQ(classic.count, 0);
  EXPECT_EQ(classic.multiple, 6);
  EXPECT_EQ(classic.nextChair, 1);
  EXPECT_EQ(classic.freeLead, 1);

  OMsgSCGiveCard lize;
  lize.setIsLize(true);
  // A laizi play carries one more count after the multiple, and it must be there even when it is
  // 0.
  EXPECT_TRUE(decodeBytes(lize, cat({pass, {0}})));  // m = 0 is valid

  const Bytes play = {54, 0, 0, 0, 0, 2, 1, 0, 0, 2, 7, 8, 0, 0, 0, 12};
  struct Case {
    const char* what;
    Bytes tail;
    bool ok;
  };
  // The 41 and 0x90 cases bring all their bytes, so they fail on the count alone; 0x90 would be
  // -112 as a signed byte.
  const Case cases[] = {{"two substitutes", {2, 3, 4}, true},
                        {"substitutes missing", {}, false},
                        {"41 substitutes", cat({{41}, run(41)}), false},
                        {"count 0x90", cat({{0x90}, run(0x90)}), false},
                        {"one substitute short", {2, 3}, false}};
  for (const Case& c : cases) {
    OMsgSCGiveCard msg;
    msg.setIsLize(true);
    EXPECT_EQ(decodeBytes(msg, cat({play, c.tail})), c.ok) << c.what;
    // The cards and the multiple come before the substitutes and keep their values when only the
    // tail is bad.
    EXPECT_EQ(msg.count, 2) << c.what;
    EXPECT_EQ(msg.multiple, 12) << c.what;
    // The tail is looked at only for the good case, as one of the bad ones is empty.
    EXPECT_EQ(msg.substituteCount, c.ok ? c.tail[0] : 0) << c.what;
  }
}

TEST(OGameMsgs, HandOverReadsThreeSeatsAndRefusesBigCounts) {
  // After eight leading bytes each seat is chair, count and cards. Seat 1 has no cards, so seat 2
  // is read correctly only if the reader moves by each seat's own count.
  const Bytes over = cat({{55, 0, 0, 0, 9, 9, 9, 9},
                          {0, 2, 1, 2},
                          {1, 0},
                          {2, 1, 53},
                          {1, 0, 0, 0, 24}});
  OMsgSCFinishRound msg;
  ASSERT_TRUE(decodeBytes(msg, over));
  EXPECT_EQ(msg.seats[2].chair, 2);
  EXPECT_EQ(msg.seats[2].cards[0], 53);
  EXPECT_EQ(msg.spring, 1);
  EXPECT_EQ(msg.multiple, 24);

  OMsgSCFinishRound bad;
  EXPECT_FALSE(decodeBytes(bad, cat({{55, 0, 0, 0, 0, 0, 0, 0}, {0, 60}, run(60)})));
}

TEST(OGameMsgs, SnapshotCarriesTheOwnHandOnlyForTheOwnChair) {
  OMsgSCReplayMsg msg;
  // Has to be set before decoding: it tells the reader that hand bytes follow seat 1.
  msg.ownChair = 1;
  ASSERT_TRUE(decodeBytes(msg, snapshot(3)));
  EXPECT_EQ(msg.handCount, 3);
  EXPECT_EQ(Bytes(msg.hand, msg.hand + 3), run(3, 20));
  EXPECT_EQ(msg.seats[0].lastCount, 2);
  EXPECT_EQ(msg.seats[2].cardsLeft, 15);
  EXPECT_EQ(msg.totalMultiple, 96);
  EXPECT_EQ(msg.biddingStage, 3);
  EXPECT_EQ(msg.laiziRank, 7);
  EXPECT_EQ(msg.substitutes[0].ranks[0], 7);
  EXPECT_EQ(msg.usedSeconds, 5);
  EXPECT_EQ(msg.ownShown, 1);

  OMsgSCReplayMsg none;
  none.ownChair = 1;
  ASSERT_TRUE(decodeBytes(none, snapshot(0)));  // h = 0: no hand bytes
  EXPECT_EQ(none.handCount, 0);
  // The last byte of the message still arrives in its field, which shows that no hand byte was
  // skipped.
  EXPECT_EQ(none.ownShown, 1);

  OMsgSCReplayMsg tooMany;
  tooMany.ownChair = 1;
  // All 144 hand bytes are present; the count is refused and no partial hand is reported.
  EXPECT_FALSE(decodeBytes(tooMany, snapshot(0x90)));
  EXPECT_EQ(tooMany.handCount, 0);
}

TEST(OGameMsgs, SeeBottomCardsFailsWhenAlreadyOpen) {
  OMsgLookBeneath open;
  // The byte after the type decides: with 0 decoding fails and the cards stay zero, though three
  // card bytes follow.
  EXPECT_FALSE(decodeBytes(open, {67, 0, 4, 5, 6}));
  EXPECT_EQ(open.cards[0], 0);
  OMsgLookBeneath ok;
  EXPECT_TRUE(decodeBytes(ok, {67, 1, 4, 5, 6}));
  EXPECT_EQ(ok.cards[2], 6);
}

// Every message: its full bytes decode, and every shorter prefix fails.
TEST(OGameMsgs, EveryTruncationFails) {
  struct Case {
    const char* what;
    // A factory rather than an object, since each attempt needs a fresh message with its settings
    // already made.
    std::function<std::unique_ptr<OGameMsgBase>()> make;
    Bytes bytes;
  };
  // Without the flag the substitutes would not be read, and a prefix that ends before them would
  // decode.
  auto lize = [] {
    auto m = std::make_unique<OMsgSCGiveCard>();
    m->setIsLize(true);
    return std::unique_ptr<OGameMsgBase>(std::move(m));
  };
  auto replay = [] {
    auto m = std::make_unique<OMsgSCReplayMsg>();
    m->ownChair = 1;
    return std::unique_ptr<OGameMsgBase>(std::move(m));
  };
  // Each byte string ends with the last byte its decoder reads. A spare byte at the end would make
  // the longest prefix decode and the test fail.
  const Case cases[] = {
      {"38", [] { return std::make_unique<OMsgSCNotifyTrust>(); }, {38, 1, 2}},
      {"39", [] { return std::make_unique<OMsgSCCanShowCards>(); }, {39, 0, 1}},
      {"40", [] { return std::make_unique<OMsgSCCurrHaveCards>(); }, {40, 1, 2, 3, 4}},
      {"41", [] { return std::make_unique<OMsgSCShowMyCardResult>(); }, {41, 2, 0, 0, 0, 4}},
      {"48", [] { return std::make_unique<OMsgSCShowCardsResultAfterSureLord>(); },
       {48, 1, 2, 0, 0, 0, 4}},
      {"51", [] { return std::make_unique<OMsgSCDealCard>(); }, {51, 0, 0, 0, 2, 1, 5, 6}},
      {"52", [] { return std::make_unique<OMsgSCOrder>(); }, {52, 0, 0, 0, 1, 3, 1, 2, 0, 0, 0, 2}},
      {"53", [] { return std::make_unique<OMsgSCShowBeneath>(); },
       cat({{53, 0, 0, 0, 1, 3, 0}, run(6), {2, 0, 0, 0, 4, 0}})},
      {"54", lize, {54, 0, 0, 0, 0, 2, 1, 0, 0, 1, 7, 0, 0, 0, 2, 1, 3}},
      {"55", [] { return std::make_unique<OMsgSCFinishRound>(); },
       {55, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 1, 0, 2, 0, 0, 0, 0, 0, 1}},
      {"57", replay, snapshot(2)},
      {"64", [] { return std::make_unique<OMsgSCCardCalcData>(); }, cat({{64}, run(15)})},
      {"66", [] { return std::make_unique<OMsgSCRascal>(); }, {66, 9}},
      {"67", [] { return std::make_unique<OMsgLookBeneath>(); }, {67, 1, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    auto full = c.make();
    EXPECT_TRUE(decodeBytes(*full, c.bytes)) << c.what;
    // Runs from the empty message to one byte short, so each field border and each position inside
    // a field is cut once.
    for (size_t n = 0; n < c.bytes.size(); ++n) {
      auto cut = c.make();
      EXPECT_FALSE(decodeBytes(*cut, Bytes(c.bytes.begin(), c.bytes.begin() + n)))
          << c.what << " cut at " << n;
    }
  }
}

TEST(OGameMsgs, ShowMyCardsWritesOneByte) {
  OGameMsgBuffer out;
  OMsgCSShowMyCards msg;
  EXPECT_TRUE(msg.encode(out));
  EXPECT_EQ(out.size(), 1);
  EXPECT_EQ(out.data()[0], 88);
  // A buffer built over given bytes is for reading, so encode must report the failure.
  OGameMsgBuffer reader("x", 1);
  EXPECT_FALSE(msg.encode(reader));
}
