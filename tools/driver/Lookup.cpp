/*
 * Finds nodes by walking child lists and gives null for a miss. findNode goes down one named level
 * per path step, while findByTag and findByName search a whole subtree, testing a node before its
 * children so that the outermost match on a branch wins. findInScene starts from the running
 * scene.
 */
#include "tools/driver/Lookup.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace drv {

eng::Node* findNode(const eng::Node* root, const std::string& path) {
  const eng::Node* at = root;
  size_t start = 0;
  while (at != nullptr && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty steps are skipped: an empty path gives root itself, and "a//b" reads as "a/b".
    if (!step.empty()) at = at->getChildByName(step);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<eng::Node*>(at);
}

eng::Node* findInScene(const std::string& path) {
  return findNode(eng::Director::getInstance()->getRunningScene(), path);
}

eng::Node* findByTag(const eng::Node* root, int tag) {
  if (root == nullptr) return nullptr;
  if (root->getTag() == tag) return const_cast<eng::Node*>(root);
  for (const eng::Node* c : root->getChildren())
    if (eng::Node* hit = findByTag(c, tag)) return hit;
  return nullptr;
}

eng::Node* findByName(const eng::Node* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  if (root->getName() == name) return const_cast<eng::Node*>(root);
  for (const eng::Node* c : root->getChildren())
    if (eng::Node* hit = findByName(c, name)) return hit;
  return nullptr;
}

}  // namespace drv
