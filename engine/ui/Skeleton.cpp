/*
 * Loads skeleton and atlas descriptions into a cache keyed by data name, and builds display nodes
 * that carry their own copy of an armature's animation counts. Both loaders go through load, which
 * reads a file on the first load of its kind for a name. buildArmatureDisplay then looks in the
 * cache, and play on the display works out the count in effect. Loads, builds and plays are added
 * to the factory's record even when the name asked is unknown.
 */
#include "engine/ui/Skeleton.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Resources.h"

namespace eng {

void ArmatureDisplay::play(const std::string& animation, int playTimes) {
  auto own = animations_.find(animation);
  // An unknown name is logged but still played; with no animations read there is nothing to check
  // against, so nothing is logged.
  if (!animations_.empty() && own == animations_.end()) {
    log("skeleton: armature \"%s\" of \"%s\" has no animation \"%s\"", armatureName_.c_str(),
        dataName_.c_str(), animation.c_str());
  }
  animation_ = animation;
  playTimes_ = playTimes;
  if (playTimes >= 0) {
    effectivePlayTimes_ = playTimes;
  } else {
    // With a count of 3 in the file, asking -1 gives 3 while asking 1 gives 1; an animation not in
    // the file loops forever.
    effectivePlayTimes_ = own != animations_.end() ? own->second : kLoopForever;
  }
  playing_ = true;
  appendBounded(plays_, std::make_pair(animation, playTimes));
  SkeletonFactory::Call call;
  call.kind = SkeletonFactory::CallKind::Play;
  call.dataName = dataName_;
  call.armature = armatureName_;
  call.animation = animation;
  call.playTimes = playTimes;
  SkeletonFactory::getInstance().record(std::move(call));
}

SkeletonFactory& SkeletonFactory::getInstance() {
  static SkeletonFactory factory;
  return factory;
}

bool SkeletonFactory::readSkeleton(const std::string& path, Data& data) {
  std::string text;
  // A file that does not exist is not a failure; the armature map stays empty.
  if (!resources::readText(path, text)) return true;
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  auto armatures = doc.is_object() ? doc.find("armature") : doc.end();
  if (doc.is_discarded() || !doc.is_object() || armatures == doc.end() || !armatures->is_array()) {
    log("skeleton: %s is malformed", path.c_str());
    return false;
  }
  // Unnamed entries are skipped and remembered here, so the named ones still load.
  bool ok = true;
  for (const auto& arm : *armatures) {
    auto name = arm.is_object() ? arm.find("name") : arm.end();
    if (name == arm.end() || !name->is_string()) {
      ok = false;
      continue;
    }
    // Creates the entry before looking at the animation list, so an armature without one is still
    // known by name.
    auto& anims = data.armatures[name->get<std::string>()];
    auto list = arm.find("animation");
    if (list == arm.end() || !list->is_array()) continue;
    for (const auto& anim : *list) {
      auto an = anim.is_object() ? anim.find("name") : anim.end();
      if (an == anim.end() || !an->is_string()) {
        ok = false;
        continue;
      }
      auto times = anim.find("playTimes");
      int count = ArmatureDisplay::kLoopForever;
      // A count such as 2.5 is not an integer and leaves the loop default.
      if (times != anim.end() && times->is_number_integer()) count = times->get<int>();
      anims[an->get<std::string>()] = count;
    }
  }
  if (!ok) log("skeleton: %s has unnamed armatures or animations", path.c_str());
  return ok;
}

bool SkeletonFactory::readTextureAtlas(const std::string& path) {
  std::string text;
  if (!resources::readText(path, text)) return true;
  if (!nlohmann::json::parse(text, nullptr, false).is_object()) {
    log("skeleton: %s is malformed", path.c_str());
    return false;
  }
  return true;
}

bool SkeletonFactory::load(CallKind kind, const std::string& path, const std::string& name) {
  const bool skeleton = kind == CallKind::LoadSkeleton;
  // Member pointers pick the path and found fields of this kind, so the code below serves both.
  std::string Data::*slot = skeleton ? &Data::skeletonPath : &Data::texturePath;
  bool Data::*found = skeleton ? &Data::skeletonFound : &Data::textureFound;
  Call call;
  call.kind = kind;
  call.path = path;
  call.dataName = name;
  auto known = data_.find(name);
  // Judged by the path of this kind: a name with only a skeleton loaded is not cached for its
  // atlas.
  call.cached = known != data_.end() && !(known->second.*slot).empty();
  // A load of data already there from the same file answers as that load did.
  call.fileRead = call.cached && known->second.*slot == path ? known->second.*found : resources::exists(path);
  bool ok = true;
  if (!call.cached) {
    // The entry is made before the read, so hasData is true for the name even if the file is
    // absent or malformed.
    Data& data = data_[name];
    data.*slot = path;
    data.*found = call.fileRead;
    ok = skeleton ? readSkeleton(path, data) : readTextureAtlas(path);
  }
  record(std::move(call));
  return ok;
}

bool SkeletonFactory::loadSkeletonData(const std::string& path, const std::string& name, float) {
  return load(CallKind::LoadSkeleton, path, name);
}

bool SkeletonFactory::loadTextureAtlasData(const std::string& path, const std::string& name, float) {
  return load(CallKind::LoadTextureAtlas, path, name);
}

ArmatureDisplay* SkeletonFactory::buildArmatureDisplay(const std::string& armature,
                                                        const std::string& dataName,
                                                        const std::string&, const std::string&) {
  ArmatureDisplay* display = new ArmatureDisplay();
  if (!display->init()) {
    delete display;
    return nullptr;
  }
  display->autorelease();
  // Room for the plays of a display played again and again (a seat's idle
  // animations) without growing while the table waits.
  display->plays_.reserve(ArmatureDisplay::kReservedPlays);
  display->dataName_ = dataName;
  display->armatureName_ = armature;
  auto data = data_.find(dataName);
  if (data == data_.end()) {
    log("skeleton: no data \"%s\" loaded for armature \"%s\"", dataName.c_str(), armature.c_str());
  } else if (!data->second.armatures.empty()) {
    // Reached only when armatures were read, so data from an absent file builds without a log.
    auto arm = data->second.armatures.find(armature);
    if (arm == data->second.armatures.end()) {
      log("skeleton: data \"%s\" has no armature \"%s\"", dataName.c_str(), armature.c_str());
    } else {
      // A copy, so reset leaves displays already built unchanged.
      display->animations_ = arm->second;
    }
  }
  Call call;
  call.kind = CallKind::Build;
  call.dataName = dataName;
  call.armature = armature;
  record(std::move(call));
  return display;
}

void SkeletonFactory::replaceDisplay(Node* parent, ArmatureDisplay* display,
                                     const std::string& childName, int z) {
  if (!parent || !display) return;
  // Loops because several children can share the name, and stops if the display itself is found.
  while (Node* old = parent->getChildByName(childName)) {
    if (old == display) break;
    old->removeFromParentAndCleanup(true);
  }
  display->setName(childName);
  // A display already under parent stays where it is, and z is not applied.
  if (display->getParent() != parent) {
    if (display->getParent()) display->removeFromParentAndCleanup(false);
    parent->addChild(display, z);
  }
}

void SkeletonFactory::reset() {
  data_.clear();
  calls_.clear();
}

}  // namespace eng
