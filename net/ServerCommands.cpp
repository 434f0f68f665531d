/*
 * Keeps one process-wide set of command names, filled with the built-in ones on first use and
 * extended by add; isKnown looks names up in it.
 */
#include "net/ServerCommands.h"

#include <set>

namespace server_commands {
namespace {

// The std::less<> comparator lets isKnown search with a string_view without building a
// std::string.
std::set<std::string, std::less<>>& names() {
  static std::set<std::string, std::less<>> known = {
      // Answers to the requests.
      "s70", "s71", "s72", "s73", "s80", "s81", "s83", "s86", "s87", "s90", "s91", "s94", "s95", "s96",
      "s101", "s102", "s103", "s104", "s105", "s106", "s107", "s108", "s109",
      "s741", "s742", "s743", "s744", "s745", "s746", "s748",
      "EnterRoomResp", "ReplayReq", "LookBeneathResp", "HallPingResp", "RecommendGoodsNotify",
      // Pushed notices.
      "GameInfoNotify", "ItemInfoNotify", "CardNoteInfoNotify", "MultiSpecialBeanNotify", "RewardNotify",
      "TaskDoneNotify",
  };
  return known;
}

}  // namespace

bool isKnown(std::string_view name) { return names().count(name) > 0; }

// Adding a name twice changes nothing.
void add(const std::string& name) { names().insert(name); }

}  // namespace server_commands
