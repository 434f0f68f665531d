#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/frame/ParentScene.h"
#include "engine/Layer.h"
#include "tests/support/EngineTest.h"

namespace eng::test {

// A table-like scene that keeps every scene message with the frame it came in.
class MessageScene : public ParentScene {
 public:
  struct Got {
    int id;
    long data;
    unsigned frame;
  };
  static MessageScene* make();
  void onMessage(int id, ScenePayload& payload) override;
  std::vector<Got> got;
};

// Runs a MessageScene with a table layer on it, the seat tables of a 1500 x 750
// window, default dress-up, no owned props and the sound files present.
class TableViewTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Ids of the messages delivered so far, in order.
  std::vector<int> messageIds() const;
  // (id, data) of the messages delivered so far; clears them.
  std::vector<std::pair<int, long>> takeMessages();
  // How many button clicks were heard; clears the audio record.
  int takeClicks();
  // Effect files played; clears the audio record.
  std::vector<std::string> takeEffects();
  // Frames drawn since the start of the test.
  static unsigned frame();

  MessageScene* scene = nullptr;
  Layer* layer = nullptr;
};

}  // namespace eng::test
