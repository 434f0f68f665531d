#pragma once
#include <functional>

#include "engine/Director.h"

namespace eng::test {

// Runs n frames of dt seconds each.
void runFrames(int frames, float dt = Director::DEFAULT_INTERVAL);
// Runs as many default frames as it takes to cover the time; returns how many.
int advance(float seconds);
// Runs frames until the condition holds; false if it still fails after maxFrames.
bool runUntil(const std::function<bool()>& condition, int maxFrames = 600);
// Frames needed to cover the time at the default interval.
int framesFor(float seconds);

}  // namespace eng::test
