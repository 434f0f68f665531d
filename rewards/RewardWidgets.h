#pragma once
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

// Small helpers the reward screens share.

// The glow animation of the claim and advertisement buttons.
void placeButtonGlow(eng::Node* button);
// The widget at path under root, bound to handler; null when missing.
eng::ui::Widget* bindTouch(eng::Node* root, const std::string& path,
                           std::function<void(eng::Ref*, eng::ui::TouchEventType)> handler);
// The wobble of a reward box that can be opened, repeated for ever.
void runBoxWobble(eng::Node* box);
// Number n of the ","-separated numbers in text; 0 where it is missing or
// not a number. False when text has fewer than n + 1 parts.
bool awardNumber(const std::string& text, size_t n, int& out);
