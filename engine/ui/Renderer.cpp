/*
 * Counts each non-null command and runs its function, if set, before addCommand returns.
 */
#include "engine/ui/Renderer.h"

namespace eng {

Renderer* Renderer::getInstance() {
  static Renderer renderer;
  return &renderer;
}

void Renderer::addCommand(CustomCommand* command) {
  if (!command) return;
  ++count_;
  if (command->func) command->func();
}

}  // namespace eng
