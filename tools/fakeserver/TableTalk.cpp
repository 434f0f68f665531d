/*
 * Answers chat, thrown props, the subsidy request and the prop list from preset fields, and builds
 * records that can also be pushed on their own. configure fills the fields from a scenario and
 * install registers the handlers. Apart from the chat echo, these read the fields through a
 * pointer when a request arrives, so later changes show in the next answer and the object must
 * outlive its use by the server.
 */
#include "tools/fakeserver/TableTalk.h"

#include <string>
#include <vector>

#include "net/proto/QzDataX.h"

namespace fake {
namespace {

constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }

// Starts from 0, so a key for which GetInt writes nothing reads as 0.
int readInt(const IDataX& r, int key) {
  int32_t v = 0;
  r.GetInt(K(key), v);
  return v;
}

int64_t readLong(const IDataX& r, int key) {
  int64_t v = 0;
  r.GetInt64(K(key), v);
  return v;
}

}  // namespace

std::unique_ptr<IDataX> TableTalk::chat(int64_t from, int chatId) {
  auto r = std::make_unique<QzDataX>();
  r->PutInt64(K(-399), from);
  r->PutInt(K(-382), chatId);
  return r;
}

// Uses the same three keys that "SendAnimationReq" carries, so its handler can copy sender,
// receiver and prop straight across.
std::unique_ptr<IDataX> TableTalk::propNotice(int64_t from, int64_t to, int propId) {
  auto r = std::make_unique<QzDataX>();
  r->PutInt64(K(-541), from);
  r->PutInt64(K(-518), to);
  r->PutInt(K(-517), propId);
  return r;
}

// Zero is a real value and is sent: gameInfo(0, -1, -1) holds the beans key alone, with 0 in it.
std::unique_ptr<IDataX> TableTalk::gameInfo(int64_t beans, int wins, int losses) {
  auto r = std::make_unique<QzDataX>();
  if (beans >= 0) r->PutInt64(K(-373), beans);
  if (wins >= 0) r->PutInt(K(-394), wins);
  if (losses >= 0) r->PutInt(K(-393), losses);
  return r;
}

std::unique_ptr<IDataX> TableTalk::offer(int kind, int aux) {
  auto r = std::make_unique<QzDataX>();
  r->PutInt(K(-198), kind);
  r->PutInt(K(-194), aux);
  return r;
}

std::unique_ptr<IDataX> TableTalk::taskList(int category, std::initializer_list<int> statuses) {
  auto r = std::make_unique<QzDataX>();
  r->PutInt(K(-198), 0);
  std::vector<std::unique_ptr<QzDataX>> tasks;
  // Ids follow the order of the statuses: {0, 2, 2} gives tasks 1, 2 and 3, each with the same
  // category.
  int id = 1;
  for (int status : statuses) {
    auto t = std::make_unique<QzDataX>();
    t->PutInt(K(-598), id++);
    t->PutShort(K(-595), static_cast<int16_t>(status));
    t->PutShort(K(-599), static_cast<int16_t>(category));
    tasks.push_back(std::move(t));
  }
  // The call below takes plain pointers and a count; tasks keeps ownership and must stay alive
  // until it is done.
  std::vector<IDataX*> raw;
  for (auto& t : tasks) raw.push_back(t.get());
  r->PutDataXArray(K(-591), raw.data(), static_cast<int>(raw.size()), false);
  return r;
}

// Fields are set as they are read, so a failure leaves the earlier ones changed. Props are added
// to the map or overwrite the same id; ids already there stay.
bool TableTalk::configure(const nlohmann::json& talk, std::string* error) {
  if (!talk.is_object()) {
    if (error) *error = "\"talk\" must be an object";
    return false;
  }
  try {
    animationResult = talk.value("animationResult", animationResult);
    propCount = talk.value("propCount", propCount);
    failureText = talk.value("failureText", failureText);
    subsidyResult = talk.value("subsidyResult", subsidyResult);
    subsidyTotal = talk.value("subsidyTotal", subsidyTotal);
    subsidyTimes = talk.value("subsidyTimes", subsidyTimes);
    subsidyBeans = talk.value("subsidyBeans", subsidyBeans);
    if (talk.contains("props")) {
      for (auto& item : talk["props"].items()) props[std::stoi(item.key())] = item.value().get<int>();
    }
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

void TableTalk::install(GameServer& server) {
  server.on("ChatNotify", [](GameServer& s, Session& session, const Request& r) {
    auto echo = chat(readLong(*r.record, -399), readInt(*r.record, -382));
    s.push(session, "ChatNotify", echo.get());
  });
  server.on("SendAnimationReq", [this](GameServer& s, Session& session, const Request& r) {
    const int prop = readInt(*r.record, -517);
    QzDataX answer;
    answer.PutInt(K(-198), animationResult);
    if (animationResult == 0) {
      answer.PutInt(K(-519), propCount);
      answer.PutInt(K(-590), prop);
    } else {
      const std::string text = failureText;
      answer.PutUTF8String(-442, text.c_str(), static_cast<int>(text.size()));
    }
    s.push(session, "SendAnimationResp", &answer);
    // A failed throw ends with its answer; the notice follows only a result of 0, and after the
    // answer.
    if (animationResult != 0) return;
    auto notice = propNotice(readLong(*r.record, -541), readLong(*r.record, -518), prop);
    s.push(session, "SendAnimationNotify", notice.get());
  });
  server.on("c95", [this](GameServer& s, Session& session, const Request&) {
    QzDataX answer;
    answer.PutInt(K(-198), subsidyResult);
    // The two switches are independent, so the total can go out under either key, both or neither.
    // Nothing here counts down: repeated requests get the same numbers.
    if (subsidyTotalWide) answer.PutInt64(K(-373), subsidyTotal);
    if (subsidyTotalNarrow) answer.PutInt(K(-392), subsidyTotal);
    answer.PutInt(K(-384), subsidyTimes);
    answer.PutInt(K(-385), subsidyBeans);
    s.push(session, "s95", &answer);
  });
  server.on("c73", [this](GameServer& s, Session& session, const Request&) {
    QzDataX answer;
    answer.PutInt(K(-198), 0);
    std::vector<std::unique_ptr<QzDataX>> items;
    // The map lists props by rising id, and an empty one gives an array of count 0.
    for (const auto& p : props) {
      auto item = std::make_unique<QzDataX>();
      item->PutInt(K(-590), p.first);
      item->PutInt(K(-519), p.second);
      items.push_back(std::move(item));
    }
    std::vector<IDataX*> raw;
    for (auto& item : items) raw.push_back(item.get());
    answer.PutDataXArray(K(-532), raw.data(), static_cast<int>(raw.size()), false);
    s.push(session, "s73", &answer);
  });
}

}  // namespace fake
