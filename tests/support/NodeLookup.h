#pragma once
// The driver's lookups under the tests' namespace.
#include "tools/driver/Lookup.h"

namespace eng::test {

using drv::findAllByClass;
using drv::findByClass;
using drv::findByName;
using drv::findByTag;
using drv::findInScene;
using drv::findNode;

}  // namespace eng::test
