/*
 * Covers the helpers that show a prop as a number, a still picture, a skeleton animation or a name
 * picture. The fixture builds a parent node with an image view in it, plus a label and a mark
 * outside the tree, and picture() registers a path in the texture cache for a helper to show. An
 * animation is added to the view's parent under kSkeletonNodeName, which is how the tests count
 * and find it. Texture cache and skeleton factory are shared, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include "app/state/PropHelpers.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/UserData.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Texture.h"
#include "tests/support/EngineTest.h"

namespace {

class PropIconsTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    parent = eng::Node::create();
    // The parent is in no scene, so this retain keeps it alive until TearDown releases it; the
    // view lives on as its child.
    parent->retain();
    view = eng::ui::ImageView::create();
    view->setPosition(40, 50);
    parent->addChild(view);
    label = eng::ui::TextAtlas::create();
    mark = eng::ui::ImageView::create();
  }
  void TearDown() override {
    parent->release();
    eng::TextureCache::getInstance().reset();
    eng::SkeletonFactory::getInstance().reset();
    EngineTest::TearDown();
  }
  static void picture(const std::string& path) { eng::TextureCache::getInstance().addPicture(path, eng::Size(10, 10)); }
  int skeletonChildren() const {
    int n = 0;
    // The comparison counts as 1 or 0, so n is the number of animations under the parent.
    for (eng::Node* c : parent->getChildren()) n += c->getName() == kSkeletonNodeName;
    return n;
  }

  eng::Node* parent = nullptr;
  eng::ui::ImageView* view = nullptr;
  eng::ui::TextAtlas* label = nullptr;
  eng::ui::ImageView* mark = nullptr;
};

TEST_F(PropIconsTest, NumberAtlasByProp) {
  struct Case {
    int id, count;
    const char* text;
    const char* atlas;
    bool labelShown, markShown;
  } cases[] = {
      {1016, 9999, "9999", "hallScene/storeNode/number_3.png", true, false},
      {1016, 12000, "1.2:;", "hallScene/storeNode/number_3.png", true, false},
      {0, 20000, "2:;", "hallScene/storeNode/number_3.png", true, false},
      {1004, 3, "3:;", "hallScene/storeNode/number_zhang.png", true, false},
      {1014, 7, "7:;", "hallScene/storeNode/number_ge.png", true, false},
      {4003, 2, "2:;", "hallScene/storeNode/number_ge.png", true, false},
      {5001, 30, "30:;", "hallScene/storeNode/number_tian.png", true, false},
      {1011, 5, "5:;", "hallScene/storeNode/number_tian.png", false, false},  // visibility kept
  };
  // Label and mark start in the opposite state to the usual result, so a helper that left them
  // alone would fail. In the 1011 row the label stays hidden because only its text is set. The
  // characters ':' and ';' follow '9' in ASCII and so reach the atlas pictures after the digits.
  for (const Case& c : cases) {
    label->setVisible(false);
    mark->setVisible(true);
    setTextAlts(label, c.id, c.count, mark);
    EXPECT_EQ(label->getString(), c.text) << c.id;
    EXPECT_EQ(label->getCharMap(), c.atlas) << c.id;
    EXPECT_EQ(label->isVisible(), c.labelShown) << c.id;
    EXPECT_EQ(mark->isVisible(), c.markShown) << c.id;
  }
  // The last row used the days atlas, which starts at '0'. The atlas for 1016 starts at '.',
  // because shortened amounts such as 1.2 need a point.
  EXPECT_EQ(label->getStartChar(), '0');
  setTextAlts(label, 1016, 5, nullptr);  // no mark
  EXPECT_EQ(label->getStartChar(), '.');
}

TEST_F(PropIconsTest, MarkInPlaceOfANumber) {
  label->setVisible(true);
  mark->setVisible(false);
  setTextAlts(label, 5000, 10000, mark);  // a theme owned for good
  EXPECT_FALSE(label->isVisible());
  EXPECT_TRUE(mark->isVisible());
  // The first call left both nodes in the expected state, so they are turned back before the next
  // one.
  label->setVisible(true);
  mark->setVisible(false);
  setTextAlts(label, 5650, 3, mark);  // clocks always show the mark
  EXPECT_FALSE(label->isVisible());
  EXPECT_TRUE(mark->isVisible());
  // An id the atlas does not know changes nothing.
  label->setString("keep");
  setTextAlts(label, 2000, 3, mark);
  EXPECT_EQ(label->getString(), "keep");
}

TEST_F(PropIconsTest, CoinAndDiamondPicturesByAmount) {
  for (int i = 1; i <= 6; ++i) {
    picture("common/propIcon/coin_" + std::to_string(i) + ".png");
    picture("common/propIcon/zuanshi_" + std::to_string(i) + ".png");
  }
  struct Case {
    int id, count;
    const char* pic;
  } cases[] = {
      {0, 10000, "common/propIcon/coin_1.png"},   {0, 10001, "common/propIcon/coin_2.png"},
      {0, 500000, "common/propIcon/coin_5.png"},  {0, 700001, "common/propIcon/coin_6.png"},
      {1016, 10, "common/propIcon/zuanshi_1.png"}, {1016, 2000, "common/propIcon/zuanshi_5.png"},
      {1016, 3001, "common/propIcon/zuanshi_6.png"},
  };
  // The upper bound of a step belongs to it: 10000 coins still show coin_1 and 10001 show coin_2.
  // The two ids have their own steps, as 2000 of prop 1016 already gives the fifth picture.
  for (const Case& c : cases) {
    setPropIcon(view, c.id, c.count, 0);
    EXPECT_EQ(view->getPicture(), c.pic) << c.count;
  }
}

TEST_F(PropIconsTest, AnimatedIconReplacesThePictureBesideTheView) {
  // These calls build on each other: the view is hidden, not removed, while an animation stands at
  // its position, and a later still picture has to bring it back.
  setPropIcon(view, 5603, 1, 0);
  EXPECT_FALSE(view->isVisible());
  ASSERT_EQ(skeletonChildren(), 1);
  auto* anim = dynamic_cast<eng::ArmatureDisplay*>(parent->getChildByName(kSkeletonNodeName));
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->getDataName(), "clock_5603");
  EXPECT_EQ(anim->getArmatureName(), "Armature");
  EXPECT_EQ(anim->getAnimationName(), "newAnimation");
  EXPECT_EQ(anim->getPosition(), view->getPosition());
  setPropIcon(view, 5805, 1, 0);
  EXPECT_EQ(skeletonChildren(), 1);
  // The node is looked up again because the earlier animation was taken off the parent and its
  // pointer may no longer be valid.
  anim = dynamic_cast<eng::ArmatureDisplay*>(parent->getChildByName(kSkeletonNodeName));
  EXPECT_EQ(anim->getDataName(), "bubble_5805");
  EXPECT_FLOAT_EQ(anim->getScale(), 0.4f);
  picture("common/propIcon/weekCard.png");
  // A prop with a still picture must also remove the animation, or both would show at the same
  // place.
  setPropIcon(view, 1004, 1, 0);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(skeletonChildren(), 0);
  EXPECT_EQ(view->getPicture(), "common/propIcon/weekCard.png");
  // No picture for an unknown id: the view keeps what it showed.
  setPropIcon(view, 2000, 1, 0);
  EXPECT_EQ(view->getPicture(), "common/propIcon/weekCard.png");
}

TEST_F(PropIconsTest, ContentIconShowsTheCardBonus) {
  picture("common/propIcon/content_1004.png");
  picture("common/propIcon/content_1005_bag.png");
  UserData::getInstance()->weekCardRate = 2500;
  // The exact result is 1.75; the fraction is dropped, not rounded, so the label reads 1.
  setPropContentIcon(view, 1004, 7, label);
  EXPECT_EQ(view->getPicture(), "common/propIcon/content_1004.png");
  EXPECT_EQ(label->getString(), "1");  // 7 x 2500 / 10000
  EXPECT_TRUE(label->isVisible());
  // Only the "_bag" picture of 1005 is registered, and the helper must find it. A null label has
  // to be accepted too.
  setPropContentIcon(view, 1005, 7, nullptr);
  EXPECT_EQ(view->getPicture(), "common/propIcon/content_1005_bag.png");
  // Prop 1011 has no card bonus, so the label shown by the first call must be hidden again.
  setPropContentIcon(view, 1011, 7, label);
  EXPECT_FALSE(label->isVisible());
  UserData::getInstance()->weekCardRate = 0;
}

TEST_F(PropIconsTest, SkeletonPlacementReplacesThePreviousOne) {
  eng::ArmatureDisplay* first = setSkeletonImage(parent, eng::Vec2(1, 2), "anim/a/", "a", 3, "go", 0.5f, 1.f);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getLocalZOrder(), kSkeletonZ);
  EXPECT_EQ(first->getPlayTimes(), 3);
  EXPECT_FLOAT_EQ(first->getScaleX(), 0.5f);
  // The last two arguments are not multiplied: 0.5 and -0.5 give an x scale of -0.5, not -0.25,
  // and the y scale stays 0.5. The negative x scale mirrors the figure.
  eng::ArmatureDisplay* second = setSkeletonImage(parent, eng::Vec2(3, 4), "anim/b/", "b", -1, "go", 0.5f, -0.5f);
  EXPECT_EQ(skeletonChildren(), 1);
  EXPECT_EQ(parent->getChildByName(kSkeletonNodeName), second);
  EXPECT_FLOAT_EQ(second->getScaleX(), -0.5f);
  EXPECT_FLOAT_EQ(second->getScaleY(), 0.5f);
  bool loadedFiles = false;
  // The factory's call record shows how the file path is made: the folder argument followed by
  // NewProject_ske.json, loaded under the given data name.
  for (const auto& call : eng::SkeletonFactory::getInstance().calls()) {
    if (call.kind == eng::SkeletonFactory::CallKind::LoadSkeleton && call.path == "anim/b/NewProject_ske.json") {
      loadedFiles = call.dataName == "b";
    }
  }
  EXPECT_TRUE(loadedFiles);
}

TEST_F(PropIconsTest, PropNamePictureOrUnchanged) {
  auto* sprite = eng::Sprite::create();
  picture("common/propIcon/propName_1011.png");
  setPropName(sprite, 1011);
  EXPECT_EQ(sprite->getPicture(), "common/propIcon/propName_1011.png");
  // This makes sure that the cache holds no picture for 9999, so the sprite has to keep the one of
  // 1011.
  eng::TextureCache::getInstance().removePicture("common/propIcon/propName_9999.png");
  setPropName(sprite, 9999);
  EXPECT_EQ(sprite->getPicture(), "common/propIcon/propName_1011.png");
}

}  // namespace
