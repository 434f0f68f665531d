/*
 * Checks the table of dialog entries through which callers open dialogs without knowing their
 * classes. An entry is a replaceable function: uninstalled it only logs, a recorder writes its
 * calls down as text, and installing a function hands back the previous one. The remaining tests
 * cover entries that return a dialog and showOrUpdate, which reuses a display already on the
 * scene. Entries are shared by the process, so each replacement has to be undone.
 */
#include "app/ui/DialogLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/DialogManager.h"
#include "app/ui/DialogRoot.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "net/proto/HallRecords.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/EngineTest.h"

namespace {

class DialogLoaderTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = runEmptyScene();
  }
  void TearDown() override {
    // Dialogs are closed while the engine is still up, since the manager is shared and would carry
    // them into the next test.
    DialogManager::instance()->closeAllDialog();
    EngineTest::TearDown();
  }
  eng::Scene* scene = nullptr;
};

TEST_F(DialogLoaderTest, AnEntryNotInstalledLogsOneLineAndDoesNothing) {
  eng::test::DialogRecorder recorder;
  recorder.uninstallAll();
  // Lines logged during setup are dropped, because the list is compared as a whole below.
  logs->clear();
  DialogLoader::addShopLayer(2);
  DialogLoader::addSettingsLayer();
  GameRewardItem beans;
  DialogLoader::addAwardNode(beans, 0);
  // An entry with a return value gives null when uninstalled, so its callers have to test the
  // result.
  EXPECT_EQ(DialogLoader::createBankruptHelpNode(1, 3000, 12), nullptr);
  EXPECT_EQ(logs->lines(), (std::vector<std::string>{"DialogLoader: addShopLayer is not installed",
                                                     "DialogLoader: addSettingsLayer is not installed",
                                                     "DialogLoader: addAwardNode is not installed",
                                                     "DialogLoader: createBankruptHelpNode is not installed"}));
  EXPECT_TRUE(DialogManager::instance()->isDialogEmpty());
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DialogLoaderTest, ARecorderSeesEachCallWithItsArguments) {
  eng::test::DialogRecorder recorder;
  recorder.recordAll();
  std::vector<std::string> names{"a", "b", "c"};
  std::vector<int> changes{300, -150, -150};
  std::vector<long> totals{5300, 850, 1000};
  std::vector<int> vip{0, 10, 0};
  std::vector<int> flags{1, 0, 0};
  // Lists of text, int and long are all written out, so a swapped or shortened argument changes
  // the recorded line.
  DialogLoader::addGameoverNode(true, 3, names, changes, totals, vip, 6, 2, flags, 0);
  DialogLoader::addShopLayer(1);
  // The offer has no textual form of its own in the record and shows up as {}.
  OMsgRecommendItemNotify offer;
  DialogLoader::addFirstPayLayer(offer, 2225, false);
  DialogLoader::addAdNode(44, true);
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{
                R"(addGameoverNode(true, 3, ["a","b","c"], [300,-150,-150], [5300,850,1000], [0,10,0], 6, 2, [1,0,0], 0))",
                "addShopLayer(1)", "addFirstPayLayer({}, 2225, false)", "addAdNode(44, true)"}));
  // Recording replaces the real entries, so no dialog was opened by these calls.
  EXPECT_TRUE(DialogManager::instance()->isDialogEmpty());
}

TEST_F(DialogLoaderTest, ARecorderPutsBackWhatWasInstalled) {
  std::vector<int> opened;
  // The function captures a local vector by reference, so the original must return before the test
  // ends.
  auto original = DialogLoader::addBagNode.install([&](int tab) { opened.push_back(tab); });
  {
    // The inner block ends the recorder's life early: its destructor puts back the function
    // installed above, which the next call then reaches.
    eng::test::DialogRecorder recorder;
    recorder.record(DialogLoader::addBagNode);
    DialogLoader::addBagNode(6);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"addBagNode(6)"});
  }
  DialogLoader::addBagNode(0);
  EXPECT_EQ(opened, std::vector<int>{0});
  DialogLoader::addBagNode.install(std::move(original));
}

struct PlainDialog : DialogRoot {};

TEST_F(DialogLoaderTest, AFactoryEntryHandsTheBuiltDialogBack) {
  auto* built = new PlainDialog();
  built->initDialog(6, false, 1, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  // Nobody has taken the dialog yet, so the autorelease pool keeps it alive for the rest of the
  // test and frees it later.
  built->autorelease();
  eng::test::DialogRecorder recorder;
  // The second argument is what the recorded entry returns, here the dialog built above.
  recorder.record(DialogLoader::createBankruptHelpNode, static_cast<DialogRoot*>(built));
  EXPECT_EQ(DialogLoader::createBankruptHelpNode(2, 3000, 15), built);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"createBankruptHelpNode(2, 3000, 15)"});
  EXPECT_FALSE(built->isRunning());  // the caller pushes it
}

// A display that lists what it was given.
class RewardList : public DialogRoot {
 public:
  static RewardList* create() {
    auto* d = new RewardList();
    d->initDialog(46, false, 0, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
    d->autorelease();
    return d;
  }
  // Holds every reward in order of arrival, so the test can tell an updated display from a
  // replaced one.
  std::vector<int> rewards;
};

TEST_F(DialogLoaderTest, ShowOrUpdateKeepsOneDisplayForRewardsInARow) {
  int built = 0;
  // Mimics an award entry: the first function builds a display if none is up, and the second adds
  // the reward to whichever display is there.
  auto show = [&](int reward) {
    DialogLoader::showOrUpdate(
        kAwardNodeName, kDialogZReward,
        [&] {
          ++built;
          return static_cast<DialogRoot*>(RewardList::create());
        },
        [reward](DialogRoot* d) { static_cast<RewardList*>(d)->rewards.push_back(reward); });
  };
  show(500);
  show(3);
  // Two rewards but one build: the second call found the display by its name on the scene and only
  // updated it.
  EXPECT_EQ(built, 1);
  EXPECT_EQ(DialogManager::instance()->dialogCount(), 1u);
  auto* shown = dynamic_cast<RewardList*>(scene->getChildByName(kAwardNodeName));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getLocalZOrder(), kDialogZReward);
  EXPECT_EQ(shown->rewards, (std::vector<int>{500, 3}));
  DialogManager::instance()->closeAllDialog();
  // A builder may return null; then nothing is put on the scene. The first display had to be
  // closed before this, or it would have been reused and the builder not called.
  DialogLoader::showOrUpdate(kAwardNodeName, kDialogZReward, [] { return nullptr; }, [](DialogRoot*) {});
  EXPECT_TRUE(DialogManager::instance()->isDialogEmpty());
}

}  // namespace
