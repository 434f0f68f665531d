#pragma once
// The driver's frame stepping under the tests' namespace.
#include "tools/driver/Frames.h"

namespace eng::test {

using drv::advance;
using drv::framesFor;
using drv::runFrames;
using drv::runUntil;
using drv::VirtualTime;

}  // namespace eng::test
