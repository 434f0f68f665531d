#pragma once

namespace drv {

// Window widths in design units at the fixed 750 height: the design width,
// a narrow phone (16:9) and a wide one (about 19.5:9).
constexpr float kWidthDesign = 1500.f;
constexpr float kWidthNarrow = 1334.f;
constexpr float kWidthWide = 1624.f;
constexpr float kWindowHeight = 750.f;

// Sets the window as the launch does: the frame size (a GL view is made when
// the director has none), the 1500 x 750 design size at fixed height, the
// screen offset g_offsetWinSizeX and the launch-time globals (initGameData:
// window size, seat positions). Call it before building a screen.
void setWindow(float width, float height = kWindowHeight);

}  // namespace drv
