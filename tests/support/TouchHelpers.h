#pragma once
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

namespace eng::test {

// Every helper queues its events and runs one frame per event, so handlers see
// them exactly as from the host. Points are in design units.

// The world position of the centre of a node's box.
Vec2 centreOf(const Node* node);
void tapAt(const Vec2& point, int touchId = 0);
// Taps a node at its centre.
void tap(const Node* node, int touchId = 0);
// Press at the first point, move through the others, release at the last.
void drag(const std::vector<Vec2>& points, int touchId = 0);
// Press, then cancel (the system took the touch).
void pressThenCancel(const Vec2& point, int touchId = 0);
// Single phases, one frame each.
void touchBegin(const Vec2& point, int touchId = 0);
void touchMove(const Vec2& point, int touchId = 0);
void touchEnd(const Vec2& point, int touchId = 0);
void touchCancel(const Vec2& point, int touchId = 0);
// Press and release of the back key.
void pressBack();

}  // namespace eng::test
