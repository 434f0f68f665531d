#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/core/BoundedRecord.h"

namespace eng {

// The records below keep the newest kMaxSkeletonRecord entries.
constexpr size_t kMaxSkeletonRecord = kMaxRecord;

// Stand-in of the skeletal-animation runtime. Skeleton and texture-atlas files
// are read when they exist; none is needed. Everything asked is recorded.
//
// Skeleton file (ours): {"armature": [{"name": "Armature", "animation":
//   [{"name": "newAnimation", "playTimes": 0}]}]}; playTimes 0 loops forever.
class ArmatureDisplay : public Node {
 public:
  static constexpr int kLoopForever = 0;
  // Play count that keeps the animation's own setting.
  static constexpr int kOwnPlayTimes = -1;

  const std::string& getDataName() const { return dataName_; }
  const std::string& getArmatureName() const { return armatureName_; }

  // Plays a named animation; playTimes -1 keeps the animation's own count.
  void play(const std::string& animation, int playTimes = kOwnPlayTimes);
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  // The last animation asked, the count asked, the count in effect.
  const std::string& getAnimationName() const { return animation_; }
  int getPlayTimes() const { return playTimes_; }
  int getEffectivePlayTimes() const { return effectivePlayTimes_; }
  // The plays asked, in order (the newest kMaxSkeletonRecord): (animation, play count asked).
  const std::vector<std::pair<std::string, int>>& getPlays() const { return plays_; }

 private:
  friend class SkeletonFactory;
  ArmatureDisplay() = default;

  std::string dataName_;
  std::string armatureName_;
  std::map<std::string, int> animations_;  // own play counts, from the file
  std::string animation_;
  int playTimes_ = 0;
  int effectivePlayTimes_ = 0;
  bool playing_ = false;
  static constexpr size_t kReservedPlays = 32;
  std::vector<std::pair<std::string, int>> plays_;
};

class SkeletonFactory {
 public:
  enum class CallKind { LoadSkeleton, LoadTextureAtlas, Build, Play };
  struct Call {
    CallKind kind = CallKind::Build;
    std::string path;       // loads: the file asked
    std::string dataName;   // loads and builds; plays: the display's data name
    std::string armature;   // builds and plays
    std::string animation;  // plays
    int playTimes = 0;      // plays: the count asked
    bool cached = false;    // loads: data of that name was already there
    bool fileRead = false;  // loads: the file existed and was read
  };

  static SkeletonFactory& getInstance();

  // Loads data under a name; a second load of the same name reuses it.
  // True unless the file exists and is malformed (logged; the data stays usable).
  bool loadSkeletonData(const std::string& path, const std::string& name, float scale = 1.f);
  bool loadTextureAtlasData(const std::string& path, const std::string& name, float scale = 1.f);
  bool hasData(const std::string& name) const { return data_.count(name) != 0; }

  // An armature display (autoreleased), also for data never loaded (logged).
  ArmatureDisplay* buildArmatureDisplay(const std::string& armature, const std::string& dataName,
                                        const std::string& skinName = "",
                                        const std::string& textureName = "");

  // Adds display to parent under childName at z, first removing the child of
  // that name: one such display per parent.
  static void replaceDisplay(Node* parent, ArmatureDisplay* display, const std::string& childName,
                             int z);

  // What was asked, in order (the newest kMaxSkeletonRecord).
  const std::vector<Call>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Drops the cached data and the record (test isolation).
  void reset();

 private:
  friend class ArmatureDisplay;
  struct Data {
    std::string skeletonPath;
    std::string texturePath;
    bool skeletonFound = false;  // the files existed when first loaded
    bool textureFound = false;
    std::map<std::string, std::map<std::string, int>> armatures;  // armature -> animation -> count
  };
  SkeletonFactory() = default;
  bool load(CallKind kind, const std::string& path, const std::string& name);
  bool readSkeleton(const std::string& path, Data& data);
  bool readTextureAtlas(const std::string& path);
  void record(Call call) { appendBounded(calls_, std::move(call)); }

  std::map<std::string, Data> data_;
  std::vector<Call> calls_;
};

}  // namespace eng
