#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

namespace drv {

// Every helper queues its events and runs one frame per event, so handlers see
// them exactly as from the host. Points are in design units (world space).

void touchBegin(const eng::Vec2& point, int touchId = 0);
void touchMove(const eng::Vec2& point, int touchId = 0);
void touchEnd(const eng::Vec2& point, int touchId = 0);
void touchCancel(const eng::Vec2& point, int touchId = 0);
void tapAt(const eng::Vec2& point, int touchId = 0);
// Press at the first point, move through the others, release at the last.
void drag(const std::vector<eng::Vec2>& points, int touchId = 0);
// Press, then cancel (the system took the touch).
void pressThenCancel(const eng::Vec2& point, int touchId = 0);
// Press and release of the back key.
void pressBack();

// The node's box (content size from its origin) in world space, and its centre.
eng::Rect worldBox(const eng::Node* node);
eng::Vec2 centreOf(const eng::Node* node);
// Taps a node at its centre.
void tap(const eng::Node* node, int touchId = 0);

// The part of the node's world box that a player sees where its later-drawn
// siblings overlap it from the side, as the cards of a hand do: the strip
// between the nearest cover on the left and the nearest on the right, at the
// box's middle height. False (out untouched) for a null node or one whose box
// is wholly covered or empty.
bool visibleStrip(const eng::Node* node, eng::Rect& out);
// The point a finger aims at in a rectangle: its centre.
eng::Vec2 hitPoint(const eng::Rect& rect);
// Taps the middle of the node's visible strip; false (no tap) when there is none
// or the node is not visible.
bool tapVisible(const eng::Node* node, int touchId = 0);

// Taps the node at a name path under root (as drv::findNode walks it) at its
// centre; false (no tap) when it is missing or hidden through an ancestor.
bool tapPath(const eng::Node* root, const std::string& path, int touchId = 0);
// The same from the running scene.
bool tapPath(const std::string& path, int touchId = 0);
// Presses the node at the path at its centre, moves by `by` in `steps` equal
// moves, releases; false (no touch) as tapPath.
bool dragPath(const eng::Node* root, const std::string& path, const eng::Vec2& by, int steps = 4,
              int touchId = 0);

}  // namespace drv
