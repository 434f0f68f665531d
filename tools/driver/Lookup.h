#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"
#include "tools/driver/NodeClass.h"

namespace drv {

// Follows a path of child names ("a/b/c") from root, one level at a time
// through the children's getChildByName (a scroll view's inner children
// included); null when a step is missing. Logs nothing.
eng::Node* findNode(const eng::Node* root, const std::string& path);
// The same from the running scene.
eng::Node* findInScene(const std::string& path);
// First node of the subtree (root included) with the tag, depth first in draw order.
eng::Node* findByTag(const eng::Node* root, int tag);
// First node of the subtree with the name at any depth.
eng::Node* findByName(const eng::Node* root, const std::string& name);

template <typename T>
void findAllByClass(const eng::Node* root, std::vector<T*>& out) {
  if (root == nullptr) return;
  if (auto* hit = nodeAs<T>(root)) out.push_back(hit);
  for (const eng::Node* c : root->getChildren()) findAllByClass<T>(c, out);
}

// First node of the subtree (root included) of class T, depth first in draw order.
template <typename T>
T* findByClass(const eng::Node* root) {
  if (root == nullptr) return nullptr;
  if (auto* hit = nodeAs<T>(root)) return hit;
  for (const eng::Node* c : root->getChildren())
    if (T* hit = findByClass<T>(c)) return hit;
  return nullptr;
}

}  // namespace drv
