#pragma once

class HallConnection;
class HallScreen;
class HallServices;

// The hall's road to a table: the room list it shows, the quick start the
// server answers with a room, the enter-room request and its answer, the
// table pushed on top of the hall and the way back. It keeps the room lists
// up to date as well.
class HallRoomEntry {
 public:
  // The hall's other parts and screen outlive this part.
  HallRoomEntry(HallScreen& screen, HallConnection& connection, HallServices& services)
      : screen_(screen), connection_(connection), services_(services) {}

  // The room-list location (RoomLocation), -1 none yet.
  short& location() { return location_; }
  // Shows the room list of that location and makes it the hall's.
  void chooseRoomList(short location);

  void doQuickStartGame(void* object);
  void doQuickStartGame(short location, int roomId);
  void doEnterRoom(void* object);
  void onReceiveGameRule(void* object);
  void checkEnterRoom(int roomId);
  void enterRoom(int roomId);
  void onRecieveQuickStartGameResult(void* object);
  void onReceiveEnterRoomResult(void* object);
  void onReceiveRoomData(void* object);
  // 1110/1111: the three- or four-player table with a fade; 10010: a toast.
  void onMessage(int id);
  void onBackToHall(void* object);

 private:
  HallScreen& screen_;
  HallConnection& connection_;
  HallServices& services_;
  short location_ = -1;
};
