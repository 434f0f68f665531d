#pragma once
#include <string>

namespace eng {
class Node;
}

// Name of the running scene's toast child; at most one exists.
constexpr const char* kToastNodeName = "toastNode";

// A short message at the bottom centre of the running scene for the given
// seconds, replacing the toast shown.
void showToast(const std::string& text, float seconds);
// The text of the toast on the running scene, empty when none.
std::string toastText();
