/*
 * Draws a node tree with cairo into an image in memory and writes that image as a PNG. The scene
 * entry point takes its root and size from the director and passes them to the general one, which
 * checks the size, prepares the surface, font and line width, and starts the painter at the root.
 * The painter goes depth first, each parent before its children, so later nodes cover earlier
 * ones. Colour, font size and current point persist in the one cairo context, so each step sets
 * what it needs before it draws.
 */
#include "tools/snapshot/SceneSnapshot.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <memory>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "rules/CardCodes.h"
#include "table/views/PokerCard.h"
#include "tools/driver/ScreenReader.h"
#include "tools/driver/Touch.h"

namespace snap {
namespace {

constexpr double kDefaultFontSize = 20.0;
constexpr double kLineWidth = 1.0;
// Faces by number 1..13, the suits by block 0..3.
constexpr const char* kFaces[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr const char* kSuits[] = {"\u2660", "\u2665", "\u2663", "\u2666"};
constexpr int kDeckCards = 54;
constexpr int kFacesPerSuit = 13;
// Largest picture side, so a mistaken window size cannot ask for gigabytes.
constexpr int kMaxSide = 16384;

// Splits 0xRRGGBB into the 0 to 1 range cairo expects: 0xc81e1e becomes 200/255, 30/255, 30/255,
// about 0.78, 0.12, 0.12.
void setColour(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
}

// The picture a node shows, if any.
std::string pictureOf(const eng::Node* node) {
  if (auto* sprite = dynamic_cast<const eng::Sprite*>(node)) return sprite->getPicture();
  if (auto* image = dynamic_cast<const eng::ui::ImageView*>(node)) return image->getPicture();
  if (auto* button = dynamic_cast<const eng::ui::Button*>(node)) return button->getShownPicture();
  return std::string();
}

double fontSizeOf(const eng::Node* node) {
  if (auto* text = dynamic_cast<const eng::ui::Text*>(node)) return text->getFontSize();
  if (auto* label = dynamic_cast<const eng::Label*>(node)) return label->getSystemFontSize();
  if (auto* field = dynamic_cast<const eng::ui::TextField*>(node)) return field->getFontSize();
  return kDefaultFontSize;
}

// Borrows the context, which must outlive it; the height is kept to turn the scene's upward y into
// cairo's downward one.
class Painter {
 public:
  Painter(cairo_t* cr, double height) : cr_(cr), height_(height) {}

  // An invisible node ends the descent, so its children are skipped whatever their own flag says.
  void draw(const eng::Node* node) {
    if (node == nullptr || !node->isVisible()) return;
    const eng::Rect box = drv::worldBox(node);
    // Cairo's y runs down from the top edge.
    const double x = box.getMinX();
    // The box's upper edge becomes the rectangle's start: in a window 640 high, a box from y 100
    // to 150 starts at 640 - 150 = 490.
    const double y = height_ - box.getMaxY();
    const double w = box.size.width;
    const double h = box.size.height;
    if (auto* layer = dynamic_cast<const eng::LayerColor*>(node)) {
      const eng::Color3B& c = layer->getColor();
      cairo_rectangle(cr_, x, y, w, h);
      cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, layer->getDisplayedOpacity() / 255.0);
      cairo_fill(cr_);
    }
    if (auto* card = dynamic_cast<const PokerCard*>(node)) {
      // A card with code 0 has no face to draw and falls through to the picture branch. A drawn
      // face returns at once, so nothing below the card in the tree is painted over it.
      if (card->getCardData() != 0 && w > 0 && h > 0) {
        drawCard(*card, x, y, w, h);
        return;
      }
    }
    const std::string picture = pictureOf(node);
    const std::string text = drv::shownText(node);
    if (!picture.empty() && w > 0 && h > 0) {
      cairo_rectangle(cr_, x, y, w, h);
      setColour(cr_, kPictureFill);
      // The path has to survive the fill, since the stroke below outlines the same rectangle.
      cairo_fill_preserve(cr_);
      setColour(cr_, kPictureLine);
      cairo_stroke(cr_);
      writeClipped(picture, x + 2, y + 2 + kPictureNameSize, kPictureNameSize, x, y, w, h);
    } else if (text.empty() && w > 0 && h > 0) {
      // A stroke straddles its path, so the path is moved in by half a line: a box 10 wide at x 0
      // gets a path from 0.5 to 9.5 and a line that covers exactly 0 to 10.
      cairo_rectangle(cr_, x + kLineWidth / 2, y + kLineWidth / 2, w - kLineWidth, h - kLineWidth);
      setColour(cr_, kBoxLine);
      cairo_stroke(cr_);
    }
    if (!text.empty()) writeText(text, fontSizeOf(node), box);
    for (const eng::Node* child : node->getChildren()) draw(child);
  }

 private:
  // Its rank and suit in the top left corner: the part of a card the next
  // one in a fan leaves showing.
  void drawCard(const PokerCard& card, double x, double y, double w, double h) {
    const int code = card.getCardData();
    // Codes above 54 wrap onto the first deck: 55 gives 54 % 54 + 1 = 1, and 108 gives 107 % 54 +
    // 1 = 54.
    const int seq = code > kDeckCards ? (code - 1) % kDeckCards + 1 : code;
    std::string rank;
    std::string suit;
    bool red = false;
    // The jokers must be taken out before the suits are worked out: a sequence of 53 or 54 would
    // give block 4, past the end of kSuits.
    if (seq == kSmallJokerSeq || seq == kBigJokerSeq) {
      rank = seq == kBigJokerSeq ? "BJ" : "sj";
      red = seq == kBigJokerSeq;
    } else if (seq >= 1 && seq <= kDeckCards) {
      // Thirteen cards to a block: sequence 14 gives 13 / 13 = 1, hearts, and 52 gives 51 / 13 =
      // 3, diamonds.
      const int block = (seq - 1) / kFacesPerSuit;
      rank = kFaces[seqToNumber(seq)];
      suit = kSuits[block];
      red = block == 1 || block == 3;
    }
    cairo_rectangle(cr_, x + 0.5, y + 0.5, w - 1, h - 1);
    setColour(cr_, kCardFace);
    cairo_fill_preserve(cr_);
    setColour(cr_, card.getMask() ? kBoxLine : kCardLine);
    cairo_stroke(cr_);
    // A clip can only be narrowed, so the saved state is what lifts it again; without the matching
    // restore every later node would be cut to this card.
    cairo_save(cr_);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_clip(cr_);
    cairo_set_font_size(cr_, kCardRankSize);
    setColour(cr_, red ? kCardRed : kCardBlack);
    cairo_move_to(cr_, x + 4, y + kCardRankSize);
    cairo_show_text(cr_, rank.c_str());
    if (!suit.empty()) {
      cairo_move_to(cr_, x + 4, y + 2 * kCardRankSize);
      cairo_show_text(cr_, suit.c_str());
    }
    if (card.getIsLizi() && card.getLizeReplaceLevel() > 0) {
      const int number = levelToNumber(card.getLizeReplaceLevel());
      // Number 11 reads "=J"; one outside 1 to 13 reads "=?" rather than indexing past the faces.
      const std::string reading = std::string("=") + (number >= 1 && number <= 13 ? kFaces[number] : "?");
      cairo_set_font_size(cr_, kCardRankSize * 0.8);
      setColour(cr_, kCardWild);
      cairo_move_to(cr_, x + 4, y + 3 * kCardRankSize);
      cairo_show_text(cr_, reading.c_str());
    }
    cairo_restore(cr_);
  }

  void writeClipped(const std::string& text, double tx, double ty, double size, double x, double y, double w,
                    double h) {
    cairo_save(cr_);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_clip(cr_);
    cairo_set_font_size(cr_, size);
    cairo_move_to(cr_, tx, ty);
    setColour(cr_, kPictureLine);
    cairo_show_text(cr_, text.c_str());
    cairo_restore(cr_);
  }

  // A text centred on its box (its position when it has no size).
  void writeText(const std::string& text, double size, const eng::Rect& box) {
    // Must come before the measuring, because the extents depend on the current font size.
    cairo_set_font_size(cr_, size > 0 ? size : kDefaultFontSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    const double cx = box.getMidX();
    const double cy = height_ - box.getMidY();
    // The bearings are the offset from the pen to the ink, so taking them off centres the visible
    // glyphs. With centre 100, width 40 and x bearing 2 the pen goes to 78 and the ink runs from
    // 80 to 120.
    cairo_move_to(cr_, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
    setColour(cr_, kText);
    cairo_show_text(cr_, text.c_str());
  }

  cairo_t* cr_;
  double height_;
};

}  // namespace

bool writeSnapshot(const eng::Node* root, const eng::Size& window, const std::string& path, std::string& error) {
  const int width = static_cast<int>(std::lround(window.width));
  const int height = static_cast<int>(std::lround(window.height));
  if (!(width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide)) {
    error = "no picture of a window of that size";
    return false;
  }
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
  // Declared after the surface so that it is destroyed first.
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
  // Cairo returns an object in an error state rather than null, and a context made on a failed
  // surface carries that surface's error, so this one check covers both creations.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_status(cr.get()));
    return false;
  }
  setColour(cr.get(), kBackground);
  cairo_paint(cr.get());
  cairo_select_font_face(cr.get(), kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_line_width(cr.get(), kLineWidth);
  Painter(cr.get(), height).draw(root);
  cairo_surface_flush(surface.get());
  const cairo_status_t written = cairo_surface_write_to_png(surface.get(), path.c_str());
  if (written != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + path + ": " + cairo_status_to_string(written);
    return false;
  }
  return true;
}

bool writeSceneSnapshot(const std::string& path, std::string& error) {
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = director->getRunningScene();
  if (scene == nullptr) {
    error = "no scene is running";
    return false;
  }
  return writeSnapshot(scene, director->getWinSize(), path, error);
}

// Cairo's caches hold fontconfig objects, so they go before fontconfig itself is shut down. No
// cairo surface or context may still be alive at this point.
void releaseFonts() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace snap
