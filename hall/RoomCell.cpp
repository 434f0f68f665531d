/*
 * Draws one room card from a RoomCellData: base score, people count and bean window. The room id
 * selects an art number, which in turn selects the background and both digit pictures. An id
 * without art keeps the layout's own pictures, and just the texts are set.
 */
#include "hall/RoomCell.h"

#include "app/state/TextHelpers.h"
#include "engine/Create.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

namespace {

constexpr const char* kCellLayout = "roomCellNode.csb";
constexpr int kBeansPerWan = 10000;
constexpr float kBaseCellW = 53.f;
constexpr float kBaseCellH = 62.f;
constexpr float kSmallCellW = 18.f;
constexpr float kSmallCellH = 23.f;

struct ArtRooms {
  int art;
  int rooms[4];
};
// Zeros pad the rows that have fewer than four ids, so artForRoom turns room 0 away before the
// search. Room 93, for example, is found in the third row and gets art 3.
constexpr ArtRooms kArt[] = {
    {1, {1, 61, 81, 91}}, {2, {2, 62, 82, 92}}, {3, {3, 63, 93, 0}}, {4, {4, 94, 0, 0}}, {5, {5, 95, 0, 0}},
};

// Below 10000 the digits; from 10000 the whole ten-thousands and the unit glyph.
std::string beanAmount(int beans) {
  // Whole division drops the rest: 9999 stays "9999", while 25000 becomes "2;".
  if (beans < kBeansPerWan) return format("%d", beans);
  return format("%d;", beans / kBeansPerWan);
}

void setSmallAtlas(eng::ui::TextAtlas* atlas, const std::string& text, const std::string& charMap) {
  if (atlas == nullptr) return;
  if (charMap.empty()) {
    atlas->setString(text);
  } else {
    // The glyph picture starts at '0', and ':', ';', '<' and '=' follow '9' in ASCII, so the signs
    // used in beanRangeText come from the same strip as the digits.
    atlas->setProperty(text, charMap, kSmallCellW, kSmallCellH, "0");
  }
}

}  // namespace

RoomCell* RoomCell::create() {
  RoomCell* cell = eng::createWithInit<RoomCell>();
  if (cell != nullptr) cell->setPosition(0.f, 0.f);
  return cell;
}

int RoomCell::artForRoom(int roomId) {
  if (roomId == 0) return 0;
  for (const ArtRooms& a : kArt) {
    for (int r : a.rooms) {
      if (r == roomId) return a.art;
    }
  }
  return 0;
}

std::string RoomCell::beanRangeText(int minBeans, int maxBeans) {
  // The no-limit value is tested first, or it would be printed as an ordinary upper bound. With a
  // real limit, 5000 and 30000 give "5000:3;".
  if (maxBeans == kNoMaxBeans) return beanAmount(minBeans) + "<=";
  return beanAmount(minBeans) + ":" + beanAmount(maxBeans);
}

void RoomCell::initViews(const RoomCellData& room) {
  // The tag is set before the layout loads, so RoomList can read the room id from a touched card
  // even if the layout is absent.
  setTag(room.roomId);
  eng::Node* root = eng::ui::LayoutLoader::load(kCellLayout);
  if (root == nullptr) return;
  addChild(root);
  auto* bg = eng::ui::findChildAs<eng::ui::ImageView>(root, "bg");
  auto* base = eng::ui::findChildAs<eng::ui::TextAtlas>(root, "baseAtlasLabel");
  auto* people = eng::ui::findChildAs<eng::ui::TextAtlas>(root, "peopleAtlasLabel");
  auto* coins = eng::ui::findChildAs<eng::ui::TextAtlas>(root, "coinAtlasLabel");
  const int art = artForRoom(room.roomId);
  const std::string baseText = format("%d", room.baseScore);
  std::string smallMap;
  if (art != 0) {
    if (bg != nullptr) bg->loadTexture(format("hallScene/roomNode/roomBtn_%d.png", art));
    if (base != nullptr) {
      base->setProperty(baseText, format("hallScene/roomNode/number_%d.png", art), kBaseCellW, kBaseCellH, "0");
    }
    smallMap = format("hallScene/roomNode/number_%d_1.png", art);
  } else if (base != nullptr) {
    base->setString(baseText);
  }
  setSmallAtlas(people, format("%d", room.peopleCount), smallMap);
  setSmallAtlas(coins, beanRangeText(room.minBeans, room.maxBeans), smallMap);
}
