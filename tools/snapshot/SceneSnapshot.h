#pragma once
#include <cstdint>
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

namespace snap {

// Colours of the picture, as 0xRRGGBB.
constexpr uint32_t kBackground = 0x1e2630;
// A node showing a picture: a filled box with the picture's name in it.
constexpr uint32_t kPictureFill = 0x3c6e8c;
constexpr uint32_t kPictureLine = 0x9ccde8;
// Any other node with a size: its outline.
constexpr uint32_t kBoxLine = 0x6a7480;
constexpr uint32_t kText = 0xfff4c8;
// A face-up card: a white box, its rank and suit in black or red.
constexpr uint32_t kCardFace = 0xfafaf4;
constexpr uint32_t kCardLine = 0x303030;
constexpr uint32_t kCardBlack = 0x101010;
constexpr uint32_t kCardRed = 0xc81e1e;
// A wild card's reading.
constexpr uint32_t kCardWild = 0x1e64c8;
constexpr double kCardRankSize = 26.0;
// The CJK font the texts are written in (Debian's fonts-wqy-microhei).
constexpr const char* kFontFamily = "WenQuanYi Micro Hei";
constexpr double kPictureNameSize = 11.0;

// Writes a PNG picture of a node tree (normally the running scene) as the
// screen shows it, in the scene's coordinates with y up, one pixel per
// point of a window of the given size: every shown node in draw order, its
// world box from the layout's real geometry; hidden subtrees are left out.
// A colour layer (a dialog's dimming mask) is filled with its colour and
// opacity; a face-up card is a white box with its rank and suit in its top
// left corner (a wild card's reading under them), not its picture's name.
// False, with the reason, when the file cannot be written.
bool writeSnapshot(const eng::Node* root, const eng::Size& window, const std::string& path, std::string& error);

// The running scene at the director's window size.
bool writeSceneSnapshot(const std::string& path, std::string& error);

// Frees the font caches cairo and fontconfig keep for the process's life;
// call once no more pictures are drawn (the next one loads them anew).
void releaseFonts();

}  // namespace snap
