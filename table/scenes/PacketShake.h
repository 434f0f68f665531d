#pragma once

namespace eng {
class Node;
}

// The five-wins packet button's shake, for ever: left, right, left, right,
// left, back, a pause. Starts nothing while an action already runs on the
// button, so a refresh does not stack a second shake on the first.
void shakePacketButton(eng::Node* button);
