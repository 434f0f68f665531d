/*
 * Journals a scene's life cycle as "name:event" lines in the scene's own list and, when one is
 * given, in a shared journal that shows the order across several scenes.
 */
#include "tests/support/RecorderScene.h"

namespace eng::test {

RecorderScene* RecorderScene::create(const std::string& name, std::vector<std::string>* journal) {
  auto* s = new RecorderScene();
  s->init();
  s->setName(name);
  s->journal_ = journal;
  s->autorelease();
  return s;
}

void RecorderScene::record(const std::string& what) {
  std::string line = getName() + ":" + what;
  events.push_back(line);
  if (journal_) journal_->push_back(line);
}

void RecorderScene::onEnter() {
  Scene::onEnter();
  record("enter");
}

// The line is written before the base call, so it precedes anything the base's exit causes to be
// recorded; entering does it the other way round.
void RecorderScene::onExit() {
  record("exit");
  Scene::onExit();
}

void RecorderScene::cleanup() {
  record("cleanup");
  Scene::cleanup();
}

void RecorderScene::draw() {
  if (recordDraws) record("draw");
}

}  // namespace eng::test
