/*
 * Finds nodes by a path of child names or by a depth-first search for a tag or name. The searches
 * test the root before its children and return the first match in child order. A null root gives
 * null, and const is cast away so that a caller can act on the node found.
 */
#include "tests/support/NodeLookup.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace eng::test {

Node* findNode(const Node* root, const std::string& path) {
  if (!root) return nullptr;
  const Node* at = root;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty steps are skipped, so "/a//b" means "a/b" and an empty path gives the root itself. A
    // name that is not found makes at null, which ends the loop and is returned.
    if (!step.empty()) at = at->getChildByName(step);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(at);
}

Node* findInScene(const std::string& path) { return findNode(Director::getInstance()->getRunningScene(), path); }

Node* findByTag(const Node* root, int tag) {
  if (!root) return nullptr;
  if (root->getTag() == tag) return const_cast<Node*>(root);
  for (const Node* c : root->getChildren())
    if (Node* hit = findByTag(c, tag)) return hit;
  return nullptr;
}

Node* findByName(const Node* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->getName() == name) return const_cast<Node*>(root);
  for (const Node* c : root->getChildren())
    if (Node* hit = findByName(c, name)) return hit;
  return nullptr;
}

}  // namespace eng::test
