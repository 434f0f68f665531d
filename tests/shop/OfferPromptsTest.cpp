// The prop quick-buy and the not-enough-diamonds prompt, on the launched
// client at the hall against the fake server.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/state/OfferPoints.h"
#include "app/state/PropIds.h"
#include "app/state/UserPropData.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/NotificationCenter.h"
#include "engine/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "hall/RoomLayer.h"
#include "net/proto/QzDataX.h"
#include "shop/AddPropNode.h"
#include "shop/LessZuanshiNode_1.h"
#include "shop/OfferDialogs.h"
#include "tests/hall/HallFixture.h"
#include "tools/driver/Driver.h"

namespace {

// Opens the two prompts on the running scene, taps their buttons by layout path and judges the
// outcome from label text, button pictures, recorded sound effects, posted notifications and the
// requests the fake server has counted. Each test starts with atHall, which reaches the hall
// before it installs the offer dialogs. After a dialog is opened, run lets time pass, and only
// then does shown look for it in the scene. Server requests and effect calls accumulate, so the
// tests compare against an earlier count or empty the record before the tap they measure.
constexpr const char* kClick = "audio/effect/btn_click.mp3";

// A null request gives -12345, a number no expectation here uses, so a request that never came
// fails the comparison instead of crashing the test.
int requestInt(const fake::Request* request, int k) {
  int32_t value = -12345;
  // Field keys are written as negative numbers but looked up as unsigned 16-bit values: -661
  // becomes 65536 - 661 = 64875.
  if (request != nullptr) request->record->GetInt(static_cast<unsigned short>(k), value);
  return value;
}

class OfferPromptsTest : public hall_test::HallFixture {
 protected:
  void SetUp() override {
    HallFixture::SetUp();
    eng::FileUtils::getInstance()->addVirtualFile(kClick, "x");
  }
  void atHall() {
    reachHall();
    installOfferDialogs();
  }
  template <typename T>
  T* shown() const {
    return drv::findByClass<T>(eng::Director::getInstance()->getRunningScene());
  }
  // Takes the first child of the dialog's root as its layout, so the dialog must already have one.
  static eng::Node* layout(DialogRoot* dialog) { return dialog->getRootNode()->getChildren().front(); }
  static std::string atlas(eng::Node* root, const char* name) {
    return eng::ui::findChildAs<eng::ui::TextAtlas>(root, name)->getString();
  }
  static std::string picture(eng::Node* root, const char* name) {
    return eng::ui::findChildAs<eng::ui::Button>(root, name)->getNormalPicture();
  }
  // Reading also resets: the whole call record is emptied, not just the clicks, so each result
  // covers the time since the previous call. A bare clicks() serves to discard earlier sounds.
  size_t clicks() {
    size_t n = 0;
    for (const auto& call : eng::AudioEngine::getInstance()->getCalls())
      if (call.op == "playEffect" && call.file == kClick) ++n;
    eng::AudioEngine::getInstance()->clearCalls();
    return n;
  }
  // Writes straight into the shared prop data, replacing any entry for that id. No dialog is told,
  // so one already open keeps its text until it redraws.
  void own(int propId, int value) {
    PropItem item;
    item.propId = propId;
    item.value = value;
    UserPropData::getInstance()->props[propId] = item;
  }
};

TEST_F(OfferPromptsTest, QuickBuyFromTheRoomListShowsEachTabAndSwapsTheButtons) {
  atHall();
  own(kPropCardCounter, 5);
  own(kPropSeeBottomCards, 2);
  DialogLoader::addRoomNodeLayer(0);
  run(0.5f);
  // The room list's see-bottom-cards button opens the quick-buy on that tab.
  RoomLayer* rooms = shown<RoomLayer>();
  ASSERT_NE(rooms, nullptr);
  // Buttons are numbered from 1 and tabs from 0, so propBtn_2 leads to tab 1. The two props were
  // given different counts, 5 and 2, so the labels reveal which one is being shown.
  ASSERT_TRUE(drv::tapPath(rooms->getLayoutRoot(), "propBg/propBtn_2/icon"));
  run(0.5f);
  AddPropNode* node = shown<AddPropNode>();
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(dialogShown(AddPropNode::kDialogId));
  eng::Node* root = layout(node);
  EXPECT_EQ(node->shownTab(), 1);
  EXPECT_EQ(atlas(root, "AtlasLabel_1"), "2");
  EXPECT_EQ(atlas(root, "AtlasLabel_2"), "2:;");
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::TextAtlas>(root, "AtlasLabel_2")->getCharMap(),
            "hallScene/vipNode/number_ge.png");
  EXPECT_EQ(picture(root, "propBtn_1"), "hallScene/addPropNode/propBtn_1.png");
  EXPECT_EQ(picture(root, "propBtn_2"), "hallScene/addPropNode/propBtn_2.png");

