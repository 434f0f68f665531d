#pragma once
#include "app/GameApp.h"

// The product's wiring of the launch: the real scene factories, the game
// connection and every screen folder's dialog-loader entries.
LaunchHooks clientLaunchHooks();

// Installs the dialog-loader entries of every screen folder.
void installClientDialogs();

// The library's start, as the platform's entry runs it on the main thread:
// writes the start-up line, creates the one application object with the
// product's wiring and runs its launch. The platform sets the GL view's frame
// size first when it has one. Returns the application object.
GameApp* startClientApp();

// The start-up line.
constexpr const char* kClientStartLine = "main: library start";
