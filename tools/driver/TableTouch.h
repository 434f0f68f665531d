#pragma once
#include <sys/types.h>

#include <string>

#include "engine/Geometry.h"

namespace eng {
class TableView;
}

namespace drv {

// Touches on table views. Each returns false (and touches nothing) when its
// target is missing or not displayed.

// Centre of the part of a table row that the view shows, in world space.
bool cellCentre(const eng::TableView* table, ssize_t idx, eng::Vec2& out);
// Taps a displayed row at the centre of its visible part.
bool tapTableCell(eng::TableView* table, ssize_t idx, int touchId = 0);
// Taps the widget at a name path inside a displayed row.
bool tapInTableCell(eng::TableView* table, ssize_t idx, const std::string& path, int touchId = 0);
// Presses at the view's centre, moves by `by` in `steps` equal moves, releases.
bool dragTable(eng::TableView* table, const eng::Vec2& by, int steps = 4, int touchId = 0);

}  // namespace drv
