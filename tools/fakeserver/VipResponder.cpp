/*
 * Answers two VIP requests from the object's public fields: c105 reports them and c106 updates the
 * collected marks, so a c105 after a successful collection shows it.
 */
#include "tools/fakeserver/VipResponder.h"

#include <memory>

#include "net/proto/QzDataX.h"
#include "net/proto/RecordKeys.h"
#include "tools/fakeserver/GameServer.h"
#include "tools/fakeserver/RecordLists.h"

namespace fake {

namespace {

constexpr int kLevelUpAward = 1;
constexpr int kDailyAward = 2;

}  // namespace

void VipResponder::install(GameServer& server) {
  server.on("c105", [this](GameServer& s, Session& session, const Request&) {
    QzDataX answer;
    answer.PutShort(recordKey(-379), static_cast<int16_t>(level));
    answer.PutShort(recordKey(-545), static_cast<int16_t>(levelAward));
    answer.PutShort(recordKey(-519), static_cast<int16_t>(dayAward));
    answer.PutInt(recordKey(-589), points);
    answer.PutInt(recordKey(-599), targetPoints);
    answer.PutInt(recordKey(-194), badgeFlag);
    std::vector<std::unique_ptr<IDataX>> list;
    for (const RewardEntry& item : awards) {
      // Each item is a record of its own, so key -519 can carry the count here and the daily mark
      // in the outer record.
      auto r = std::make_unique<QzDataX>();
      r->PutInt(recordKey(-1896), item.propId);
      r->PutInt(recordKey(-519), item.count);
      list.push_back(std::move(r));
    }
    putRecords(answer, -199, list);
    s.push(session, "s105", &answer);
  });
  server.on("c106", [this](GameServer& s, Session& session, const Request& request) {
    int32_t asked = 0;
    int32_t kind = 0;
    request.record->GetInt(recordKey(-589), asked);
    request.record->GetInt(recordKey(-599), kind);
    // The mark only rises: with level 3 collected, asking for level 2 leaves it at 3. A non-zero
    // awardResult changes neither mark and is sent back as it is.
    if (awardResult == 0 && kind == kLevelUpAward && asked > levelAward) levelAward = asked;
    if (awardResult == 0 && kind == kDailyAward) dayAward = 1;
    QzDataX answer;
    answer.PutInt(recordKey(-198), awardResult);
    s.push(session, "s106", &answer);
  });
}

}  // namespace fake
