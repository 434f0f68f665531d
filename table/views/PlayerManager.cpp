/*
 * Keeps one record per seat and passes each change on to the render layer and to GamePropData.
 * Seat 0 is the own player, and its chairId is the base of every chair-to-seat mapping, so
 * setSelfChairId has to come before calls that take a chair. If the render layer could not be
 * made, the records still work and the drawing calls do nothing.
 */
#include "table/views/PlayerManager.h"

#include "app/state/GamePropData.h"
#include "app/state/TextHelpers.h"
#include "engine/Layer.h"
#include "net/proto/TableRecords.h"
#include "table/views/PlayerRender.h"
#include "table/views/SeatType.h"

PlayerManager::PlayerManager(eng::Layer* tableLayer, signed char playerCount)
    : layer_(tableLayer), playerCount_(playerCount) {
  render_ = PlayerRender::create(playerCount);
  // Kept until the destructor, whether or not the layer still holds it.
  if (render_ != nullptr) render_->retain();
  if (render_ != nullptr && layer_ != nullptr) layer_->addChild(render_, 0);
}

// Taken off its parent first, then the constructor's retain is given back.
PlayerManager::~PlayerManager() {
  if (render_ == nullptr) return;
  render_->removeFromParentAndCleanup(true);
  render_->release();
}

SeatType PlayerManager::getSeatType(int chair) const {
  return seatTypeForChair(chair, users_[0].chairId, playerCount_);
}

// The reference is the live record, but writing through it redraws nothing until updateData(seat)
// is called. Calls for a bad seat share one blank record, which each such call resets.
UserInfo& PlayerManager::getUserInfo(SeatType seat) {
  if (hasSeat(seat)) return users_[seat];
  noSeat_ = UserInfo();
  return noSeat_;
}

UserInfo& PlayerManager::getUserInfoById(int64_t userId) {
  for (UserInfo& user : users_)
    if (user.userId == userId) return user;
  return users_[0];
}

// An id nobody has falls back to the own record, so the result is then the own chair's seat, not
// an error.
SeatType PlayerManager::getSeatTypeByPlayerId(int64_t userId) { return getSeatType(getUserInfoById(userId).chairId); }

void PlayerManager::setLordChair(signed char chair) {
  lordChair_ = chair;
  if (render_ != nullptr) render_->setLord(getSeatType(chair));
}

// Passing -1 clears the roles on the heads but leaves the flying cap as it is; hideLordFlag takes
// that away.
void PlayerManager::resetLordChair() {
  if (render_ != nullptr) render_->setLord(-1);
  lordChair_ = -1;
}

void PlayerManager::setTrustee(int chair) {
  if (render_ != nullptr) render_->setTrustee(getSeatType(chair));
}

void PlayerManager::resetTrustee(int chair) {
  if (render_ != nullptr) render_->resetTrustee(getSeatType(chair));
}

void PlayerManager::updateData(const UserInfo& info) {
  const SeatType seat = getSeatType(info.chairId);
  if (!hasSeat(seat)) return;
  users_[seat] = info;
  // A name longer than a record's name shows its whole characters within it.
  users_[seat].nickname = utf8Prefix(info.nickname, kRecordMaxNameLength);
  updateData(seat);
}

// Pushes the stored record out again, for use after a change in place; GamePropData is told even
// without a render layer.
void PlayerManager::updateData(SeatType seat) {
  if (!hasSeat(seat)) return;
  if (render_ != nullptr) render_->updateUserInfo(seat, users_[seat]);
  GamePropData::getInstance()->updateUserInfo(seat, users_[seat]);
}

void PlayerManager::updateSelfBean(int64_t beans) { updateAllBean(0, beans); }

// beans is the new total, not a difference.
void PlayerManager::updateAllBean(SeatType seat, int64_t beans) {
  if (!hasSeat(seat)) return;
  users_[seat].beans = beans;
  updateData(seat);
}

void PlayerManager::backToNormal() {
  if (render_ != nullptr) render_->backToNormal();
}

void PlayerManager::setIgnoreTouch(bool ignore) {
  if (render_ != nullptr) render_->setIgnoreTouch(ignore);
}

void PlayerManager::hideLordFlag() {
  if (render_ != nullptr) render_->hideLordCap();
}

void PlayerManager::playMoeAnim(SeatType seat) {
  if (render_ != nullptr) render_->playMoeAnimate(seat);
}

void PlayerManager::playBombBlack(SeatType seat, bool atOnce) {
  if (render_ != nullptr) render_->playBombBlack(seat, atOnce);
}
