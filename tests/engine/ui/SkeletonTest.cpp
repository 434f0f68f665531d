/*
 * Drives the skeleton factory the way the program places effects and checks the records it keeps:
 * loads, builds and plays in the factory, and plays again in each display. Data is registered
 * under a name, and a display is then built from that name, so loading comes before building.
 * Files are optional: without them the calls are still recorded and a display still comes back,
 * while with them the animation names and play counts are taken into account. The factory is a
 * singleton, so its call list covers whatever ran since it was last cleared.
 */
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/ui/Skeleton.h"
#include "tests/support/UiTest.h"

namespace eng {
namespace {

using Kind = SkeletonFactory::CallKind;

class SkeletonTest : public test::UiTest {
 protected:
  SkeletonFactory& factory = SkeletonFactory::getInstance();

  // What the program's placement helper does: load, build, play, replace.
  ArmatureDisplay* place(Node* parent, const std::string& folder, const std::string& name,
                         int playTimes) {
    // Both loads register under the same data name, which the build below looks up; building first
    // would log that there is no data.
    factory.loadSkeletonData(folder + "NewProject_ske.json", name);
    factory.loadTextureAtlasData(folder + "NewProject_tex.json", name);
    ArmatureDisplay* display = factory.buildArmatureDisplay("Armature", name);
    display->play("newAnimation", playTimes);
    // The child name "skeleton" is how an earlier display on the same parent is found and removed,
    // so each parent holds one at a time.
    SkeletonFactory::replaceDisplay(parent, display, "skeleton", 10);
    return display;
  }
};

TEST_F(SkeletonTest, RecordsWhatItWasAskedWithoutAnyFiles) {
  Node* parent = Node::create();
  scene()->addChild(parent);
  ArmatureDisplay* d = place(parent, "common/propIcon/clock_5603/", "clock_5603", 3);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getDataName(), "clock_5603");
  EXPECT_EQ(d->getArmatureName(), "Armature");
  EXPECT_EQ(d->getAnimationName(), "newAnimation");
  EXPECT_EQ(d->getPlayTimes(), 3);
  EXPECT_TRUE(d->isPlaying());

