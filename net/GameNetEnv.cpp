/*
 * Connects the network layer to the running application: scene messages go to the scene manager,
 * the frame count comes from the director, toasts and events go to the app's helpers. Singletons
 * are looked up inside the lambdas, at call time, so building the environment touches none.
 */
#include "app/JavaCalls.h"
#include "app/SceneManagerNode.h"
#include "app/Toast.h"
#include "engine/Director.h"
#include "net/GameNetBean.h"

GameNetEnv GameNetEnv::appDefault() {
  GameNetEnv env;
  env.postSceneMessage = [](int id, ScenePayload payload) {
    SceneManagerNode::getInstance()->PostSceneMessage(id, std::move(payload));
  };
  env.framesDrawn = [] { return static_cast<unsigned long>(eng::Director::getInstance()->getTotalFrames()); };
  // The leading :: selects the global function; the plain name would find the member of
  // GameNetEnv.
  env.showToast = [](const std::string& text, float seconds) { ::showToast(text, seconds); };
  env.javaEvent = [](const std::string& event, const std::string& detail) {
    call_java_interface_with_str_str(kJavaMainActivity, "onEvent", event, detail);
  };
  env.addLooper = [](CLooper* looper) { SceneManagerNode::getInstance()->addLooper(looper); };
  return env;
}
