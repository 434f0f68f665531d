/*
 * Simulates input by queuing touch and key events at the dispatcher and stepping the main loop.
 * Each touch phase gets a frame of its own, so a tap takes two frames and a drag over n points
 * takes n + 1. The id ties the phases of one finger together.
 */
#include "tests/support/TouchHelpers.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace eng::test {
namespace {

void queueAndRun(EventTouch::EventCode code, const Vec2& p, int id) {
  Director* d = Director::getInstance();
  d->getEventDispatcher()->queueTouch(code, id, p);
  d->mainLoop();
}

}  // namespace

// Converts through the node's own transform, so a moved or scaled node is still hit in the middle
// of its content box.
Vec2 centreOf(const Node* node) {
  const Size s = node->getContentSize();
  return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

void touchBegin(const Vec2& p, int id) { queueAndRun(EventTouch::EventCode::BEGAN, p, id); }
void touchMove(const Vec2& p, int id) { queueAndRun(EventTouch::EventCode::MOVED, p, id); }
void touchEnd(const Vec2& p, int id) { queueAndRun(EventTouch::EventCode::ENDED, p, id); }
void touchCancel(const Vec2& p, int id) { queueAndRun(EventTouch::EventCode::CANCELLED, p, id); }

void tapAt(const Vec2& point, int id) {
  touchBegin(point, id);
  touchEnd(point, id);
}

void tap(const Node* node, int id) { tapAt(centreOf(node), id); }

// The first point is the press, each later one a move, and the release repeats the last. One point
// therefore acts as a tap, and an empty list does nothing.
void drag(const std::vector<Vec2>& points, int id) {
  if (points.empty()) return;
  touchBegin(points.front(), id);
  for (size_t i = 1; i < points.size(); ++i) touchMove(points[i], id);
  touchEnd(points.back(), id);
}

void pressThenCancel(const Vec2& point, int id) {
  touchBegin(point, id);
  touchCancel(point, id);
}

// Unlike a touch, the press and the release are queued together and a single frame follows.
void pressBack() {
  Director* d = Director::getInstance();
  d->getEventDispatcher()->queueKey(EventKeyboard::KeyCode::KEY_BACK, true);
  d->getEventDispatcher()->queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
  d->mainLoop();
}

}  // namespace eng::test
