/*
 * Shifts a node right by subtracting a negative offset: -100 with factor 0.5 adds 50.
 */
#include "app/ui/ScreenAdapt.h"

#include "app/state/AppGlobals.h"
#include "engine/Node.h"

void addScreenAdapt(eng::Node* node, float factor) {
  if (node == nullptr || g_offsetWinSizeX >= 0.f) return;
  node->setPositionX(node->getPositionX() - g_offsetWinSizeX * factor);
}
