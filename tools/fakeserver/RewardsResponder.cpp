/*
 * Answers the client's task, sign-in and gift requests from the plain fields of one
 * RewardsResponder. install registers handlers that capture this and read the fields when a
 * request arrives. Each handler builds a record with a result code under -198, adds its own data
 * and pushes it to the asking session. Task and new-player claims also write back, so a collected
 * task or gift day shows up in the next list answer.
 */
#include "tools/fakeserver/RewardsResponder.h"

#include <memory>

#include "net/proto/QzDataX.h"
#include "tools/fakeserver/GameServer.h"
#include "tools/fakeserver/RecordLists.h"

namespace fake {

namespace {

// Keys are written as negative numbers and wrap to 16 bits: -198 becomes 65338.
constexpr unsigned short key(int k) { return static_cast<unsigned short>(k); }
constexpr int kDaily = 1;
constexpr int kClaimToday = 1;
constexpr int kClaimDouble = 2;

// The return value of GetInt is ignored: value starts as the fallback and keeps it unless the call
// writes it.
int readInt(const Request& request, int k, int fallback) {
  int32_t value = fallback;
  request.record->GetInt(key(k), value);
  return value;
}

std::unique_ptr<IDataX> result(int code) {
  auto r = std::make_unique<QzDataX>();
  r->PutInt(key(-198), code);
  return r;
}

std::unique_ptr<IDataX> taskRecord(const TaskListItem& task, int category) {
  auto r = std::make_unique<QzDataX>();
  r->PutShort(key(-599), static_cast<int16_t>(category));
  r->PutInt(key(-598), task.taskId);
  r->PutInt(key(-597), task.target);
  r->PutInt(key(-596), task.progress);
  r->PutShort(key(-595), task.status);
  r->PutShort(key(-587), task.action);
  r->PutInt(key(-519), task.extraAward);
  // An empty list leaves the key out instead of sending an empty array.
  if (!task.roomIds.empty()) {
    r->PutIntArray(key(-199), task.roomIds.data(), static_cast<int>(task.roomIds.size()));
  }
  putText(*r, -594, task.title);
  putText(*r, -593, task.descText);
  putText(*r, -592, task.awardText);
  return r;
}

}  // namespace

void RewardsResponder::install(GameServer& server) {
  server.on("c70", [this](GameServer& s, Session& session, const Request& request) {
    const int category = readInt(request, -599, kDaily);
    // A category other than 1 gets the system tasks, and a request that names none reads as 1. The
    // number asked for is echoed in each record.
    const std::vector<TaskListItem>& tasks = category == kDaily ? dailyTasks : systemTasks;
    std::unique_ptr<IDataX> answer = result(0);
    std::vector<std::unique_ptr<IDataX>> list;
    for (const TaskListItem& task : tasks) list.push_back(taskRecord(task, category));
    putRecords(*answer, -591, list);
    s.push(session, "s70", answer.get());
  });
  server.on("c81", [this](GameServer& s, Session& session, const Request& request) {
    const int taskId = readInt(request, -598, 0);
    std::unique_ptr<IDataX> answer = result(taskRewardResult);
    if (taskRewardResult == 0) {
      // Both lists are searched and every match is marked, so a task listed in both shows as
      // collected in either.
      for (auto* tasks : {&dailyTasks, &systemTasks}) {
        for (TaskListItem& task : *tasks) {
          if (task.taskId == taskId) task.status = 3;
        }
      }
      auto found = taskRewards.find(taskId);
      const RewardEntry reward = found != taskRewards.end() ? found->second : RewardEntry{0, 100};
      answer->PutInt(key(-590), reward.propId);
      answer->PutInt(key(-689), reward.count);
    }
    s.push(session, "s81", answer.get());
  });
  server.on("c109", [this](GameServer& s, Session& session, const Request& request) {
    const int kind = readInt(request, -599, 0);
    const int day = readInt(request, -589, 0);
    std::unique_ptr<IDataX> answer = result(signResult);
    // Kinds 1 and 2 answer index 0 whatever day was sent; kind 3 with day 4 answers 4.
    answer->PutInt(key(-589), kind == kClaimToday || kind == kClaimDouble ? 0 : day);
    s.push(session, "s109", answer.get());
  });
  server.on("c103", [this](GameServer& s, Session& session, const Request&) {
    std::unique_ptr<IDataX> answer = result(0);
    answer->PutInt(key(-376), newPlayerCollected);
    std::vector<std::unique_ptr<IDataX>> list;
    for (const RewardEntry& day : newPlayerDays) {
      auto r = std::make_unique<QzDataX>();
      putText(*r, -697, "day");
      r->PutInt(key(-519), day.count);
      r->PutInt(key(-1896), day.propId);
      list.push_back(std::move(r));
    }
    putRecords(*answer, -199, list);
    s.push(session, "s103", answer.get());
  });
  server.on("c104", [this](GameServer& s, Session& session, const Request& request) {
    const int day = readInt(request, -589, 0);
    // An entry for the kind wins over newPlayerResult; a request without a kind is looked up as 0.
    const auto byKind = newPlayerResultByKind.find(readInt(request, -599, 0));
    const int claimResult = byKind != newPlayerResultByKind.end() ? byKind->second : newPlayerResult;
    // newPlayerCollected holds one decimal digit per day, day 1 lowest. For day 3 place becomes
    // 100 and 11 turns into 111; a repeated claim finds the digit already 1 and adds nothing. Days
    // outside 1 to 9 leave the digits alone but still get the result.
    if (claimResult == 0 && day >= 1 && day <= 9) {
      int place = 1;
      for (int i = 1; i < day; ++i) place *= 10;
      if ((newPlayerCollected / place) % 10 != 1) newPlayerCollected += place;
    }
    std::unique_ptr<IDataX> answer = result(claimResult);
    s.push(session, "s104", answer.get());
  });
}

}  // namespace fake
