#pragma once
#include <functional>
#include <string>

#include "app/ui/WidgetBinding.h"
#include "engine/ui/Widget.h"

// Small helpers the reward screens share.

// The glow animation of the claim and advertisement buttons.
void placeButtonGlow(eng::Node* button);
// The wobble of a reward box that can be opened, repeated for ever.
void runBoxWobble(eng::Node* box);
// Number n of the ","-separated numbers in text; 0 where it is missing or
// not a number. False when text has fewer than n + 1 parts.
bool awardNumber(const std::string& text, size_t n, int& out);
