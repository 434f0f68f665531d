#pragma once
// The driver's widget and table touches under the tests' namespace.
#include <string>

#include "tools/driver/TableTouch.h"
#include "tools/driver/Touch.h"

namespace eng::test {

// Taps the widget at a name path under root at the centre of its box; false
// (no tap) when it is missing or not on screen.
inline bool tapWidget(Node* root, const std::string& path, int touchId = 0) {
  return drv::tapPath(root, path, touchId);
}
using drv::cellCentre;
using drv::dragTable;
using drv::tapInTableCell;
using drv::tapTableCell;

}  // namespace eng::test
