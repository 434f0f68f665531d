/*
 * Checks how dialogs reach the screen through DialogQueue and DialogManager. A queued dialog waits
 * until those before it are closed, while a plain one is shown at once; closing a dialog is what
 * brings up the next. Scene changes matter as much: entries belong to the scene that was running
 * when they were pushed, wait while it is covered and are dropped when it goes. The queue and the
 * manager are singletons, so the fixture closes everything after each test.
 */
#include <gtest/gtest.h>

#include "app/frame/ParentScene.h"
#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/ui/DialogQueue.h"
#include "app/ui/DialogRoot.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TouchHelpers.h"

namespace {

class TestDialog : public DialogRoot {
 public:
  // The queued flag is fixed when the dialog is created, so push takes only the dialog and its z
  // order.
  static TestDialog* create(int id, bool queued, short anim = 0) {
    auto* d = new TestDialog();
    d->initDialog(id, queued, anim, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
    d->autorelease();
    return d;
  }
  bool isOnScreen() const { return isRunning(); }
};

// A dialog as a loader entry builds it: created, then filled, then pushed.
class FilledDialog : public DialogRoot {
 public:
  static FilledDialog* create(int value) {
    // A negative value stands for a factory that fails, which lets a test check that the loader
    // copes with null.
    if (value < 0) return nullptr;
    auto* d = new FilledDialog();
    d->initDialog(31, false, 0, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
    d->value = value;
    d->autorelease();
    return d;
  }
  // Set between creation and push, so the test can check that the argument arrived.
  int value = 0;
  bool filledBeforeShown = false;
};

class DialogQueueTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Dialogs are laid out from this global size; the slide test relies on its centre, 750 by 375.
    g_winSize = eng::Size(1500, 750);
    director = eng::Director::getInstance();
    scene = runScene();
  }
  void TearDown() override {
    // Must run before the engine is torn down, because dialogs left in the shared manager would
    // show up in the next test's counts.
    DialogManager::instance()->closeAllDialog();
    EngineTest::TearDown();
  }
  ParentScene* runScene() {
    auto* s = static_cast<ParentScene*>(buildScene<ParentScene>());
    s->autorelease();
    // Only the first scene can be run; later calls replace the current one, which drops it from
    // the stack.
    if (director->getRunningScene() == nullptr) director->runWithScene(s);
    else director->replaceScene(s);
    // A scene change takes effect on the next frame, so without this the new scene would not be
    // running yet.
    eng::test::runFrames(1);
    return s;
  }
  // Acts as a finished tap on the close button, the one touch event closeDialog responds to.
  static void close(DialogRoot* d) { d->closeDialog(nullptr, eng::ui::TouchEventType::ENDED); }

