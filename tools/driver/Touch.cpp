/*
 * Plays finger and back key input into the engine's event dispatcher and runs the frames that
 * handle it. The single phases go through queueAndRun, and taps and drags are built from those
 * phases, so a tap takes two frames. Helpers that aim at a node first work out a world point, from
 * its centre or from the strip its siblings leave open, and then touch that point. What is hit is
 * up to the dispatcher: the node serves only to find the point.
 */
#include "tools/driver/Touch.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "tools/driver/Lookup.h"

namespace drv {
namespace {

void queueAndRun(eng::EventTouch::EventCode code, const eng::Vec2& p, int id) {
  eng::Director* d = eng::Director::getInstance();
  d->getEventDispatcher()->queueTouch(code, id, p);
  d->mainLoop();
}

eng::Node* visibleAt(const eng::Node* root, const std::string& path) {
  eng::Node* node = findNode(root, path);
  return node != nullptr && node->isVisibleInTree() ? node : nullptr;
}

}  // namespace

void touchBegin(const eng::Vec2& p, int id) { queueAndRun(eng::EventTouch::EventCode::BEGAN, p, id); }
void touchMove(const eng::Vec2& p, int id) { queueAndRun(eng::EventTouch::EventCode::MOVED, p, id); }
void touchEnd(const eng::Vec2& p, int id) { queueAndRun(eng::EventTouch::EventCode::ENDED, p, id); }
void touchCancel(const eng::Vec2& p, int id) { queueAndRun(eng::EventTouch::EventCode::CANCELLED, p, id); }

void tapAt(const eng::Vec2& point, int id) {
  touchBegin(point, id);
  touchEnd(point, id);
}

// A single point makes a press and a release at the same place. The release repeats the last
// point, so it adds no movement of its own.
void drag(const std::vector<eng::Vec2>& points, int id) {
  if (points.empty()) return;
  touchBegin(points.front(), id);
  for (size_t i = 1; i < points.size(); ++i) touchMove(points[i], id);
  touchEnd(points.back(), id);
}

void pressThenCancel(const eng::Vec2& point, int id) {
  touchBegin(point, id);
  touchCancel(point, id);
}

void pressBack() {
  eng::Director* d = eng::Director::getInstance();
  // Both key events are queued before the one frame runs.
  d->getEventDispatcher()->queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);
  d->getEventDispatcher()->queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
  d->mainLoop();
}

eng::Rect worldBox(const eng::Node* node) {
  const eng::Size s = node->getContentSize();
  eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
  eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(s.width, s.height));
  // Minimum and absolute difference keep the size positive when a negative scale swaps the two
  // corners.
  return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

eng::Vec2 centreOf(const eng::Node* node) {
  const eng::Size s = node->getContentSize();
  return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

void tap(const eng::Node* node, int id) { tapAt(centreOf(node), id); }

// Narrows the box from both sides, one later sibling at a time. For a card spanning x 100 to 200
// whose next sibling spans 140 to 240, right drops to 140, and tapVisible then aims at x 120
// instead of the covered centre at 150.
bool visibleStrip(const eng::Node* node, eng::Rect& out) {
  if (node == nullptr) return false;
  const eng::Rect box = worldBox(node);
  float left = box.getMinX(), right = box.getMaxX();
  const float middle = box.getMidY();
  if (const eng::Node* parent = node->getParent()) {
    const auto& siblings = parent->getChildren();  // kept in draw order
    auto self = std::find(siblings.begin(), siblings.end(), node);
    // A node not found among the siblings leaves the iterator at the end, so nothing is taken as
    // covering it.
    for (auto it = self == siblings.end() ? self : self + 1; it != siblings.end(); ++it) {
      if (!(*it)->isVisible()) continue;
      eng::Rect cover = worldBox(*it);
      // Only covers that cross the box's middle height count, since that is the height hitPoint
      // aims at.
      if (cover.size.width <= 0 || middle < cover.getMinY() || middle > cover.getMaxY()) continue;
      // left is the edge as narrowed so far. With left at 100, a cover from 80 to 130 moves it to
      // 130; a sibling lying wholly to one side changes nothing, thanks to max and min.
      if (cover.getMinX() <= left) {
        left = std::max(left, cover.getMaxX());
      } else {
        right = std::min(right, cover.getMinX());
      }
    }
  }
  // Covers from the two sides may have met or crossed, which leaves right at or below left.
  if (!(right > left) || !(box.size.height > 0)) return false;
  out = eng::Rect(left, box.getMinY(), right - left, box.size.height);
  return true;
}

eng::Vec2 hitPoint(const eng::Rect& rect) { return eng::Vec2(rect.getMidX(), rect.getMidY()); }

bool tapVisible(const eng::Node* node, int id) {
  eng::Rect strip;
  if (node == nullptr || !node->isVisibleInTree() || !visibleStrip(node, strip)) return false;
  tapAt(hitPoint(strip), id);
  return true;
}

bool tapPath(const eng::Node* root, const std::string& path, int id) {
  eng::Node* node = visibleAt(root, path);
  if (node == nullptr) return false;
  tap(node, id);
  return true;
}

bool tapPath(const std::string& path, int id) {
  return tapPath(eng::Director::getInstance()->getRunningScene(), path, id);
}

bool dragPath(const eng::Node* root, const std::string& path, const eng::Vec2& by, int steps, int id) {
  eng::Node* node = visibleAt(root, path);
  if (node == nullptr || steps < 1) return false;
  // Taken once before the press, so the path stays straight even if the node follows the finger.
  // With by (80, 0) and 4 steps the moves land 20, 40, 60 and 80 to the right.
  const eng::Vec2 start = centreOf(node);
  touchBegin(start, id);
  for (int i = 1; i <= steps; ++i) touchMove(start + by * (static_cast<float>(i) / steps), id);
  touchEnd(start + by, id);
  return true;
}

}  // namespace drv
