#pragma once
#include "app/ui/DialogRoot.h"

// The quick-chat picker: eight phrase buttons. A phrase button sends its
// phrase and closes; any other touch closes without sending. The phrase is
// shown on the table when the server's chat notice comes back.
class ChatNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 11;
  static constexpr int kPhrases = 8;

  static ChatNode* create();
  void initViews();
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  bool touchBegan(eng::Touch* touch, eng::Event* event) override;

  // The phrase a button (by its tag 0..7) sends; -1 for another tag.
  static int phraseOfButton(int tag);
};
