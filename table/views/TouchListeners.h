#pragma once
#include <functional>

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace eng

// A one-by-one listener on node that swallows the touches began claims.
eng::EventListenerTouchOneByOne* addSwallowingTouchListener(eng::Node* node,
                                                            std::function<bool(eng::Touch*, eng::Event*)> began);
// Removes the listener, if any, and forgets it.
void removeTouchListener(eng::EventListenerTouchOneByOne*& listener);
