#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class IDataX;

namespace fake {

class GameServer;
struct Request;

// One room of a room list the fake hall sends.
// One red note of the hall configuration's "s741".
struct HallNote {
  int kind = 0;  // 1..7
  int value = 0;
  int validity = 0;  // seconds
};

// One prop of "s73" or one reward of "RewardNotify": an id and a count.
struct HallItem {
  int propId = 0;
  int count = 0;
};

struct HallRoom {
  int roomId = 0;
  int baseScore = 0;
  int people = 0;
  int minBeans = 0;
  int maxBeans = 2147483647;
};

// The game server's hall side: answers the start-up requests (the hall
// configuration "m74" with every room list, props, pay time, tasks, sign-in
// data), the hall ping, quick start and room entry, and seats the player at
// a table of the entered room. Fields set before install() shape the
// answers; changed later they apply to the next request. Lives at least as
// long as the server it is installed on.
class HallResponder {
 public:
  // Locations of the room lists.
  static constexpr int kClassic = 0;
  static constexpr int kLaizi = 1;
  static constexpr int kFour = 2;
  static constexpr int kNoFresh = 6;

  // Classic rooms 1 to 3, laizi 61 and 62, four-player 91 and 92, the
  // second classic list 81 and 82.
  HallResponder();

  void install(GameServer& server);

  // The room-list answer "s748" of a location.
  static IDataX* roomList(int location, const std::vector<HallRoom>& rooms);

  std::map<int, std::vector<HallRoom>> rooms;
  // "s72": result (0 a room was found) and, with 0, the room: the asked
  // room, else the first of the asked location, else the first classic room.
  int quickStartResult = 0;
  // "EnterRoomResp" result; 0 and 1 are followed by the seating notice
  // unless seat is false.
  int enterResult = 0;
  bool seat = true;
  // The player's beans by user id; when set, a room whose minimum they do
  // not reach is refused: "s72" fails, "EnterRoomResp" is -2 with the beans.
  std::function<int64_t(int64_t userId)> beansOf;
  // Adds beans to the player where its beans are kept; the new total. When
  // set, the subsidy grants subsidyBeans and tells the total it makes.
  std::function<int64_t(int64_t userId, int64_t beans)> grantBeans;
  int tableId = 7;
  // "s745": the game configuration text.
  std::string gameConfig = "{\"client_message_filter\":0}";
  bool answerPing = true;
  // Makes the goods answer "s744" (the server deletes it); none: a bare
  // result 0.
  std::function<IDataX*()> goodsAnswer;
  // "s73": the owned props.
  std::vector<HallItem> props;
  // "s91": the pay count.
  int payCount = 0;
  // "s741": the red notes.
  std::vector<HallNote> redNotes;
  // What an ad reward claim "c100" grants: a claim with an amount (-392:
  // the double win, a loss-back step) that many beans; another the rewards
  // of its kind (-599) in adRewardsByKind, else adRewards. The hall hears
  // it as "RewardNotify"; a client seated at a table of a TableServer is
  // answered by the table instead (its new balance).
  std::vector<HallItem> adRewards = {{0, 2000}};
  std::map<int, std::vector<HallItem>> adRewardsByKind;
  std::vector<HallItem> adGrant(const Request& claim) const;
  // "s95", the bankrupt subsidy: the result and, on 0, the new total
  // (subsidyTotal, or what grantBeans makes), the times left, the beans
  // granted and the help flag.
  int subsidyResult = 0;
  int64_t subsidyTotal = 3200;
  int subsidyTimes = 2;
  int subsidyBeans = 3000;
  int subsidyFlag = 0;
  // Which keys carry the new total: -373 (64 bits) and -392 (32 bits).
  bool subsidyTotalWide = true;
  bool subsidyTotalNarrow = true;

 private:
  int roomFor(const Request& request) const;
  // False when beansOf is set and the player's beans are below the room's minimum.
  bool affords(const Request& request, int roomId) const;
};

}  // namespace fake
