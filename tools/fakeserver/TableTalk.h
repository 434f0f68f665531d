#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/fakeserver/GameServer.h"

class IDataX;

namespace fake {

// What a table server says beside the round: it echoes each chat to the
// table (the sender's own included, as the real server broadcasts it),
// answers a thrown prop with its answer and the table's notice, answers
// the subsidy request and the prop list, and makes the pushes a test sends
// on cue: balance notices, offers, task lists.
class TableTalk {
 public:
  // "SendAnimationResp" result and the count left; the beans go down by
  // the prop's price when the player owns none.
  int animationResult = 0;
  int propCount = 2;
  std::string failureText = "道具发送失败";
  // "s95": the result, new total, times left and subsidy beans.
  int subsidyResult = 0;
  int subsidyTotal = 3200;
  int subsidyTimes = 2;
  int subsidyBeans = 3000;
  // Which keys carry the new total: -373 (64 bits) and -392 (32 bits).
  bool subsidyTotalWide = false;
  bool subsidyTotalNarrow = true;
  // "s73": prop id to value.
  std::map<int, int> props;

  void install(GameServer& server);
  // The fields from a scenario's "talk" section (all optional):
  // {"animationResult", "propCount", "failureText", "subsidyResult", "subsidyTotal",
  //  "subsidyTimes", "subsidyBeans", "props": {"1014": 30}}; false and a message on a bad one.
  bool configure(const nlohmann::json& talk, std::string* error = nullptr);

  // Records the client decodes, for GameServer::push.
  static std::unique_ptr<IDataX> chat(int64_t from, int chatId);
  static std::unique_ptr<IDataX> propNotice(int64_t from, int64_t to, int propId);
  // "GameInfoNotify"; a negative value leaves the key out.
  static std::unique_ptr<IDataX> gameInfo(int64_t beans, int wins, int losses);
  // "RecommendGoodsNotify" of an offer kind.
  static std::unique_ptr<IDataX> offer(int kind, int aux = 0);
  // "s70": a task list of a category with the statuses given.
  static std::unique_ptr<IDataX> taskList(int category, std::initializer_list<int> statuses);
};

}  // namespace fake
