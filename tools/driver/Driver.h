#pragma once
// The UI driver: what a player does and sees, for tests and the headless host
// alike (no test framework inside). Namespace drv. Every touch helper queues
// its events and runs one frame per event, as the host would deliver them.
//
// Frames (Frames.h)
//   runFrames(n, dt)          n frames of dt seconds (default 1/60)
//   advance(seconds)          enough default frames to cover the time; returns how many
//   runUntil(cond, maxFrames) frames until cond() holds; false if it never does
//   VirtualTime scope(wallStartMs)
//                             while alive, eng::clock's wall and monotonic ms move
//                             only with the frames (each frame by its dt)
// Touch (Touch.h), points in design units
//   tapAt(p), tap(node), drag({p0, p1, ...}), pressThenCancel(p), pressBack()
//   touchBegin/Move/End/Cancel(p) single phases
//   tapPath(root, "a/b/c"), tapPath("a/b/c") (from the running scene),
//   dragPath(root, path, by, steps) - false and no touch when the node is
//                             missing or hidden
//   worldBox(node), centreOf(node), hitPoint(rect)
//   visibleStrip(node, rect)  the part of a node its later siblings leave open
//                             (a hand card); tapVisible(node) taps its middle
// Tables (TableTouch.h)
//   cellCentre, tapTableCell, tapInTableCell(table, row, path), dragTable
// Lookups (Lookup.h), silent, null when missing
//   findNode(root, "a/b/c"), findInScene(path), findByTag, findByName,
//   findByClass<T>, findAllByClass<T>
// Window (Window.h)
//   setWindow(width)          frame size, design size, g_offsetWinSizeX and
//                             initGameData(); kWidthDesign 1500, kWidthNarrow
//                             1334, kWidthWide 1624
// Reading the screen (ScreenReader.h)
//   readScreen() -> ScreenState {scene, dialogs, toast, texts}; describe(state),
//   describeScreen()
#include "tools/driver/Frames.h"
#include "tools/driver/Lookup.h"
#include "tools/driver/ScreenReader.h"
#include "tools/driver/TableTouch.h"
#include "tools/driver/Touch.h"
#include "tools/driver/Window.h"
