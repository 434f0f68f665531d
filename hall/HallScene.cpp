#include "hall/HallScene.h"

#include "app/AppGlobals.h"
#include "app/SceneManagerNode.h"
#include "app/SceneMessages.h"
#include "app/Toast.h"
#include "engine/Director.h"
#include "engine/TransitionFade.h"

namespace {
constexpr float kTableFadeSeconds = 0.2f;
constexpr float kKickedToastSeconds = 3.f;

void pushTable(int players, const char* sceneName) {
  g_playNumber = players;
  eng::Scene* table = SceneManagerNode::getInstance()->getScene(sceneName);
  if (table == nullptr) return;
  eng::Director::getInstance()->pushScene(eng::TransitionFade::create(kTableFadeSeconds, table));
}
}  // namespace

ParentScene* HallScene::getInstance() { return buildScene<HallScene>(); }

bool HallScene::init() {
  g_isAtHall = 1;
  return ParentScene::init();
}

void HallScene::onMessage(int id, ScenePayload& /*payload*/) {
  switch (id) {
    case kSceneMsgEnterThreeTable: pushTable(3, "GameThreeScene"); break;
    case kSceneMsgEnterFourTable: pushTable(4, "GameFourScene"); break;
    case kSceneMsgKicked: showToast("账号在其他地点登录，将断开连接", kKickedToastSeconds); break;
    default: break;
  }
}
