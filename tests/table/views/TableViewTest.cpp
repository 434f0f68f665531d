/*
 * Runs a scene with a table layer for the view tests and records what the views give out. Scene
 * messages reach onMessage and collect in the scene's list, while sounds stay in the audio
 * engine's call log. The take methods read one of these records and empty it; messageIds reads
 * without clearing.
 */
#include "tests/table/views/TableViewTest.h"

#include "app/GameApp.h"
#include "app/frame/SceneManagerNode.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "net/link/SceneMessages.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiTest.h"

namespace eng::test {

namespace {
constexpr const char* kSounds[] = {
    "btn_click.mp3", "fx_plane_fly.mp3", "fx_rocket_launch.mp3",
    "prop_bomb.mp3", "a1.mp3",           "a2.mp3",
    "a3.mp3",        "a4.mp3",           "a5.mp3",
    "a6.mp3",        "a7.mp3",           "a9.mp3",
    "a10.mp3",       "a11.mp3",          "a12.mp3",
    "a13.mp3",
};
constexpr const char* kClick = "audio/effect/btn_click.mp3";
}  // namespace

MessageScene* MessageScene::make() {
  auto* s = static_cast<MessageScene*>(buildScene<MessageScene>());
  s->autorelease();
  return s;
}

void MessageScene::onMessage(int id, ScenePayload& payload) {
  got.push_back({id, payload.value(), Director::getInstance()->getTotalFrames()});
}

void TableViewTest::SetUp() {
  EngineTest::SetUp();
  resetUi();
  // The content is a dummy, as the files only have to be found under their paths.
  for (const char* s : kSounds) FileUtils::getInstance()->addVirtualFile(std::string("audio/effect/") + s, "x");
  initGameData();
  SceneManagerNode::getInstance();
  scene = MessageScene::make();
  Director::getInstance()->runWithScene(scene);
  layer = Layer::create();
  scene->addChild(layer);
  runFrames(1);
  // Sounds from the setup and the first frame must not count as the test's own.
  AudioEngine::getInstance()->clearCalls();
}

void TableViewTest::TearDown() {
  EngineTest::TearDown();
  resetUi();
}

std::vector<int> TableViewTest::messageIds() const {
  std::vector<int> ids;
  for (const auto& g : scene->got) ids.push_back(g.id);
  return ids;
}

std::vector<std::pair<int, long>> TableViewTest::takeMessages() {
  std::vector<std::pair<int, long>> out;
  for (const auto& g : scene->got) out.emplace_back(g.id, g.data);
  scene->got.clear();
  return out;
}

// Counts the click file alone but empties the whole audio record, so a takeEffects() after it no
// longer finds the other effects played before.
int TableViewTest::takeClicks() {
  int n = 0;
  for (const std::string& e : takeEffects()) n += e == kClick;
  return n;
}

std::vector<std::string> TableViewTest::takeEffects() {
  std::vector<std::string> out;
  for (const auto& call : AudioEngine::getInstance()->getCalls())
    if (call.op == "playEffect") out.push_back(call.file);
  AudioEngine::getInstance()->clearCalls();
  return out;
}

unsigned TableViewTest::frame() { return Director::getInstance()->getTotalFrames(); }

}  // namespace eng::test
