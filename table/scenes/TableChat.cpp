/*
 * Turns chat and prop messages into what the table shows, and the player's own choices into
 * messages. User ids from the server are mapped to seats by seatOfSeatedPlayer, and a message from
 * an id without a seat is logged and dropped. A chat id carries either a phrase or, when negative,
 * a packed dress-up that goes on to parseSelectSkinMsg. A thrown prop leaves through onEmotion;
 * onAnimationResp then books its cost, and onAnimationNotify plays the throw.
 */
#include "table/scenes/TableChat.h"

#include "app/frame/MusicController.h"
#include "app/state/AppGlobals.h"
#include "app/state/GamePropData.h"
#include "app/state/PropIds.h"
#include "app/state/UserData.h"
#include "app/ui/Toast.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "net/GameMsgSender.h"
#include "net/SocketSend.h"
#include "net/proto/TableRecords.h"
#include "table/scenes/DressUp.h"
#include "table/scenes/TableBalances.h"
#include "table/scenes/TableEvents.h"
#include "table/views/AnimatePlayer.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewEvents.h"
#include "table/views/ViewManager.h"

namespace {

constexpr int kPhraseCount = 8;
// A packed throw holds the seat in its low 16 bits and the prop id above them.
constexpr long kEmotionSeatMask = 0xffff;
constexpr int kEmotionPropShift = 16;

bool isInteractiveProp(long propId) { return propId >= kPropInteractiveFirst && propId <= kPropInteractiveLast; }

}  // namespace

TableChat::TableChat(int seats, TableBalances& balances) : seats_(seats), balances_(balances) {}

int TableChat::seatOfSeatedPlayer(int64_t userId) const {
  // Id 0 stands for an empty seat, so searching for it would find a seat with nobody in it.
  if (userId == 0 || views_.players == nullptr) return -1;
  for (int seat = 0; seat < PlayerManager::kSeats; ++seat) {
    if (views_.players->getUserInfo(seat).userId == userId) return seat;
  }
  return -1;
}

void TableChat::onChat(IDataX& record) {
  OMsgChatNotify chat;
  // Set before decode, so a record without a chat id counts as free text and is ignored.
  chat.chatId = OMsgChatNotify::kFreeText;
  chat.decode(&record);
  if (chat.chatId == OMsgChatNotify::kFreeText) return;
  const int seat = seatOfSeatedPlayer(chat.userId);
  if (seat < 0) {
    eng::log("TableChat: chat from %lld, who is not at the table", static_cast<long long>(chat.userId));
    return;
  }
  if (chat.chatId < 0) {
    parseSelectSkinMsg(seat, chat.chatId);
    return;
  }
  // Ids 0 to 7 are phrases; 8 is the first one refused.
  if (chat.chatId >= kPhraseCount) {
    eng::log("TableChat: chat phrase %d out of range", chat.chatId);
    return;
  }
  if (views_.views != nullptr) views_.views->showShortcutText(seat, chat.chatId);
  const bool male = views_.players != nullptr && views_.players->getUserInfo(seat).sex == 'm';
  MusicController::getInstance()->playChatEffect(chat.chatId, male);
}

void TableChat::sendSelectSkinMsg() {
  // Index 0 of the four arrays is the player's own choice; the other seats' entries are filled by
  // parseSelectSkinMsg.
  DressUp own{g_selectPoke[0], g_selectHead[0], g_selectClock[0], g_selectBubble[0]};
  int32_t packed = 0;
  if (!packDressUp(own, packed)) {
    eng::log("TableChat: own dress-up %d %d %d %d cannot be sent", own.poke, own.head, own.clock, own.bubble);
    return;
  }
  if (packed == 0) return;
  const UserData* user = UserData::getInstance();
  SocketSend::instance().exeChatSend(user->userId, g_game_id, user->roomId, user->tableId, packed, "");
}

void TableChat::parseSelectSkinMsg(int seat, int packed) {
  // Seat 0 is refused too, so a broadcast of the player's own look coming back cannot overwrite
  // the choice kept there.
  if (seat <= 0 || seat >= kSeatSlots) return;
  DressUp choice;
  // All four parts are unpacked before the first is stored, so a bad broadcast leaves the seat's
  // look as it was.
  if (!unpackDressUp(packed, choice)) {
    eng::log("TableChat: dress-up broadcast %d out of range", packed);
    return;
  }
  g_selectPoke[seat] = choice.poke;
  g_selectHead[seat] = choice.head;
  g_selectClock[seat] = choice.clock;
  g_selectBubble[seat] = choice.bubble;
  eng::NotificationCenter::getInstance().postNotification(kEventFreshSkin);
}

void TableChat::onEmotion(long packed) {
  // For example, 196610 is 3 * 65536 + 2 and splits into prop 3 and seat 2. Both are checked
  // below: the prop must be an interactive one, and the seat must be another player's, so 0 is
  // refused.
  const int seat = static_cast<int>(packed & kEmotionSeatMask);
  const long propId = packed >> kEmotionPropShift;
  PlayerManager* players = views_.players;
  if (!isInteractiveProp(propId) || seat <= 0 || seat >= seats_ || players == nullptr) {
    eng::log("TableChat: prop %ld at seat %d refused", propId, seat);
    return;
  }
  const int64_t target = players->getUserInfo(seat).userId;
  // Nobody sits there, so there is no one to throw at.
  if (target == 0) return;
  GameMsgSender::instance().sendInteractAnimation(players->getUserInfo(0).userId, target, static_cast<int>(propId));
  players->backToNormal();
}

void TableChat::onAnimationResp(IDataX& record) {
  OMsgSendAnimationResp answer;
  answer.decode(&record);
  if (answer.result != 0) {
    showToast(answer.message, kTableToastSeconds);
    return;
  }
  // -1 means the answer leaves that value alone; beans and count are judged separately, so one may
  // change without the other.
  if (answer.beans != -1) balances_.setSelfBean(answer.beans);
  if (answer.count != -1) GamePropData::getInstance()->updateGamePropNum(answer.propId, answer.count);
}

void TableChat::onAnimationNotify(IDataX& record) {
  OMsgSendAnimationNotify notice;
  notice.decode(&record);
  const int from = seatOfSeatedPlayer(notice.fromUser);
  const int to = seatOfSeatedPlayer(notice.toUser);
  // Both players must still be seated, since the animation runs from seat to seat, and the id must
  // be an interactive prop before it reaches the player of animations.
  if (from < 0 || to < 0 || !isInteractiveProp(notice.animationId)) {
    eng::log("TableChat: prop %d from %lld to %lld refused", notice.animationId,
             static_cast<long long>(notice.fromUser), static_cast<long long>(notice.toUser));
    return;
  }
  if (views_.animations != nullptr) views_.animations->playAnimateAtGame(notice.animationId, from, to);
}
