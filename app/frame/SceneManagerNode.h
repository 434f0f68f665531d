#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "net/link/ScenePayload.h"

class CLooper;
class ParentScene;

namespace eng {
class Scene;
}

// The hub of the main loop: scene factories by name, scene messages to the
// running scene and the per-frame loopers. The director visits it once per
// frame after drawing the running scene; that visit is the pump:
//   1. main-thread tasks handed over by other threads, in order;
//   2. scene messages, those posted during delivery included;
//   3. loop() of each looper in registration order.
// Everything but postMainThreadTask is main-thread only.
class SceneManagerNode : public eng::Node {
 public:
  using SceneFactory = ParentScene* (*)();
  using MainThreadTask = std::function<void()>;

  // The first call builds the node and installs it as the director's
  // notification node. Call it on the main thread (the launch does).
  static SceneManagerNode* getInstance();

  // Adds or replaces the factory under name; null name or factory is ignored.
  void registerScene(const char* name, SceneFactory factory);
  // A new autoreleased scene named name; null when no factory is registered
  // or the factory fails.
  eng::Scene* getScene(const char* name);

  // Queues a message for the scene running now. Without a running program
  // scene (none, or a transition) it is dropped at once. The payload's record
  // is freed when the message is dropped, or after the handler returns unless
  // it took the record. A record under an id that carries none
  // (sceneMsgCarriesRecord) is freed with a log line and the message goes on
  // without it.
  void PostSceneMessage(int id, ScenePayload payload = ScenePayload());
  // A message carrying a small integer.
  void PostSceneMessage(int id, long value) { PostSceneMessage(id, ScenePayload::ofValue(value)); }

  void addLooper(CLooper* looper);
  void removeLooper(CLooper* looper);

  // Any thread: appends work that runs on the main thread at the start of the
  // next visit. Needs no instance; the lock is never held while a task runs.
  static void postMainThreadTask(MainThreadTask task);

  void visit() override;

  size_t pendingMessageCount() const { return messages_.size(); }

  // For tools and tests that follow what the screens handle: called for each
  // message handed to the running scene, before its handler (handled false,
  // the payload whole) and after it (handled true, the record maybe taken).
  using DeliveryWatch = std::function<void(int id, const ScenePayload& payload, bool handled)>;
  void setDeliveryWatch(DeliveryWatch watch) { deliveryWatch_ = std::move(watch); }

  // Back to a fresh start: no scenes registered, no message or main-thread
  // task waiting, no delivery watch. The loopers stay: they are the connections, made once.
  // Makes no node when none was made.
  static void reset();

 private:
  struct Message {
    int id;
    ScenePayload payload;
    ParentScene* target;  // retained while queued
  };

  SceneManagerNode() = default;
  void runMainThreadTasks();
  void deliverMessages();
  void runLoopers();

  std::map<std::string, SceneFactory> factories_;
  std::vector<Message> messages_;
  std::vector<Message> delivering_;  // the messages being handed out now
  std::vector<CLooper*> loopers_;
  DeliveryWatch deliveryWatch_;
};
