#pragma once
// The driver's touches under the tests' namespace.
#include "tools/driver/Touch.h"

namespace eng::test {

using drv::centreOf;
using drv::drag;
using drv::pressBack;
using drv::pressThenCancel;
using drv::tap;
using drv::tapAt;
using drv::touchBegin;
using drv::touchCancel;
using drv::touchEnd;
using drv::touchMove;

}  // namespace eng::test
