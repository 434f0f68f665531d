/*
 * Writes a hand's multiples into the numbered labels of the score panel. initViews stores a copy
 * of the data, loads the layout and draws it once through updateUI. While the node is entered,
 * each kFreshScore notification runs updateUI again, replacing the copy when it carries data.
 */
#include "table/scenes/ScoreNode.h"

#include <string>

#include "app/state/AppGlobals.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "table/scenes/TableDialogLayout.h"
#include "table/scenes/TableEvents.h"

namespace {

constexpr const char* kLayout = "scoreNode.csb";
constexpr float kBesideGameoverX = 929.f;
constexpr float kBesideGameoverY = 558.f;
// Glyphs of the labels' font: "/" the times sign, ":" a blank.
constexpr const char* kTimes = "/";
constexpr const char* kBlank = ":";

}  // namespace

ScoreNode* ScoreNode::create() { return eng::createWithInit<ScoreNode>(); }

void ScoreNode::initViews(bool fromGameover, const ScoreData& data) {
  data_ = data;
  initDialog(kDialogId, false, kDialogSlideIn, eng::Color4B(0, 0, 0, 0));
  layout_ = loadDialogLayout(*this, kLayout);
  if (layout_ == nullptr) return;
  if (fromGameover) {
    if (eng::Node* panel = eng::ui::findChild(layout_, "scoreDetailBg")) {
      panel->setPosition(g_offsetWinSizeX + kBesideGameoverX, kBesideGameoverY);
    }
  }
  bindTouch(layout_, "scoreDetailBg/mengban",
            [this](eng::Ref* sender, eng::ui::TouchEventType type) { closeDialog(sender, type); });
  updateUI(nullptr);
}

void ScoreNode::updateUI(void* data) {
  // The pointer is cast unchecked, so a poster of kFreshScore must pass a ScoreData or null. Null
  // redraws the stored copy.
  if (data != nullptr) data_ = *static_cast<const ScoreData*>(data);
  if (layout_ == nullptr) return;
  auto set = [this](int index, const std::string& text) {
    const std::string path = "scoreDetailBg/AtlasLabel_" + std::to_string(index);
    if (auto* label = eng::ui::findChildAs<eng::ui::TextAtlas>(layout_, path)) label->setString(text);
  };
  const int32_t parts[] = {data_.brightMultiple, data_.callRobMultiple, data_.bottomMultiple, data_.bombMultiple,
                           data_.springMultiple};
  set(1, std::string(kTimes) + "1");
  // Part 0 goes to AtlasLabel_2 and part 4 to AtlasLabel_6. Parts of 1, 3, 1, 2 and 1 give a
  // product of 6 in label 7, and a landlord's total of 12 in label 10.
  for (int i = 0; i < 5; ++i) set(i + 2, kTimes + std::to_string(parts[i]));
  set(7, std::to_string(data_.product()));
  // Labels 8 and 9 exclude each other: a factor of 2 fills the first, 1 fills the second, and the
  // unused one gets the blank glyph so that no old text remains.
  const bool landlord = data_.lordFactor == 2;
  set(8, landlord ? std::string(kTimes) + "2" : kBlank);
  set(9, data_.lordFactor == 1 ? std::string(kTimes) + "1" : kBlank);
  set(10, std::to_string(data_.total()));
}

void ScoreNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter::getInstance().addObserver(this, [this](void* data) { updateUI(data); },
                                                     table_events::kFreshScore);
}

void ScoreNode::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, table_events::kFreshScore);
  DialogRoot::onExit();
}

// The base handler's answer is ignored: the touch is claimed in every case, and the panel closes
// as it begins.
bool ScoreNode::touchBegan(eng::Touch* touch, eng::Event* event) {
  DialogRoot::touchBegan(touch, event);
  // Alive until the frame ends: its listener is still being called.
  retain();
  autorelease();
  closeDialog(nullptr, eng::ui::TouchEventType::ENDED);
  return true;
}
