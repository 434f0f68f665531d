#pragma once
#include <string>

#include "engine/Scene.h"
#include "net/link/ScenePayload.h"

// Base of every scene of the program; receives scene messages.
class ParentScene : public eng::Scene {
 public:
  // Called on the main thread once per delivered message. The pump frees the
  // payload's record after the call unless the handler takes it
  // (ScenePayload::take). Empty here.
  virtual void onMessage(int id, ScenePayload& payload);

  const std::string& getSceneName() const { return sceneName_; }
  void setSceneName(const std::string& name) { sceneName_ = name; }

 private:
  std::string sceneName_;
};

// The body of a scene factory: a new T after its init, deleted and null when
// init fails. Not autoreleased: SceneManagerNode::getScene does that.
template <typename T>
ParentScene* buildScene() {
  T* scene = new T();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  return scene;
}
