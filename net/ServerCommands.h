#pragma once
#include <string>
#include <string_view>

// The command names the server sends that the client posts as notifications.
// Any other name is dropped: the notification centre also carries local
// events whose objects are not decoded frames.
namespace server_commands {

bool isKnown(std::string_view name);
// Later screens add the names they observe. Main thread only.
void add(const std::string& name);

}  // namespace server_commands
