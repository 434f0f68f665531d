#include "tools/snapshot/SceneSnapshot.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "table/views/PokerCard.h"
#include "tests/support/EngineTest.h"

namespace {

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

// A picture read back, with the colour of a point given in scene
// coordinates (y up from the bottom edge).
struct Picture {
  Surface surface{nullptr, cairo_surface_destroy};

  explicit Picture(const std::string& path)
      : surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy) {}
  bool ok() const { return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface.get()); }
  int height() const { return cairo_image_surface_get_height(surface.get()); }
  uint32_t at(int x, int sceneY) const {
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const int y = height() - 1 - sceneY;
    uint32_t pixel;
    std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
    return pixel & 0xffffff;
  }
  // Points of a scene rectangle not of the colour.
  int otherThan(uint32_t colour, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(x, y) != colour ? 1 : 0;
    return n;
  }
  // Points of a scene rectangle bright in red and green, as the text colour is.
  int inked(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint32_t p = at(x, y);
        if (((p >> 16) & 0xff) > 0xb0 && ((p >> 8) & 0xff) > 0xb0) ++n;
      }
    }
    return n;
  }
};

struct TempPng {
  std::string path;
  TempPng() {
    char name[] = "/tmp/snapshot_XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) ::close(fd);
    path = name;
  }
  ~TempPng() { std::remove(path.c_str()); }
};

class SceneSnapshotTest : public eng::test::EngineTest {
 protected:
  static void TearDownTestSuite() { snap::releaseFonts(); }
};

// A box, a text and a picture at known places come back at those places:
// the box as its outline, the picture filled with its name's box, the
// Chinese text in ink around its centre; the rest is background.
TEST_F(SceneSnapshotTest, DrawsBoxTextAndPictureWhereTheLayoutPutsThem) {
  eng::Scene* scene = runEmptyScene();
  eng::Node* box = eng::Node::create();
  box->setContentSize(eng::Size(200, 100));
  box->setPosition(eng::Vec2(100, 500));
  scene->addChild(box);
  // 48 x 48 in the picture table, anchored at its centre.
  eng::Sprite* picture = eng::Sprite::create("gameScene/pokeNode/lord.png");
  ASSERT_NE(picture, nullptr);
  picture->setPosition(eng::Vec2(1000, 200));
  scene->addChild(picture);
  // A hidden picture is not drawn.
  eng::Sprite* hidden = eng::Sprite::create("gameScene/pokeNode/lord.png");
  hidden->setPosition(eng::Vec2(1200, 200));
  hidden->setVisible(false);
  scene->addChild(hidden);
  eng::ui::Text* text = eng::ui::Text::create("地主你好", "", 40);
  text->setPosition(eng::Vec2(700, 600));
  scene->addChild(text);

  TempPng png;
  std::string error;
  ASSERT_TRUE(snap::writeSnapshot(scene, eng::Size(1500, 750), png.path, error)) << error;
  Picture read(png.path);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.width(), 1500);
  EXPECT_EQ(read.height(), 750);

  // The box: its left and bottom edges lined, its inside empty.
  EXPECT_EQ(read.at(100, 550), snap::kBoxLine);
  EXPECT_EQ(read.at(200, 500), snap::kBoxLine);
  EXPECT_EQ(read.at(200, 550), snap::kBackground);
  EXPECT_EQ(read.at(95, 550), snap::kBackground);
  // The picture: filled from 976 to 1024 across and 176 to 224 up.
  EXPECT_EQ(read.at(1000, 185), snap::kPictureFill);
  EXPECT_EQ(read.at(1020, 180), snap::kPictureFill);
  EXPECT_EQ(read.at(970, 200), snap::kBackground);
  EXPECT_EQ(read.at(1000, 230), snap::kBackground);
  EXPECT_EQ(read.at(1200, 200), snap::kBackground);
  // Its name starts in its top left corner.
  EXPECT_GT(read.otherThan(snap::kPictureFill, 978, 208, 1022, 222), 10);
  EXPECT_EQ(read.otherThan(snap::kPictureFill, 978, 178, 1022, 195), 0);
  // The text: ink around (700, 600), none far from it.
  EXPECT_GT(read.inked(600, 580, 800, 620), 100);
  EXPECT_EQ(read.inked(600, 650, 800, 700), 0);
  EXPECT_EQ(read.inked(0, 0, 900, 400), 0);
}

TEST_F(SceneSnapshotTest, RefusesAWindowWithoutSizeAndAnUnwritablePath) {
  eng::Scene* scene = runEmptyScene();
  std::string error;
  EXPECT_FALSE(snap::writeSnapshot(scene, eng::Size(0, 750), "/tmp/never.png", error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(snap::writeSnapshot(scene, eng::Size(100, 100), "/nonexistent/folder/a.png", error));
  EXPECT_NE(error.find("/nonexistent/folder/a.png"), std::string::npos) << error;
}

}  // namespace

namespace {

class CardSnapshotTest : public SceneSnapshotTest {};

// A face-up card is a white box with its rank and suit in dark ink in its
// top left corner; a dialog's dimming layer darkens what lies under it.
TEST_F(CardSnapshotTest, DrawsACardsFaceAndADimmingLayer) {
  eng::Scene* scene = runEmptyScene();
  // Seq 1: the ace of the first suit block.
  PokerCard* card = PokerCard::create(1, false, 0);
  ASSERT_NE(card, nullptr);
  card->setAnchorPoint(eng::Vec2(0, 0));
  card->setPosition(eng::Vec2(100, 100));
  scene->addChild(card);
  const eng::Size size = card->getContentSize();
  ASSERT_GT(size.width, 60.f);
  ASSERT_GT(size.height, 80.f);
  eng::LayerColor* mask = eng::LayerColor::create(eng::Color4B(0, 0, 0, 128), 300, 300);
  mask->setPosition(eng::Vec2(1000, 100));
  scene->addChild(mask);

  TempPng png;
  std::string error;
  ASSERT_TRUE(snap::writeSnapshot(scene, eng::Size(1500, 750), png.path, error)) << error;
  Picture read(png.path);
  ASSERT_TRUE(read.ok());
  // The face: white near its bottom right, where no mark is.
  EXPECT_EQ(read.at(100 + static_cast<int>(size.width) - 10, 110), snap::kCardFace);
  // Its rank and suit: dark ink in the top left corner, no picture name.
  const int top = 100 + static_cast<int>(size.height);
  int ink = 0;
  for (int y = top - 60; y < top - 2; ++y) {
    for (int x = 102; x < 140; ++x) ink += read.at(x, y) == snap::kCardBlack ? 1 : 0;
  }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(read.otherThan(snap::kCardFace, 100 + static_cast<int>(size.width) / 2, 104,
                           100 + static_cast<int>(size.width) - 4, 100 + static_cast<int>(size.height) / 2),
            0);
  // The mask: the background darkened to half under it, untouched beside it.
  const uint32_t dimmed = read.at(1150, 250);
  EXPECT_NE(dimmed, snap::kBackground);
  EXPECT_LT((dimmed >> 16) & 0xff, (snap::kBackground >> 16) & 0xff);
  EXPECT_EQ(read.at(950, 250), snap::kBackground);
}

}  // namespace
