#pragma once

namespace eng {
class Node;
}

// What the hall's parts draw on: the hall's layout and its header.
class HallScreen {
 public:
  // The hall's layout; null when it did not load.
  virtual eng::Node* layoutRoot() const = 0;
  // Name, id, head and balances.
  virtual void redrawHeader() = 0;
  // The head picture and its frame.
  virtual void redrawHead() = 0;

 protected:
  ~HallScreen() = default;
};
