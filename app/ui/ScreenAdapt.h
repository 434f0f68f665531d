#pragma once

namespace eng {
class Node;
}

// On a window narrower than the design width (g_offsetWinSizeX below 0)
// moves node right by -g_offsetWinSizeX x factor; otherwise leaves it.
void addScreenAdapt(eng::Node* node, float factor);
