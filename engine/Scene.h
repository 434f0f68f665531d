#pragma once
#include "engine/Node.h"

namespace eng {

// Root of a screen: window-sized, placed by its bottom-left corner.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace eng
