#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/proto/FrameSplitter.h"
#include "tools/fakeserver/FakeServer.h"

class IDataX;

namespace fake {

// One request frame the server received and decoded.
struct Request {
  int session = 0;
  std::string name;
  int64_t userId = 0;
  uint8_t cipher = 0;
  std::shared_ptr<IDataX> record;  // never null
};

// The fake game server: speaks the real protocol, records every request,
// answers from a scenario (responders by request name, in C++ or loaded from
// JSON) and can push frames or misbehave on cue.
class GameServer : public FakeServer {
 public:
  using Responder = std::function<void(GameServer& server, Session& session, const Request& request)>;
  using Greeter = std::function<void(GameServer& server, Session& session)>;
  using Builder = std::function<IDataX*(const Request& request)>;

  GameServer();
  ~GameServer() override;

  // Responders for one request name run in the order they were added.
  void on(const std::string& request, Responder responder);
  // Answers request with a frame named answer; build (optional) makes its
  // record, which the server deletes.
  void reply(const std::string& request, const std::string& answer, Builder build = nullptr);
  // Runs for every new connection.
  void onConnect(Greeter greeter);
  // Adds the responders of a JSON scenario (see README in this folder).
  bool loadScenario(const nlohmann::json& scenario, std::string* error = nullptr);
  // One scenario step (a frame or a misbehaviour) as an action on a session.
  static bool parseStep(const nlohmann::json& step, Greeter& out, std::string* error = nullptr);

  const std::vector<Request>& requests() const { return requests_; }
  // Requests of that name received since the server was made.
  size_t count(const std::string& name) const;
  // Drops the kept requests (a long run keeps its memory flat); the counts stay.
  void forgetRequests() { requests_.clear(); }
  // The last request of that name, or null.
  const Request* last(const std::string& name) const;
  // Frames that broke the protocol (bad header, undecodable body).
  int protocolErrors() const { return protocolErrors_; }

  // A whole frame; the record (may be null) stays the caller's.
  static std::vector<char> frame(const std::string& name, const IDataX* record, uint8_t cipher = 1,
                                 int64_t userId = 0);
  // Sends a frame to one session.
  void push(Session& session, const std::string& name, const IDataX* record, uint8_t cipher = 1);

  // Misbehaviour material.
  static std::vector<char> garbage(size_t length, unsigned seed = 1);
  static std::vector<char> withForeignMagic(std::vector<char> frame);
  // A header that declares a body of 0xFFFFFFF0 bytes.
  static std::vector<char> hugeLengthHeader();

 protected:
  void onAccept(Session& session) override;
  void onReceive(Session& session) override;
  void onForget(Session& session) override;

 private:
  void handle(Session& session, const unsigned char* data, size_t size);

  std::map<std::string, std::vector<Responder>> responders_;
  std::vector<Greeter> greeters_;
  std::map<int, std::unique_ptr<FrameSplitter>> splitters_;
  std::vector<Request> requests_;
  std::map<std::string, size_t> counts_;
  int protocolErrors_ = 0;
};

// A record from its JSON form: {"-198": {"int": 0}, "-380": {"utf8": "hi"}}.
// Types: short, int, int64, float, utf8, bytes (array of numbers), datax,
// intarray, dataxarray. Null and a message on a malformed form.
IDataX* recordFromJson(const nlohmann::json& form, std::string* error = nullptr);

}  // namespace fake
