/*
 * Sets up a scene from the window size the director reports at creation.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

Scene* Scene::create() { return createWithInit<Scene>(); }

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  // Placement ignores this anchor, but the AR conversions still measure from it.
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace eng
