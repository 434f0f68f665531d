/*
 * Builds a one-card window over a vertical reel of cards and slides the reel until it stops on the
 * wild rank. create and init make the frame, the window and an empty reel; setLizeLevel needs that
 * reel, fills it with shuffled faces and starts two timelines, the reel's slide and the node's own
 * hold, fade, message and removal. Calling setLizeLevel again before the end restarts both with
 * the new level.
 */
#include "table/views/OLizeSelectorNode.h"

#include <utility>

#include "app/frame/SceneManagerNode.h"
#include "app/ui/Canvas.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Layer.h"
#include "engine/core/Clock.h"
#include "engine/ui/Sprite.h"
#include "net/link/SceneMessages.h"
#include "rules/CardCodes.h"
#include "table/views/PokerCard.h"

namespace {
constexpr const char* kFrame = "gameScene/pokeNode/lize_select_back.png";
constexpr float kFaceGap = 40.f;
constexpr uint8_t kOpaque = 255;

// The node's fade reaches the frame, the window, the reel and each card's face.
void cascadeOpacity(eng::Node* node) {
  node->setCascadeOpacityEnabled(true);
  for (eng::Node* child : node->getChildren()) cascadeOpacity(child);
}
}  // namespace

OLizeSelectorNode* OLizeSelectorNode::create(const eng::Vec2& centre, float scale) {
  auto* node = new OLizeSelectorNode();
  if (!node->init(centre, scale)) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool OLizeSelectorNode::init(const eng::Vec2& centre, float scale) {
  if (!Node::init()) return false;
  setPosition(centre);
  setScale(scale);
  addChild(eng::Sprite::create(kFrame));
  PokerCard* probe = PokerCard::create(0, false, 0);
  if (probe == nullptr) return false;
  cardSize_ = probe->getContentSize();
  Canvas* window = Canvas::create();
  // The area is in screen points, not in the node's own space, so centre and scale are worked in
  // by hand; moving or rescaling the node later calls for a new area.
  window->setRenderArea(eng::Rect(centre.x - scale * cardSize_.width / 2, centre.y - scale * cardSize_.height / 2,
                                  scale * cardSize_.width, scale * cardSize_.height));
  addChild(window);
  reel_ = eng::Layer::create();
  window->addChild(reel_);
  return true;
}

float OLizeSelectorNode::faceStep() const { return cardSize_.height + kFaceGap; }

void OLizeSelectorNode::setLizeLevel(signed char level) {
  level_ = level;
  // A reveal started again starts over: one message per reveal.
  stopAllActions();
  reel_->stopAllActions();
  reel_->removeAllChildren();
  reel_->setPosition(0, 0);

  eng::random::seed(static_cast<unsigned>(eng::clock::wallSeconds()));
  signed char faces[kFaces];
  for (int i = 0; i < kFaces; ++i) faces[i] = static_cast<signed char>(i + 1);
  for (int k = 0; k < kFaces; ++k) {
    const int a = eng::random::next() % kFaces;
    const int b = eng::random::next() % kFaces;
    if (a != b) std::swap(faces[a], faces[b]);
  }
  const int number = levelToNumber(level);
  // The wild face swaps into the last place, where the reel stops, so the 13 faces still appear
  // once each.
  for (int i = 0; i < kFaces; ++i) {
    if (faces[i] == number) {
      std::swap(faces[i], faces[kFaces - 1]);
      break;
    }
  }
  for (int i = 0; i < kFaces; ++i) {
    PokerCard* card = PokerCard::create(faces[i], true, 0);
    if (card == nullptr) continue;
    card->setIsLizi(true);
    // Face i hangs i steps below the first, so lifting the reel by 12 steps brings the last one
    // into the window.
    card->setPosition(0, -i * faceStep());
    reel_->addChild(card);
  }
  setOpacity(kOpaque);
  // Has to follow the filling of the reel, because it reaches only children that exist by now.
  cascadeOpacity(this);
  reel_->runAction(
      eng::EaseSineOut::create(eng::MoveTo::create(kSpinSeconds, eng::Vec2(0, (kFaces - 1) * faceStep()))));
  // Both timelines start together: the reel rests at 2.5 s, the hold ends at 3.5 s, and the
  // message goes out at about 3.7 s, just before the removal.
  runAction(eng::Sequence::create(eng::DelayTime::create(kHoldSeconds), eng::FadeOut::create(kFadeSeconds),
                                  eng::CallFuncN::create([this](eng::Node* n) { cbLizeSelectedOver(n, nullptr); }),
                                  eng::RemoveSelf::create(), nullptr));
}

void OLizeSelectorNode::cbLizeSelectedOver(eng::Node* /*node*/, void* /*data*/) {
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgLaiziLevelShown, static_cast<long>(level_));
}
