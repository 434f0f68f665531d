#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng::test {

// Follows a path of child names ("a/b/c") from root; null when a step is missing.
Node* findNode(const Node* root, const std::string& path);
// The same from the running scene.
Node* findInScene(const std::string& path);
// First node of the subtree (root included) with the tag, depth first in draw order.
Node* findByTag(const Node* root, int tag);
// First node of the subtree with the name at any depth.
Node* findByName(const Node* root, const std::string& name);

template <typename T>
void findAllByClass(const Node* root, std::vector<T*>& out) {
  if (auto* hit = dynamic_cast<T*>(const_cast<Node*>(root))) out.push_back(hit);
  for (const Node* c : root->getChildren()) findAllByClass<T>(c, out);
}

template <typename T>
T* findByClass(const Node* root) {
  std::vector<T*> all;
  findAllByClass<T>(root, all);
  return all.empty() ? nullptr : all.front();
}

}  // namespace eng::test
