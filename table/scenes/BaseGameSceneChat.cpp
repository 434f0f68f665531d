// Chat, interactive props and the dress-up broadcast at the table, kept by
// TableChat.
#include "net/link/SceneMessages.h"
#include "table/scenes/BaseGameScene.h"

int BaseGameScene::seatOfSeatedPlayer(int64_t userId) { return m_chat.seatOfSeatedPlayer(userId); }

void BaseGameScene::onReceiveChatMsg(IDataX& record) { m_chat.onChat(record); }

void BaseGameScene::sendSelectSkinMsg() { m_chat.sendSelectSkinMsg(); }

// The packed value goes on as it came; TableChat takes it apart.
void BaseGameScene::parseSelectSkinMsg(int seat, int packed) { m_chat.parseSelectSkinMsg(seat, packed); }

// The notification carries a number in its pointer argument, so it is unpacked here and TableChat
// receives a plain int. The value must never be dereferenced.
void BaseGameScene::onReceiveEmotion(void* value) { m_chat.onEmotion(sceneMsgDataInt(value)); }

void BaseGameScene::onAnimationResp(IDataX& record) { m_chat.onAnimationResp(record); }

void BaseGameScene::onAnimationNotify(IDataX& record) { m_chat.onAnimationNotify(record); }
