#pragma once
#include <sys/types.h>

#include <string>

#include "engine/Geometry.h"

namespace eng {
class Node;
class TableView;
}  // namespace eng

namespace eng::test {

// Helpers over the touch helpers for widgets and table views. Each returns
// false (and taps nothing) when its target is missing or not on screen.

// Taps the widget at a name path ("a/b/c", as findChild walks it) under root,
// at the centre of its box.
bool tapWidget(Node* root, const std::string& path, int touchId = 0);
// Centre of the part of a table row that the view shows, in world space.
bool cellCentre(const TableView* table, ssize_t idx, Vec2& out);
// Taps a displayed row of a table at the centre of its visible part.
bool tapTableCell(TableView* table, ssize_t idx, int touchId = 0);
// Taps the widget at a name path inside a displayed row.
bool tapInTableCell(TableView* table, ssize_t idx, const std::string& path, int touchId = 0);
// Presses at the view's centre, moves by `by` in `steps` equal moves, releases.
void dragTable(TableView* table, const Vec2& by, int steps = 4, int touchId = 0);

}  // namespace eng::test
