#pragma once
#include <string>

#include "engine/Geometry.h"

namespace eng {
class ArmatureDisplay;
class Node;
}  // namespace eng

// Name of the child that carries a skeletal animation placed by
// setSkeletonImage (and setPropIcon); one such child per parent.
constexpr const char* kSkeletonNodeName = "skeletonNode";
// Files of a skeletal animation inside its folder, and its armature.
constexpr const char* kSkeletonFile = "NewProject_ske.json";
constexpr const char* kSkeletonTextureFile = "NewProject_tex.json";
constexpr const char* kSkeletonArmature = "Armature";
constexpr int kSkeletonZ = 10;

// Places a skeletal animation on parent at position, replacing the one
// placed there before. folder ends with "/"; name is the data name; play
// times -1 keeps the animation's own count. x-scale is set when not 1.
eng::ArmatureDisplay* setSkeletonImage(eng::Node* parent, const eng::Vec2& position, const std::string& folder,
                                       const std::string& name, int playTimes, const std::string& animation,
                                       float scale, float scaleX);
