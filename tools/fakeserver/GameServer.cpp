/*
 * Speaks the framed command protocol on top of FakeServer and answers requests by name. Received
 * bytes go through the session's own FrameSplitter; each whole frame is decoded into a Request,
 * logged, counted and given to the responders of its name in the order they were added. Answers
 * are encoded by frame() and queued on the session. A JSON scenario is turned into the same
 * greeters and responders, including ones that misbehave on purpose. Greeters run at accept, so
 * one added later does not reach sessions already connected.
 */
#include "tools/fakeserver/GameServer.h"

#include <cstdlib>

#include "net/proto/DataXCmd.h"
#include "net/proto/FrameHeader.h"
#include "net/proto/QzDataX.h"

namespace fake {
namespace {

// Returns false in every case, so a check can report and leave in one statement; error may be
// null.
bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool putValue(IDataX& record, unsigned short key, const std::string& type, const nlohmann::json& v,
              std::string* error) {
  if (type == "short" && v.is_number_integer()) return record.PutShort(key, v.get<int16_t>());
  if (type == "int" && v.is_number_integer()) return record.PutInt(key, v.get<int32_t>());
  if (type == "int64" && v.is_number_integer()) return record.PutInt64(key, v.get<int64_t>());
  if (type == "float" && v.is_number()) return record.PutFloat(key, v.get<float>());
  if (type == "utf8" && v.is_string()) {
    std::string s = v.get<std::string>();
    return record.PutUTF8String(static_cast<short>(key), s.data(), static_cast<int>(s.size()));
  }
  if (type == "bytes" && v.is_array()) {
    std::vector<unsigned char> b;
    for (auto& x : v) b.push_back(static_cast<unsigned char>(x.get<int>()));
    return record.PutBytes(key, b.data(), static_cast<int>(b.size()));
  }
  if (type == "intarray" && v.is_array()) {
    std::vector<int32_t> a;
    for (auto& x : v) a.push_back(x.get<int32_t>());
    return record.PutIntArray(key, a.data(), static_cast<int>(a.size()));
  }
  if (type == "datax") {
    IDataX* child = recordFromJson(v, error);
    if (!child) return false;
    // On success the parent record owns the child; on failure it is still ours to delete.
    if (!record.PutDataX(key, child, true)) {
      delete child;
      return false;
    }
    return true;
  }
  if (type == "dataxarray" && v.is_array()) {
    std::vector<IDataX*> children;
    for (auto& x : v) {
      IDataX* child = recordFromJson(x, error);
      if (!child) break;
      children.push_back(child);
    }
    // A bad element ends the loop early, so the sizes differ and the array is not put. The false
    // keeps ownership here, which is why the children are deleted on both outcomes.
    bool ok = children.size() == v.size() &&
              record.PutDataXArray(key, children.data(), static_cast<int>(children.size()), false);
    for (IDataX* c : children) delete c;
    return ok;
  }
  return fail(error, "bad value of type " + type);
}

}  // namespace

// Builds a record from an object that maps each key to a single type and value, such as {"-198":
// {"int": 0}}; nested records come back here through putValue(). The caller owns the result. Null
// means the form was refused, and one bad item discards the whole record.
IDataX* recordFromJson(const nlohmann::json& form, std::string* error) {
  if (!form.is_object()) {
    fail(error, "a record must be an object");
    return nullptr;
  }
  auto* record = new QzDataX();
  for (auto& [keyText, value] : form.items()) {
    char* end = nullptr;
    long key = std::strtol(keyText.c_str(), &end, 10);
    // The key text must be a decimal number to its end. Signed and unsigned spellings of a 16-bit
    // key are both taken: -198 and 65338 name the same key.
    if (!end || *end || key < -32768 || key > 65535 || !value.is_object() || value.size() != 1 ||
        !putValue(*record, static_cast<unsigned short>(key), value.begin().key(), value.begin().value(), error)) {
      // Fills in a reason only where none was given, so a more exact one from putValue() stays.
      if (error && error->empty()) *error = "bad item " + keyText;
      delete record;
      return nullptr;
    }
  }
  return record;
}

GameServer::GameServer() = default;

GameServer::~GameServer() = default;

void GameServer::on(const std::string& request, Responder responder) {
  // Adds to the list and replaces nothing: two responders for one name both run on each such
  // request.
  responders_[request].push_back(std::move(responder));
}

void GameServer::reply(const std::string& request, const std::string& answer, Builder build) {
  on(request, [answer, build](GameServer& server, Session& session, const Request& r) {
    // Owned here and freed after the push, as frame() works on a clone. Without a builder the
    // answer goes out with no record.
    std::unique_ptr<IDataX> record(build ? build(r) : nullptr);
    server.push(session, answer, record.get());
  });
}

void GameServer::onConnect(Greeter greeter) { greeters_.push_back(std::move(greeter)); }

// One step: {"command": name, "record": {...}, "cipher": 0|1, "foreignMagic":
// true, "flood": true} or a misbehaviour {"garbage": n}, {"hugeLength": true},
// {"close": true}, {"drip": bytes per step}, {"stopReading": true}.
bool GameServer::parseStep(const nlohmann::json& step, Greeter& out, std::string* error) {
  if (!step.is_object()) return fail(error, "a step must be an object");
  try {
    // The first known key in this order decides and the others are ignored: a step with both
    // "command" and "close" sends its frame and does not close.
    if (step.contains("command")) {
      std::string name = step["command"].get<std::string>();
      // Shared because a std::function must be copyable and the step can run many times, for
      // several sessions.
      std::shared_ptr<IDataX> record;
      if (step.contains("record")) {
        record.reset(recordFromJson(step["record"], error));
        if (!record) return false;
      }
      uint8_t cipher = static_cast<uint8_t>(step.value("cipher", 1));
      bool foreign = step.value("foreignMagic", false);
      bool flood = step.value("flood", false);
      out = [name, record, cipher, foreign, flood](GameServer&, Session& s) {
        std::vector<char> f = frame(name, record.get(), cipher);
        if (foreign) f = withForeignMagic(f);
        if (flood) {
          s.flood(f);
        } else {
          s.send(f);
        }
      };
      return true;
    }
    if (step.contains("garbage")) {
      size_t n = step["garbage"].get<size_t>();
      out = [n](GameServer&, Session& s) { s.send(garbage(n)); };
      return true;
    }
    if (step.contains("hugeLength")) {
      out = [](GameServer&, Session& s) { s.send(hugeLengthHeader()); };
      return true;
    }
    if (step.contains("close")) {
      // Not closeNow(), so the bytes queued by earlier steps still leave first.
      out = [](GameServer&, Session& s) { s.closeAfterSend(); };
      return true;
    }
    if (step.contains("drip")) {
      size_t n = step["drip"].get<size_t>();
      out = [n](GameServer&, Session& s) { s.setDrip(n); };
      return true;
    }
    if (step.contains("stopReading")) {
      out = [](GameServer&, Session& s) { s.setReading(false); };
      return true;
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(error, e.what());
  }
  return fail(error, "unknown step " + step.dump());
}

// Steps are registered as they are parsed, so when this returns false those before the bad one are
// already in place.
bool GameServer::loadScenario(const nlohmann::json& scenario, std::string* error) {
  if (!scenario.is_object()) return fail(error, "a scenario must be an object");
  try {
    if (scenario.contains("onConnect")) {
      for (auto& step : scenario["onConnect"]) {
        Greeter g;
        if (!parseStep(step, g, error)) return false;
        onConnect(g);
      }
    }
    if (scenario.contains("replies")) {
      for (auto& [request, steps] : scenario["replies"].items()) {
        for (auto& step : steps) {
          Greeter g;
          if (!parseStep(step, g, error)) return false;
          // Each step becomes a responder of its own, so a request runs the whole list in order;
          // the list is not spread over successive requests.
          on(request, [g](GameServer& server, Session& s, const Request&) { g(server, s); });
        }
      }
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(error, e.what());
  }
  return true;
}

size_t GameServer::count(const std::string& name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

const Request* GameServer::last(const std::string& name) const {
  for (auto it = requests_.rbegin(); it != requests_.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

std::vector<char> GameServer::frame(const std::string& name, const IDataX* record, uint8_t cipher,
                                    int64_t userId) {
  DataXCmd cmd(name, cipher);
  cmd.set_user_id(userId);
  // The command gets a clone, so the caller keeps its record and can frame it again.
  if (record) cmd.set_datax(record->Clone());
  int size = cmd.header_length() + cmd.body_length();
  std::vector<char> bytes(static_cast<size_t>(size));
  // A failed encode gives an empty frame, which Session::send() drops, so nothing leaves.
  if (!cmd.encode(reinterpret_cast<unsigned char*>(bytes.data()), size)) bytes.clear();
  return bytes;
}

void GameServer::push(Session& session, const std::string& name, const IDataX* record, uint8_t cipher) {
  session.send(frame(name, record, cipher));
}

std::vector<char> GameServer::garbage(size_t length, unsigned seed) {
  std::vector<char> bytes(length);
  // A linear congruential generator, so a seed repeats its bytes from run to run; seed 0 acts as
  // 1. The bytes come from bits 16 to 23 because the lowest bits of such a generator repeat after
  // very few steps.
  unsigned x = seed ? seed : 1;
  for (char& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = static_cast<char>(x >> 16);
  }
  return bytes;
}

std::vector<char> GameServer::withForeignMagic(std::vector<char> frame) {
  // An XOR with a nonzero value changes the byte whatever it was, so the frame differs in its
  // first byte and nowhere else.
  if (!frame.empty()) frame[0] = static_cast<char>(frame[0] ^ 0x5A);
  return frame;
}

std::vector<char> GameServer::hugeLengthHeader() {
  FrameHeader header;
  header.magic = ProtocolSettings::current().frameMagic;
  header.version = ProtocolSettings::current().version;
  header.cipher = FrameHeader::kEncrypted;
  // 4294967280 bytes, or -16 when read as a signed 32-bit number; only the header is sent and no
  // body follows.
  header.wireLength = 0xFFFFFFF0u;
  header.plainLength = 0xFFFFFFF0u;
  std::vector<char> bytes(FrameHeader::kLength);
  header.write(reinterpret_cast<unsigned char*>(bytes.data()));
  return bytes;
}

void GameServer::onAccept(Session& session) {
  // Must exist before the first read, as onReceive() uses the entry without a check. onForget()
  // removes it.
  splitters_[session.id()] = std::make_unique<FrameSplitter>();
  for (auto& g : greeters_) g(*this, session);
}

void GameServer::onForget(Session& session) { splitters_.erase(session.id()); }

void GameServer::onReceive(Session& session) {
  FrameSplitter& splitter = *splitters_[session.id()];
  std::vector<char>& in = session.received();
  // The input is cleared whether or not the bytes were taken, so the same bytes are not fed twice;
  // a frame cut part way is completed by later reads.
  if (!splitter.feed(in.data(), in.size())) {
    in.clear();
    return;
  }
  in.clear();
  FrameSplitter::Frame f;
  FrameSplitter::Result r;
  while ((r = splitter.next(f)) == FrameSplitter::Result::kFrame) handle(session, f.data, f.size);
  if (r == FrameSplitter::Result::kError) {
    // Once the splitter fails, the start of the next frame is unknown, so the session is closed. A
    // whole frame that handle() cannot decode is only counted, and the session goes on.
    ++protocolErrors_;
    session.closeNow();
  }
}

void GameServer::handle(Session& session, const unsigned char* data, size_t size) {
  DataXCmd cmd;
  if (!cmd.decode_header(data, static_cast<int>(size)) ||
      !cmd.decode_body(data + FrameHeader::kLength, static_cast<int>(size) - FrameHeader::kLength)) {
    ++protocolErrors_;
    return;
  }
  Request r;
  r.session = session.id();
  r.name = cmd.cmd_name();
  r.userId = cmd.user_id();
  r.cipher = cmd.header().cipher;
  IDataX* record = cmd.detach_datax();
  // An empty record replaces a missing one, so responders can read fields without a null check.
  r.record.reset(record ? record : new QzDataX());
  // Logged and counted before the lookup, so requests nobody answers show up too, and a responder
  // already finds its own request in the log.
  requests_.push_back(r);
  ++counts_[r.name];
  auto it = responders_.find(r.name);
  if (it == responders_.end()) return;
  // A copy: a responder may add responders.
  std::vector<Responder> list = it->second;
  for (auto& responder : list) responder(*this, session, r);
}

}  // namespace fake
