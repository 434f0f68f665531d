#include "app/JavaCalls.h"
#include "app/SceneManagerNode.h"
#include "app/SceneMessages.h"
#include "app/Toast.h"
#include "engine/Director.h"
#include "net/GameNetBean.h"

GameNetEnv GameNetEnv::appDefault() {
  GameNetEnv env;
  env.postSceneMessage = [](int id, void* data) {
    SceneManagerNode::getInstance()->PostSceneMessage(id, data,
                                                      sceneMsgCarriesRecord(id) ? &releaseRecordPayload : nullptr);
  };
  env.framesDrawn = [] { return static_cast<unsigned long>(eng::Director::getInstance()->getTotalFrames()); };
  env.showToast = [](const std::string& text, float seconds) { ::showToast(text, seconds); };
  env.javaEvent = [](const std::string& event, const std::string& detail) {
    call_java_interface_with_str_str(kJavaMainActivity, "onEvent", event, detail);
  };
  env.addLooper = [](CLooper* looper) { SceneManagerNode::getInstance()->addLooper(looper); };
  return env;
}
