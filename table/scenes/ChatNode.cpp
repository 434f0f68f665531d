/*
 * Shows a pop-up of ready-made chat phrases and sends the chosen one to the table's chat.
 * initViews loads the layout and gives each button its index as tag; onTouchBtn turns that tag
 * into a phrase number through phraseOfButton, sends it with the player's ids and closes the
 * dialog. A touch that reaches the dialog itself closes it without sending.
 */
#include "table/scenes/ChatNode.h"

#include <string>

#include "app/frame/MusicController.h"
#include "app/state/AppGlobals.h"
#include "app/state/UserData.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/IntervalActions.h"
#include "engine/ui/LayoutLoader.h"
#include "net/SocketSend.h"
#include "table/scenes/TableDialogLayout.h"

namespace {

constexpr const char* kLayout = "chatNode.csb";
constexpr float kPopSeconds = 0.2f;
constexpr float kPopScale = 1.1f;
constexpr float kSettleSeconds = 0.1f;
// The phrase behind each button, by button order.
constexpr int kPhraseOfButton[ChatNode::kPhrases] = {0, 1, 7, 2, 3, 4, 5, 6};

}  // namespace

ChatNode* ChatNode::create() { return eng::createWithInit<ChatNode>(); }

// Button order and phrase numbers differ: tag 2 gives phrase 7, tag 3 gives phrase 2. A tag
// outside the table gives -1, which callers must treat as no phrase.
int ChatNode::phraseOfButton(int tag) { return tag >= 0 && tag < kPhrases ? kPhraseOfButton[tag] : -1; }

void ChatNode::initViews() {
  initDialog(kDialogId, false, 0, eng::Color4B(0, 0, 0, 0));
  eng::Node* layout = loadDialogLayout(*this, kLayout);
  if (layout == nullptr) return;
  eng::Node* bg = eng::ui::findChild(layout, "bg");
  if (bg == nullptr) return;
  for (int i = 0; i < kPhrases; ++i) {
    // Layout names count from 1 and tags from 0, so chatBtn_3 has tag 2. A button missing from the
    // layout is skipped without shifting the others.
    const std::string name = "chatBtn_" + std::to_string(i + 1);
    auto* button = eng::ui::findChildAs<eng::ui::Widget>(bg, name);
    if (button == nullptr) continue;
    button->setTag(i);
    button->setTouchEnabled(true);
    button->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
  }
  // The panel grows from nothing to 1.1 times its size in 0.2 seconds, then settles at full size
  // in 0.1.
  bg->setScale(0.f);
  bg->runAction(eng::Sequence::create(eng::ScaleTo::create(kPopSeconds, kPopScale),
                                      eng::ScaleTo::create(kSettleSeconds, 1.f)));
}

void ChatNode::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  auto* button = dynamic_cast<eng::Node*>(sender);
  const int phrase = button != nullptr ? phraseOfButton(button->getTag()) : -1;
  if (phrase >= 0) {
    const UserData* user = UserData::getInstance();
    SocketSend::instance().exeChatSend(user->userId, g_game_id, user->roomId, user->tableId, phrase, "");
  }
  // Closes even when no phrase was found; type is ENDED at this point.
  closeDialog(nullptr, type);
}

bool ChatNode::touchBegan(eng::Touch* touch, eng::Event* event) {
  DialogRoot::touchBegan(touch, event);
  // Alive until the frame ends: its listener is still being called.
  retain();
  autorelease();
  // Passes ENDED, as a finished button press would, although the touch has only begun.
  closeDialog(nullptr, eng::ui::TouchEventType::ENDED);
  return true;
}
