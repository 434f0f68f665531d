// A dialog's layout: loaded, placed at the screen offset on the dialog's root,
// or, when the file cannot be read, a logged failure and an empty dialog.
#include <gtest/gtest.h>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogRoot.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/DialogLayout.h"
#include "tests/support/UiTest.h"

namespace {

struct TestDialog : DialogRoot {
  static TestDialog* create() {
    auto* dialog = new TestDialog();
    dialog->autorelease();
    return dialog;
  }
};

constexpr int kDialogId = 77;
constexpr float kOffset = -83.f;

struct LayoutCase {
  const char* name;
  const char* file;
  const char* text;  // null: no such file
  bool loads;
  const char* log;  // a line the load leaves; null: no error line
};

const LayoutCase kCases[] = {
    {"AGoodFile", "dialogGood.csb", R"({"name": "root", "children": [{"kind": "Button", "name": "closeBtn"}]})",
     true, nullptr},
    {"AMissingFile", "dialogMissing.csb", nullptr, false, "no layout \"dialogMissing.csb\""},
    {"AMalformedFile", "dialogBroken.csb", "{ not json", false, "is not a JSON object"},
    {"AFileWithoutAName", "dialogNameless.csb", R"({"name": "root", "children": [{"name": "other"}]})", true,
     "no widget \"closeBtn\""},
};

class DialogLayoutTest : public eng::test::UiTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    g_offsetWinSizeX = kOffset;
    const LayoutCase& c = GetParam();
    if (c.text != nullptr) {
      eng::FileUtils::getInstance()->addVirtualFile(eng::ui::LayoutLoader::fileFor(c.file), c.text);
    }
  }
};

TEST_P(DialogLayoutTest, SetsTheDialogUpAndPlacesTheLayoutOrLogsWhyNot) {
  const LayoutCase& c = GetParam();
  for (bool queued : {false, true}) {
    logs->clear();
    TestDialog* dialog = TestDialog::create();
    eng::Node* layout = loadDialogLayout(dialog, kDialogId, c.file, queued);
    // The dialog is set up whatever the file: id, queueing, slide-in, its mask.
    EXPECT_EQ(dialog->getDialogId(), kDialogId);
    EXPECT_EQ(dialog->isQueued(), queued);
    EXPECT_EQ(dialog->getShowAnim(), kDialogSlideIn);
    auto* mask = dynamic_cast<eng::LayerColor*>(dialog->getChildren().front());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getOpacity(), kDialogMaskAlpha);
    ASSERT_NE(dialog->getRootNode(), nullptr);
    EXPECT_EQ(layout != nullptr, c.loads);
    if (c.loads) {
      ASSERT_EQ(dialog->getRootNode()->getChildren().size(), 1u);
      EXPECT_EQ(dialog->getRootNode()->getChildren().front(), layout);
      EXPECT_EQ(layout->getPosition(), eng::Vec2(kOffset, 0.f));
      // The screen finds its widgets in it, or logs the one it lacks.
      eng::ui::findChild(layout, "closeBtn");
    } else {
      EXPECT_TRUE(dialog->getRootNode()->getChildren().empty());
    }
    if (c.log != nullptr) {
      EXPECT_TRUE(logs->contains(c.log)) << c.log;
    } else {
      EXPECT_TRUE(logs->lines().empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DialogLayoutTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

class DialogLayoutPlacingTest : public eng::test::UiTest {};

// A dialog set up by its own settings takes its layout the same way.
TEST_F(DialogLayoutPlacingTest, ADialogSetUpItselfTakesItsLayoutAtTheOffset) {
  g_offsetWinSizeX = kOffset;
  eng::FileUtils::getInstance()->addVirtualFile(eng::ui::LayoutLoader::fileFor("dialogOwn.csb"),
                                                R"({"name": "root"})");
  TestDialog* dialog = TestDialog::create();
  dialog->initDialog(kDialogId, false, 0, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  eng::Node* layout = loadDialogLayout(dialog, "dialogOwn.csb");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->getParent(), dialog->getRootNode());
  EXPECT_EQ(layout->getPosition(), eng::Vec2(kOffset, 0.f));
  EXPECT_EQ(dialog->getShowAnim(), 0);
}

TEST_F(DialogLayoutPlacingTest, ADialogWithoutItsRootOrNoDialogLoadsNothing) {
  eng::FileUtils::getInstance()->addVirtualFile(eng::ui::LayoutLoader::fileFor("dialogOwn.csb"),
                                                R"({"name": "root"})");
  TestDialog* dialog = TestDialog::create();
  EXPECT_EQ(loadDialogLayout(dialog, "dialogOwn.csb"), nullptr);
  EXPECT_TRUE(dialog->getChildren().empty());
  EXPECT_TRUE(logs->contains("layout \"dialogOwn.csb\" has no dialog root"));
  EXPECT_EQ(loadDialogLayout(nullptr, kDialogId, "dialogOwn.csb"), nullptr);
}

}  // namespace
