/*
 * Builds a skeletal animation from a folder's data and texture files, starts it and adds it to a
 * parent, which keeps one such node at a time.
 */
#include "app/state/SkeletonHelper.h"

#include "engine/Node.h"
#include "engine/ui/Skeleton.h"

eng::ArmatureDisplay* setSkeletonImage(eng::Node* parent, const eng::Vec2& position, const std::string& folder,
                                       const std::string& name, int playTimes, const std::string& animation,
                                       float scale, float scaleX) {
  if (parent == nullptr) return nullptr;
  // The old animation goes before the new one is built, so a failed build leaves the parent with
  // none.
  if (eng::Node* old = parent->getChildByName(kSkeletonNodeName)) old->removeFromParentAndCleanup(true);
  eng::SkeletonFactory& factory = eng::SkeletonFactory::getInstance();
  factory.loadSkeletonData(folder + kSkeletonFile, name, 1.f);
  factory.loadTextureAtlasData(folder + kSkeletonTextureFile, name, 1.f);
  eng::ArmatureDisplay* display = factory.buildArmatureDisplay(kSkeletonArmature, name, "", "");
  if (display == nullptr) return nullptr;
  display->play(animation, playTimes);
  display->setPosition(position);
  display->setName(kSkeletonNodeName);
  display->setScale(scale);
  // Must follow setScale, which would otherwise overwrite the separate horizontal scale.
  if (scaleX != 1.f) display->setScaleX(scaleX);
  parent->addChild(display, kSkeletonZ);
  return display;
}
