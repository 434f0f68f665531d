/*
 * Connects a client connection to a fake server on the local host, makes it the one SocketSend
 * uses and reads back what the server received.
 */
#include "tests/table/views/ServerLink.h"

#include "client/ClientConnection.h"
#include "net/SocketSend.h"
#include "net/proto/IDataX.h"

namespace eng::test {

ServerLink::ServerLink() {
  if (!server.listen()) return;
  bean = std::make_unique<GameNetBean>(GameNetEnv());
  bean->setAddress("127.0.0.1", server.port());
  bean->connect();
  fake::pumpUntil(
      server, [this] { bean->loop(); }, [this] { return bean->isConnected(); });
  SocketSend::instance().setConnection(bean.get());
  SocketSend::instance().setContext(clientNetContext());
}

// The bean is destroyed after this body, so SocketSend lets go of its pointer while the connection
// still exists.
ServerLink::~ServerLink() { SocketSend::instance().setConnection(nullptr); }

bool ServerLink::connected() const { return bean && bean->isConnected(); }

// Sends an "end" marker behind the earlier requests and pumps until the server counts one more, so
// those have arrived too. Needs a bean, so check connected() first.
std::vector<std::string> ServerLink::requests() {
  const size_t ends = server.count("end");
  std::vector<char> end = fake::GameServer::frame("end", nullptr);
  bean->sendCommand(reinterpret_cast<unsigned char*>(end.data()), static_cast<int>(end.size()));
  fake::pumpUntil(
      server, [this] { bean->loop(); }, [&] { return server.count("end") == ends + 1; });
  std::vector<std::string> names;
  for (const fake::Request& r : server.requests())
    if (r.name != "end") names.push_back(r.name);
  return names;
}

int ServerLink::lastInt(const std::string& name, int key) const {
  const fake::Request* r = server.last(name);
  int32_t value = -1;
  if (r == nullptr || !r->record->GetInt(static_cast<unsigned short>(key), value)) return -1;
  return value;
}

}  // namespace eng::test