  eng::Director* director = nullptr;
  ParentScene* scene = nullptr;
  // Both objects outlive the fixture; these are only shortcuts to them.
  DialogManager* manager = DialogManager::instance();
  DialogQueue* queue = DialogQueue::getInstance();
};

TEST_F(DialogQueueTest, QueuedDialogsShowOneAfterTheOtherAtTheirZ) {
  TestDialog* a = TestDialog::create(12, true);
  TestDialog* b = TestDialog::create(45, true);
  queue->push(a, kDialogZNormal);
  queue->push(b, kDialogZReward);
  EXPECT_TRUE(a->isOnScreen());
  EXPECT_FALSE(b->isOnScreen());
  // The count covers dialogs on screen, so the waiting one is not in it.
  EXPECT_EQ(manager->dialogCount(), 1u);
  close(a);
  EXPECT_FALSE(a->isOnScreen());
  // The next dialog appears within the close call itself; no frame is run in between.
  ASSERT_TRUE(b->isOnScreen());
  EXPECT_EQ(b->getParent(), scene);
  EXPECT_EQ(b->getLocalZOrder(), kDialogZReward);
  close(b);
  EXPECT_EQ(queue->size(), 0u);
  EXPECT_TRUE(manager->isDialogEmpty());
}

TEST_F(DialogQueueTest, ClosingADialogOfTheSameIdLeavesTheQueuedOnesInPlace) {
  // Two queued offers of id 31 and a dialog of id 31 that is never queued.
  TestDialog* first = TestDialog::create(31, true);
  TestDialog* second = TestDialog::create(31, true);
  // It shares its id with both offers but is not queued, so removing entries by id alone would
  // take the wrong one.
  TestDialog* other = TestDialog::create(31, false);
  queue->push(first, kDialogZOffer);
  queue->push(second, kDialogZOffer);
  queue->push(other, kDialogZNormal);
  EXPECT_TRUE(other->isOnScreen());
  close(other);
  EXPECT_TRUE(first->isOnScreen());
  // The queue still holds both offers, the one on screen included: an entry leaves when its own
  // dialog closes.
  EXPECT_EQ(queue->size(), 2u);
  close(first);
  EXPECT_TRUE(second->isOnScreen());
}

TEST_F(DialogQueueTest, ANextEntryWaitsWhileADialogOfItsIdIsOnScreen) {
  TestDialog* sign = TestDialog::create(12, true);
  TestDialog* offer = TestDialog::create(31, true);
  TestDialog* plain = TestDialog::create(31, false);
  queue->push(sign, kDialogZNormal);
  queue->push(offer, kDialogZOffer);
  // Shown at once although dialog 12 is up, so id 31 is already on screen when the offer's turn
  // comes.
  queue->push(plain, kDialogZNormal);
  close(sign);
  // Closing dialog 12 gives the offer its turn, but it may not appear beside a dialog of the same
  // id.
  EXPECT_FALSE(offer->isOnScreen());  // held back by the plain dialog of id 31
  close(plain);
  EXPECT_TRUE(offer->isOnScreen());  // and shown once it goes
}

TEST_F(DialogQueueTest, PushShowsTheOnlyQueuedEntryEvenWhenItsIdIsShowing) {
  TestDialog* plain = TestDialog::create(31, false);
  queue->push(plain, kDialogZNormal);
  TestDialog* offer = TestDialog::create(31, true);
  // The id rule applies to entries that had to wait. This offer is alone in the queue, so it is
  // shown on push although a dialog with id 31 is up.
  queue->push(offer, kDialogZOffer);
  EXPECT_TRUE(offer->isOnScreen());
  // A plain dialog is shown at once over or under a queued one.
  TestDialog* above = TestDialog::create(25, false);
  queue->push(above, 20);
  EXPECT_TRUE(above->isOnScreen());
  // Both dialogs of id 31 and the one above them count separately.
  EXPECT_EQ(manager->dialogCount(), 3u);
}

TEST_F(DialogQueueTest, BackKeyClosesOnlyTheFrontDialog) {
  // Pressing back with no dialog open must be harmless.
  manager->closeFrontDialog();  // none: nothing
  TestDialog* d[3] = {TestDialog::create(11, false), TestDialog::create(15, false), TestDialog::create(25, false)};
  // All three share one z order, so the last one pushed is in front.
  for (TestDialog* x : d) queue->push(x, kDialogZNormal);
  EXPECT_TRUE(manager->isShowing(11));
  manager->closeFrontDialog();
  EXPECT_FALSE(d[2]->isOnScreen());
  EXPECT_TRUE(d[0]->isOnScreen());
  EXPECT_TRUE(d[1]->isOnScreen());
  EXPECT_FALSE(manager->isShowing(25));
  EXPECT_EQ(manager->dialogCount(), 2u);
}

TEST_F(DialogQueueTest, CloseAllDrainsTheQueue) {
  queue->push(TestDialog::create(12, true), kDialogZNormal);
  queue->push(TestDialog::create(45, true), kDialogZNormal);
  queue->push(TestDialog::create(31, true), kDialogZOffer);
  queue->push(TestDialog::create(26, false), kDialogZNormal);
  // Closing a queued dialog brings up the next, so closing only what was visible at the start
  // would leave dialogs 45 and 31 behind.
  manager->closeAllDialog();
  EXPECT_TRUE(manager->isDialogEmpty());
  EXPECT_EQ(queue->size(), 0u);
}

TEST_F(DialogQueueTest, CloseActsOnTouchEndedOnly) {
  TestDialog* d = TestDialog::create(25, false);
  queue->push(d, kDialogZNormal);
  // The start of a press and a cancelled one leave the dialog open; only a release on the button
  // closes it.
  d->closeDialog(nullptr, eng::ui::TouchEventType::BEGAN);
  d->closeDialog(nullptr, eng::ui::TouchEventType::CANCELED);
  EXPECT_TRUE(d->isOnScreen());
  close(d);
  EXPECT_FALSE(d->isOnScreen());
  // Closing also lets go of the content node, so code that runs after a close must expect null
  // here.
  EXPECT_EQ(d->getContentNode(), nullptr);
}

TEST_F(DialogQueueTest, EntriesOfASceneThatLeftTheStackAreDropped) {
  TestDialog* shown = TestDialog::create(12, true);
  TestDialog* waiting = TestDialog::create(45, true);
  // Without this extra reference the dialog could be freed with its entry, and the checks below
  // would read a dead object.
  waiting->retain();  // kept to look at after the queue let it go
  queue->push(shown, kDialogZNormal);
  queue->push(waiting, kDialogZNormal);
  // Account switch: everything is replaced by a new scene.
  ParentScene* fresh = runScene();
  EXPECT_FALSE(waiting->isOnScreen());
  EXPECT_EQ(waiting->getParent(), nullptr);
  // One reference is left, the test's own, so the queue has given up its hold.
  EXPECT_EQ(waiting->getReferenceCount(), 1u);
  waiting->release();
  // The dialog that was showing went with its scene too; had its entry stayed first, every later
  // queued dialog would wait behind it.
  EXPECT_EQ(queue->size(), 0u);
  // The queue is not jammed: a new queued dialog shows at once.
  TestDialog* next = TestDialog::create(12, true);
  queue->push(next, kDialogZNormal);
  EXPECT_TRUE(next->isOnScreen());
  EXPECT_EQ(next->getParent(), fresh);
}

TEST_F(DialogQueueTest, ACoveredSceneKeepsItsQueueOrder) {
  TestDialog* shown = TestDialog::create(12, true);
  TestDialog* waiting = TestDialog::create(45, true);
  queue->push(shown, kDialogZNormal);
  queue->push(waiting, kDialogZNormal);
  auto* table = static_cast<ParentScene*>(buildScene<ParentScene>());
  table->autorelease();
  // Pushing keeps the hall on the stack below the table, unlike replacing it, so its entries have
  // to survive.
  director->pushScene(table);
  eng::test::runFrames(1);
  // The hall is covered: its dialog leaves the screen but stays on the hall,
  // first in the queue; the second still waits.
  EXPECT_FALSE(shown->isOnScreen());
  EXPECT_EQ(shown->getParent(), scene);
  // A waiting dialog has no parent until it is shown, so only the queue keeps it alive meanwhile.
  EXPECT_EQ(waiting->getParent(), nullptr);
  EXPECT_EQ(queue->size(), 2u);
  // The manager looks at the running scene, so the hall's dialog does not count while the table
  // covers it.
  EXPECT_TRUE(manager->isDialogEmpty());
  // A dialog closed on the table leaves the hall's queue alone.
  TestDialog* onTable = TestDialog::create(34, false);
  queue->push(onTable, kDialogZNormal);
  close(onTable);
  // Closing a dialog normally brings up the next entry, but this one belongs to the covered hall
  // and must not appear on the table.
  EXPECT_EQ(waiting->getParent(), nullptr);
  director->popScene();
  eng::test::runFrames(1);
  // The dialog returns with its scene without a new push, still first in the order.
  EXPECT_TRUE(shown->isOnScreen());
  EXPECT_FALSE(waiting->isOnScreen());
  EXPECT_EQ(manager->dialogCount(), 1u);
  close(shown);
  EXPECT_TRUE(waiting->isOnScreen());
  // It lands on the hall, the scene it was pushed for.
  EXPECT_EQ(waiting->getParent(), scene);
  close(waiting);
  EXPECT_EQ(queue->size(), 0u);
}

TEST_F(DialogQueueTest, DialogsOfAPoppedSceneLeaveTheQueue) {
  auto* table = static_cast<ParentScene*>(buildScene<ParentScene>());
  table->autorelease();
  director->pushScene(table);
  eng::test::runFrames(1);
  TestDialog* first = TestDialog::create(31, true);
  TestDialog* second = TestDialog::create(59, true);
  second->retain();  // kept to look at after the table let it go
  queue->push(first, kDialogZOffer);
  queue->push(second, kDialogZAdOffer);
  ASSERT_TRUE(first->isOnScreen());
  // Popping takes the table off the stack for good, so both its shown and its waiting dialog must
  // leave the queue.
  director->popScene();
  eng::test::runFrames(1);
  EXPECT_FALSE(second->isOnScreen());
  // Only the test's reference remains, which shows that the entry was removed and not merely
  // hidden.
  EXPECT_EQ(second->getReferenceCount(), 1u);
  second->release();
  EXPECT_EQ(queue->size(), 0u);
  EXPECT_EQ(manager->dialogCount(), 0u);
}

TEST_F(DialogQueueTest, DialogSwallowsTouchesMeantForTheSceneBelow) {
  int sceneTouches = 0;
  auto* below = eng::EventListenerTouchOneByOne::create();
  below->onTouchBegan = [&](eng::Touch*, eng::Event*) {
    ++sceneTouches;
    return true;
  };
  // Scene graph priority lets nodes drawn in front receive the touch first, which is how a dialog
  // can stop it from reaching the scene.
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
  eng::test::tapAt(eng::Vec2(10, 10));
  // Proves that the listener works before a dialog is there; otherwise the unchanged count below
  // would say nothing.
  EXPECT_EQ(sceneTouches, 1);
  TestDialog* chat = TestDialog::create(11, false);
  queue->push(chat, kDialogZNormal);
  eng::test::tapAt(eng::Vec2(10, 10));
  EXPECT_EQ(sceneTouches, 1);
  close(chat);
  eng::test::tapAt(eng::Vec2(10, 10));
  // The touch block goes away with the dialog, so the scene responds again.
  EXPECT_EQ(sceneTouches, 2);
}

TEST_F(DialogQueueTest, SlideInStartsAWindowHigherAndArrivesAfterAThirdOfASecond) {
  TestDialog* sliding = TestDialog::create(25, false, kDialogSlideIn);
  TestDialog* still = TestDialog::create(26, false, 0);
  queue->push(sliding, kDialogZNormal);
  queue->push(still, kDialogZNormal);
  const eng::Vec2 centre(750, 375);
  // The content starts one window height, 750, above its resting place; the dialog without an
  // animation is at the centre from the start.
  EXPECT_EQ(sliding->getContentNode()->getPosition(), eng::Vec2(750, 375 + 750));
  EXPECT_EQ(still->getContentNode()->getPosition(), centre);
  eng::test::advance(0.2f);
  // After 0.2 seconds the content is about 10 points below the centre: it overshoots before it
  // settles.
  EXPECT_TRUE(sliding->getContentNode()->getPosition().fuzzyEquals(eng::Vec2(750, 365), 1.f));
  eng::test::advance(0.1f);
  // 0.3 seconds are simulated by now; one more frame lets the last movement finish at the exact
  // centre.
  eng::test::runFrames(1);
  EXPECT_EQ(sliding->getContentNode()->getPosition(), centre);
  EXPECT_GT(sliding->getShowTime(), 0);
}

TEST_F(DialogQueueTest, LoaderFillsTheDialogBeforeItIsPushed) {
  // The arguments after the filling function go to create, so 5 becomes the value. The filler runs
  // while the dialog is still off screen and notes that, and only then is it pushed.
  FilledDialog* d = DialogLoader::add<FilledDialog>(
      kDialogZOffer, [](FilledDialog* x) { x->filledBeforeShown = !x->isRunning(); }, 5);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->value, 5);
  EXPECT_TRUE(d->filledBeforeShown);
  EXPECT_TRUE(d->isRunning());
  EXPECT_EQ(d->getLocalZOrder(), kDialogZOffer);
  bool filled = false;
  // With -1 create returns null, so the filler must not be called with it and nothing is pushed.
  EXPECT_EQ(DialogLoader::add<FilledDialog>(kDialogZOffer, [&](FilledDialog*) { filled = true; }, -1), nullptr);
  EXPECT_FALSE(filled);
  // Only the first dialog is up; the failed one left no trace.
  EXPECT_EQ(manager->dialogCount(), 1u);
}

}  // namespace