  const auto& calls = factory.calls();
  // Two loads, one build and one play; replacing the display is not recorded.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, Kind::LoadSkeleton);
  EXPECT_EQ(calls[0].path, "common/propIcon/clock_5603/NewProject_ske.json");
  EXPECT_EQ(calls[0].dataName, "clock_5603");
  // No such file exists, yet the load is recorded and the name can still be built from.
  EXPECT_FALSE(calls[0].fileRead);
  EXPECT_FALSE(calls[0].cached);
  EXPECT_EQ(calls[1].kind, Kind::LoadTextureAtlas);
  EXPECT_EQ(calls[1].path, "common/propIcon/clock_5603/NewProject_tex.json");
  EXPECT_EQ(calls[2].kind, Kind::Build);
  EXPECT_EQ(calls[2].armature, "Armature");
  EXPECT_EQ(calls[3].kind, Kind::Play);
  EXPECT_EQ(calls[3].animation, "newAnimation");
  EXPECT_EQ(calls[3].playTimes, 3);
}

TEST_F(SkeletonTest, SecondLoadOfANameIsCached) {
  Node* parent = Node::create();
  place(parent, "a/", "fx", -1);
  // Drops the first placement's records so that indices 0 and 1 below are the second placement's
  // two loads.
  factory.clearCalls();
  place(parent, "b/", "fx", -1);
  ASSERT_GE(factory.calls().size(), 2u);
  // The data name is the cache key: the folder changed from a/ to b/, but "fx" was already loaded.
  EXPECT_TRUE(factory.calls()[0].cached);
  EXPECT_TRUE(factory.calls()[1].cached);
  EXPECT_TRUE(factory.hasData("fx"));
}

// A session plays animations for hours: the records keep only the newest.
TEST_F(SkeletonTest, RecordsStayBoundedAndKeepTheNewest) {
  Node* parent = Node::create();
  scene()->addChild(parent);
  ArmatureDisplay* d = place(parent, "a/", "fx", 1);
  // Three times the limit forces repeated trimming, and the extra 7 keeps the count from ending on
  // a multiple of it.
  const size_t plays = kMaxSkeletonRecord * 3 + 7;
  for (size_t i = 0; i < plays; ++i) d->play("idle" + std::to_string(i), 1);
  EXPECT_LE(d->getPlays().size(), kMaxSkeletonRecord);
  // Trimming may drop older plays in bulk, but at least half the limit has to survive.
  EXPECT_GE(d->getPlays().size(), kMaxSkeletonRecord / 2);
  EXPECT_EQ(d->getPlays().back().first, "idle" + std::to_string(plays - 1));
  EXPECT_LE(factory.calls().size(), kMaxSkeletonRecord);
  EXPECT_EQ(factory.calls().back().kind, Kind::Play);
  EXPECT_EQ(factory.calls().back().animation, "idle" + std::to_string(plays - 1));
  EXPECT_EQ(d->getAnimationName(), "idle" + std::to_string(plays - 1));
}

TEST_F(SkeletonTest, PlayCountsAsAskedAndInEffect) {
  struct Case {
    int asked;
    int effective;
  } cases[] = {{-1, ArmatureDisplay::kLoopForever}, {1, 1}, {3, 3}};
  // With no data to consult, a negative count means looping forever, while a positive one is used
  // as it stands. The asked value is kept unchanged beside the effective one.
  for (const Case& c : cases) {
    ArmatureDisplay* d = factory.buildArmatureDisplay("Armature", "none");
    d->play("newAnimation", c.asked);
    EXPECT_EQ(d->getPlayTimes(), c.asked);
    EXPECT_EQ(d->getEffectivePlayTimes(), c.effective);
  }
  EXPECT_TRUE(logs->contains("no data \"none\""));
}

TEST_F(SkeletonTest, ReadsTheFilesWhenTheyExist) {
  FileUtils* files = FileUtils::getInstance();
  files->addVirtualFile("fx/bomb/NewProject_ske.json", R"({"armature": [{"name": "Armature",
      "animation": [{"name": "newAnimation", "playTimes": 2}]}]})");
  files->addVirtualFile("fx/bomb/NewProject_tex.json", R"({"imagePath": "NewProject_tex.png"})");
  files->addVirtualFile("fx/bad/NewProject_ske.json", "{ broken");
  Node* parent = Node::create();
  // Asks for -1, which leaves the count to the animation's own playTimes of 2; the explicit 1
  // played later overrides it.
  ArmatureDisplay* d = place(parent, "fx/bomb/", "bomb", -1);
  EXPECT_TRUE(factory.calls()[0].fileRead);
  EXPECT_TRUE(factory.calls()[1].fileRead);
  EXPECT_EQ(d->getEffectivePlayTimes(), 2);  // the animation's own count
  d->play("newAnimation", 1);
  EXPECT_EQ(d->getEffectivePlayTimes(), 1);
  d->play("explode", 1);  // recorded all the same
  EXPECT_TRUE(logs->contains("has no animation \"explode\""));
  // One play from place() and two made here, including the unknown "explode".
  EXPECT_EQ(d->getPlays().size(), 3u);
  EXPECT_EQ(d->getAnimationName(), "explode");

  EXPECT_FALSE(factory.loadSkeletonData("fx/bad/NewProject_ske.json", "bad"));
  EXPECT_TRUE(logs->contains("fx/bad/NewProject_ske.json is malformed"));
  // After a failed load a build still returns a display, so callers get an object to place even
  // with broken data.
  EXPECT_NE(factory.buildArmatureDisplay("Armature", "bad"), nullptr);
}

TEST_F(SkeletonTest, ReplacesThePreviousDisplayOnTheSameParent) {
  Node* parent = Node::create();
  Node* other = Node::create();
  scene()->addChild(parent);
  scene()->addChild(other);
  ArmatureDisplay* first = place(parent, "f/", "one", -1);
  // Replacing removes the display from its parent, which could free it. The extra reference keeps
  // it alive for the parent check below and is given back at the end.
  first->retain();
  ArmatureDisplay* second = place(parent, "f/", "two", 1);
  // Uses the same data and child name under another parent, which must leave the display on the
  // first parent alone.
  ArmatureDisplay* elsewhere = place(other, "f/", "one", 1);

  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  EXPECT_EQ(parent->getChildByName("skeleton"), second);
  EXPECT_EQ(second->getLocalZOrder(), 10);
  EXPECT_EQ(other->getChildByName("skeleton"), elsewhere);
  first->release();
}

}  // namespace
}  // namespace eng
