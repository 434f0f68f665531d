#pragma once
#include <memory>
#include <string>
#include <vector>

#include "net/GameNetBean.h"
#include "tools/fakeserver/GameServer.h"

namespace eng::test {

// The fake game server with a connection to it through which SocketSend goes.
class ServerLink {
 public:
  ServerLink();
  ~ServerLink();
  bool connected() const;
  // Pumps until the server has seen every request sent so far; their names.
  std::vector<std::string> requests();
  // The key's int of the last request of that name; -1 when missing.
  int lastInt(const std::string& name, int key) const;

  fake::GameServer server;
  std::unique_ptr<GameNetBean> bean;
};

}  // namespace eng::test
