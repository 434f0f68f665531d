/*
 * Checks how picture sizes are found and how sprites, images, buttons and batches take them over.
 * The texture cache answers from an exact name, a folder default or an actual resource file, and
 * reports zero size for the rest. Widgets copy that size unless told to keep their own. A missing
 * picture is logged and never yields a null sprite or replaces one already shown.
 */
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteBatchNode.h"
#include "engine/ui/Texture.h"
#include "tests/support/UiTest.h"

namespace eng {
namespace {

class PictureTest : public test::UiTest {};

TEST_F(PictureTest, TableGivesSizesByNameFolderOrDefault) {
  TextureCache& cache = TextureCache::getInstance();
  struct Case {
    const char* path;
    Size size;
  } cases[] = {
      {"gameScene/pokeNode/cardBg_1.png", Size(167, 218)},  // the card front
      {"gameScene/pokeNode/huase.png", Size(450, 90)},      // five 90 x 90 suit cells
      {"gameScene/pokeNode/other.png", Size(100, 100)},     // a folder's default
      {"common/propIcon/poke_5201/big.png", Size(100, 100)},
      {"elsewhere/x.png", Size::ZERO},                      // missing
      {"", Size::ZERO},
  };
  // The path is streamed into the failure message to tell which row failed.
  for (const Case& c : cases) EXPECT_EQ(cache.sizeOf(c.path), c.size) << c.path;
  EXPECT_FALSE(cache.exists("elsewhere/x.png"));
  EXPECT_TRUE(cache.exists("hallScene/anything.png"));
  // A picture file in the resources exists with the default size.
  FileUtils::getInstance()->addVirtualFile("elsewhere/real.png", "PNG");
  EXPECT_EQ(cache.sizeOf("elsewhere/real.png"), Size(100, 100));
}

TEST_F(PictureTest, MissingPictureGivesAWarningAndAnEmptySprite) {
  Sprite* s = Sprite::create("elsewhere/x.png");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isEmpty());
  EXPECT_EQ(s->getContentSize(), Size::ZERO);
  EXPECT_TRUE(logs->contains("picture \"elsewhere/x.png\" is missing"));

  // A missing picture leaves a shown one as it was.
  Sprite* shown = Sprite::create("gameScene/pokeNode/cardBg_1.png");
  EXPECT_FALSE(shown->setTexture("elsewhere/y.png"));
  EXPECT_EQ(shown->getPicture(), "gameScene/pokeNode/cardBg_1.png");
  ui::ImageView* view = ui::ImageView::create("hallScene/a.png");
  EXPECT_FALSE(view->loadTexture("elsewhere/z.png"));
  EXPECT_EQ(view->getPicture(), "hallScene/a.png");

  // Removal by name wins over the folder default, which would otherwise make any picture under
  // hallScene/ exist.
  TextureCache::getInstance().removePicture("hallScene/gone.png");
  EXPECT_TRUE(Sprite::create("hallScene/gone.png")->isEmpty());
}

TEST_F(PictureTest, SpriteTakesACellAndIsReinitialisedFromAnother) {
  Sprite* rank = Sprite::create("gameScene/pokeNode/number_2.png", Rect(0, 0, 64, 85));
  EXPECT_EQ(rank->getContentSize(), Size(64, 85));
  EXPECT_EQ(rank->getAnchorPoint(), Vec2(0.5f, 0.5f));
  rank->setScale(0.9f);
  // Cells are 90 wide, so x = 360 is the fifth one (4 * 90). Reinitialising swaps picture, rect
  // and size but keeps the scale set before.
  rank->initWithFile("gameScene/pokeNode/huase.png", Rect(360, 0, 90, 90));
  EXPECT_EQ(rank->getPicture(), "gameScene/pokeNode/huase.png");
  EXPECT_EQ(rank->getTextureRect(), Rect(360, 0, 90, 90));
  EXPECT_EQ(rank->getContentSize(), Size(90, 90));
  EXPECT_EQ(rank->getScale(), 0.9f);
  rank->initWithFile("common/propIcon/poke_5201/big.png");
  // Without a rect the sprite takes the whole picture, not the cell it had.
  EXPECT_EQ(rank->getTextureRect(), Rect(0, 0, 100, 100));
}

TEST_F(PictureTest, ButtonAndImageSizesFollowThePictureUnlessSet) {
  TextureCache::getInstance().addPicture("t/tab.png", Size(171, 64));
  TextureCache::getInstance().addPicture("t/tab_on.png", Size(208, 83));
  ui::Button* tab = ui::Button::create("t/tab.png", "t/tab.png");
  EXPECT_EQ(tab->getContentSize(), Size(171, 64));
  tab->loadTextures("t/tab_on.png", "t/tab_on.png", "");
  EXPECT_EQ(tab->getContentSize(), Size(208, 83));
  tab->setContentSize(Size(50, 50));
  EXPECT_EQ(tab->getContentSize(), Size(50, 50));
  // With adapting off, the next load keeps 50 by 50; otherwise the button would go back to the
  // picture's 171 by 64.
  tab->ignoreContentAdaptWithSize(false);
  tab->loadTextureNormal("t/tab.png");
  EXPECT_EQ(tab->getContentSize(), Size(50, 50));
  EXPECT_EQ(tab->getDisabledPicture(), "");
  tab->setEnabled(false);
  // A disabled button falls back to its normal picture when the disabled one is empty.
  EXPECT_EQ(tab->getShownPicture(), "t/tab.png");  // no disabled picture
}

TEST_F(PictureTest, BatchHoldsOnlySpritesOfItsPicture) {
  SpriteBatchNode* batch = SpriteBatchNode::create("common/coin.png", 29);
  ASSERT_NE(batch, nullptr);
  // The sprite made from the batch's own texture is accepted. The other two, a sprite of another
  // picture and a plain node, are refused with one warning each, giving one child and two log
  // lines.
  batch->addChild(Sprite::createWithTexture(batch->getTexture()));
  batch->addChild(Sprite::create("common/other.png"));
  batch->addChild(Node::create());
  EXPECT_EQ(batch->getChildrenCount(), 1u);
  EXPECT_EQ(logs->count("SpriteBatchNode:"), 2u);
}

}  // namespace
}  // namespace eng
