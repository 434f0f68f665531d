/*
 * Turns each director visit into three passes over queued work: closures from other threads, then
 * scene messages, then loopers. A closure that posts a message therefore sees it handled in the
 * same visit. The closures sit in a mutex-guarded queue outside the node, while factories,
 * messages and loopers belong to the node and have no lock. A message is tied to the scene running
 * when it was posted and compared with the running scene again at delivery, so a scene change in
 * between discards it.
 */
#include "app/frame/SceneManagerNode.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "app/frame/ParentScene.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "net/link/CLooper.h"
#include "net/link/SceneMessages.h"

namespace {

// The task queue stands on its own, so that a thread handing work over never
// builds the node or touches the director.
struct MainThreadTasks {
  std::mutex mutex;
  std::deque<SceneManagerNode::MainThreadTask> tasks;
};

MainThreadTasks& mainThreadTasks() {
  // Allocated once and left undeleted, so a thread that posts while the process shuts down still
  // finds a live mutex and queue.
  static MainThreadTasks* queue = new MainThreadTasks();
  return *queue;
}

ParentScene* runningProgramScene() {
  return dynamic_cast<ParentScene*>(eng::Director::getInstance()->getRunningScene());
}

// Made on first use, on the main thread.
SceneManagerNode*& madeNode() {
  static SceneManagerNode* node = nullptr;
  return node;
}

}  // namespace

SceneManagerNode* SceneManagerNode::getInstance() {
  SceneManagerNode*& instance = madeNode();
  if (instance == nullptr) {
    instance = new SceneManagerNode();
    instance->init();
  }
  eng::Director* director = eng::Director::getInstance();
  // Checked on each call, so if the director's notification node has been replaced, the next call
  // puts this one back; visit() depends on that place.
  if (director->getNotificationNode() != instance) director->setNotificationNode(instance);
  return instance;
}

void SceneManagerNode::registerScene(const char* name, SceneFactory factory) {
  if (name == nullptr || factory == nullptr) return;
  factories_[name] = factory;
}

eng::Scene* SceneManagerNode::getScene(const char* name) {
  if (name == nullptr) return nullptr;
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  ParentScene* scene = it->second();
  if (scene == nullptr) return nullptr;
  scene->setSceneName(name);
  scene->autorelease();
  return scene;
}

void SceneManagerNode::PostSceneMessage(int id, ScenePayload payload) {
  ParentScene* target = runningProgramScene();
  if (target == nullptr) return;
  if (payload.hasRecord() && !sceneMsgCarriesRecord(id)) {
    eng::log("SceneManagerNode: message %d carries no record; record freed", id);
    payload = ScenePayload();
  }
  // Besides keeping the pointer valid, the reference stops a new scene from getting the same
  // address and passing the comparison in deliverMessages.
  target->retain();
  messages_.push_back(Message{id, std::move(payload), target});
}

void SceneManagerNode::reset() {
  if (SceneManagerNode* node = madeNode()) {
    node->factories_.clear();
    node->deliveryWatch_ = nullptr;
    // The list is emptied before any release, because a scene destroyed here could post again and
    // change the vector under the loop.
    std::vector<Message> dropped;
    dropped.swap(node->messages_);
    for (Message& message : dropped) message.target->release();
  }
  MainThreadTasks& queue = mainThreadTasks();
  // Outlives the lock below, so captured objects are destroyed with the mutex free; one that posts
  // a task from its destructor would otherwise deadlock.
  std::deque<MainThreadTask> tasks;
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    tasks.swap(queue.tasks);
  }
}

void SceneManagerNode::addLooper(CLooper* looper) {
  if (looper == nullptr) return;
  if (std::find(loopers_.begin(), loopers_.end(), looper) != loopers_.end()) return;
  loopers_.push_back(looper);
}

void SceneManagerNode::removeLooper(CLooper* looper) {
  auto it = std::find(loopers_.begin(), loopers_.end(), looper);
  if (it != loopers_.end()) loopers_.erase(it);
}

void SceneManagerNode::postMainThreadTask(MainThreadTask task) {
  // Calling an empty std::function throws, so it is turned away before it reaches the pump.
  if (!task) return;
  MainThreadTasks& queue = mainThreadTasks();
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.tasks.push_back(std::move(task));
}

void SceneManagerNode::visit() {
  runMainThreadTasks();
  deliverMessages();
  runLoopers();
}

void SceneManagerNode::runMainThreadTasks() {
  MainThreadTasks& queue = mainThreadTasks();
  for (;;) {
    MainThreadTask task;
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      if (queue.tasks.empty()) return;
      task = std::move(queue.tasks.front());
      queue.tasks.pop_front();
    }
    task();
  }
}

void SceneManagerNode::deliverMessages() {
  // Messages posted by a handler follow in the next pass of the loop; both
  // lists keep their room, so a frame's messages allocate nothing.
  while (!messages_.empty()) {
    delivering_.swap(messages_);
    for (Message& message : delivering_) {
      // Tested per message, since a handler may switch scenes halfway through the batch; the old
      // scene's remaining messages skip the handler but still free their payloads and references.
      if (message.target == eng::Director::getInstance()->getRunningScene()) {
        if (deliveryWatch_) deliveryWatch_(message.id, message.payload, false);
        message.target->onMessage(message.id, message.payload);
        if (deliveryWatch_) deliveryWatch_(message.id, message.payload, true);
      }
      message.payload = ScenePayload();
      message.target->release();
    }
    delivering_.clear();
  }
}

void SceneManagerNode::runLoopers() {
  // By index, re-reading the size: a looper added now runs in this pass.
  for (size_t i = 0; i < loopers_.size(); ++i) loopers_[i]->loop();
}