  clicks();
  ASSERT_TRUE(drv::tapPath(root, "propBtn_1"));
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(node->shownTab(), 0);
  EXPECT_EQ(atlas(root, "AtlasLabel_1"), "5");
  EXPECT_EQ(atlas(root, "AtlasLabel_2"), "5:;");
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::TextAtlas>(root, "AtlasLabel_2")->getCharMap(),
            "hallScene/vipNode/number_tian.png");
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::ImageView>(root, "content")->getPicture(),
            "hallScene/addPropNode/content_1.png");
  EXPECT_EQ(picture(root, "propBtn_1"), "hallScene/addPropNode/propBtn.png");
  EXPECT_EQ(picture(root, "propBtn_2"), "hallScene/addPropNode/propBtn_3.png");

  // The shown tab's own button only clicks.
  own(kPropCardCounter, 9);
  ASSERT_TRUE(drv::tapPath(root, "propBtn_1"));
  EXPECT_EQ(clicks(), 1u);
  // The owned count was raised to 9 just before the tap, so a label still reading 5 proves that
  // nothing was redrawn.
  EXPECT_EQ(atlas(root, "AtlasLabel_1"), "5");
}

TEST_F(OfferPromptsTest, BuyingAsksForTheTabsOfferAndClosesBeforeAnyAnswer) {
  struct Case {
    int tab;
    int point;  // -1: nothing sent
  };
  atHall();
  for (const Case& c : {Case{0, kPointCardCounter}, Case{1, kPointSeeBottomCards}}) {
    // Taken afresh for each case because the server's count keeps growing; the purchase must add
    // exactly one to it.
    const size_t before = server.count("m76");
    DialogLoader::addPropNode(c.tab);
    run(0.5f);
    AddPropNode* node = shown<AddPropNode>();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(drv::tapPath(layout(node), "buyBtn"));
    // Checked straight after the tap, with no run in between, so the closing cannot depend on a
    // reply.
    EXPECT_EQ(shown<AddPropNode>(), nullptr) << c.tab;
    ASSERT_TRUE(runUntil([&] { return server.count("m76") == before + 1; }, 2.f)) << c.tab;
    EXPECT_EQ(requestInt(server.last("m76"), -661), c.point);
    EXPECT_EQ(requestInt(server.last("m76"), -194), 0);
  }
  // A tab outside the two shows nothing new and buys nothing.
  const size_t before = server.count("m76");
  DialogLoader::addPropNode(7);
  run(0.5f);
  AddPropNode* node = shown<AddPropNode>();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->shownTab(), 7);
  ASSERT_TRUE(drv::tapPath(layout(node), "buyBtn"));
  // Gives a stray request half a second to arrive before the count is compared.
  run(0.5f);
  EXPECT_EQ(server.count("m76"), before);
  EXPECT_EQ(shown<AddPropNode>(), nullptr);
}

TEST_F(OfferPromptsTest, TheDiamondPromptPostsTheDiamondTabOnlyOnOk) {
  atHall();
  int posts = 0;
  eng::NotificationCenter::getInstance().addObserver(this, [&](void*) { ++posts; }, "kEventShowZuanshiTab");
  struct Case {
    const char* button;
    size_t clicks;
    int posts;
  };
  // Closing is silent and posts nothing, cancelling clicks without posting, and only OK does both.
  for (const Case& c : {Case{"closeBtn", 0, 0}, Case{"cancleBtn", 1, 0}, Case{"okBtn", 1, 1}}) {
    // One observer serves the whole loop, so its counter starts again from zero for each button.
    posts = 0;
    DialogLoader::addLessZuanshiNodeNode_1();
    run(0.5f);
    LessZuanshiNode_1* prompt = shown<LessZuanshiNode_1>();
    ASSERT_NE(prompt, nullptr) << c.button;
    EXPECT_TRUE(dialogShown(LessZuanshiNode_1::kDialogId));
    clicks();
    ASSERT_TRUE(drv::tapPath(layout(prompt), c.button));
    EXPECT_EQ(shown<LessZuanshiNode_1>(), nullptr) << c.button;
    EXPECT_EQ(clicks(), c.clicks) << c.button;
    EXPECT_EQ(posts, c.posts) << c.button;
  }
  // The observer holds the local counter by reference, so it is removed before that variable goes
  // out of scope.
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

}  // namespace
