/*
 * Holds the open table's players and props in one shared object, created on first use and never
 * deleted; later count updates change only props already in the map.
 */
#include "app/state/GamePropData.h"

namespace {
bool validSeat(SeatType seat) { return seat >= 0 && seat < GamePropData::kSeatCount; }
}  // namespace

GamePropData* GamePropData::getInstance() {
  static GamePropData* data = new GamePropData();
  return data;
}

void GamePropData::updateUserInfo(SeatType seat, const UserInfo& info) {
  if (validSeat(seat)) seats_[seat] = info;
}

void GamePropData::updateGameProps(const std::map<int, GameProp>& props) {
  // Skips the copy when a caller passes back getGameProps() itself.
  if (&props != &props_) props_ = props;
}

void GamePropData::updateGamePropNum(int propId, int count) {
  auto it = props_.find(propId);
  if (it != props_.end()) it->second.count = count;
}

const UserInfo& GamePropData::getUserInfo(SeatType seat) const {
  static const UserInfo empty;
  return validSeat(seat) ? seats_[seat] : empty;
}
