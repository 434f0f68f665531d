#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Node.h"
#include "engine/ui/CompiledLayout.h"

namespace eng {
namespace ui {

// Builds node trees from our text layout files (res/README.md gives the format).
class LayoutLoader {
 public:
  static constexpr const char* kFolder = "layouts/";
  static constexpr const char* kExtension = ".json";
  // Deeper entries are not built (logged).
  static constexpr int kMaxDepth = 64;

  // "hallScene.csb" -> "layouts/hallScene.json".
  static std::string fileFor(const std::string& layoutName);
  // The layout's root node, autoreleased; null with a logged error when the
  // file is missing or is not a JSON object.
  static Node* load(const std::string& layoutName);
  static Node* loadFromText(const std::string& text, const std::string& sourceName);
  // The layout ready to build, compiled on its first read; null, without a
  // log line, when the file is missing (load logs it).
  static std::shared_ptr<const CompiledLayout> compile(const std::string& layoutName);
};

// Walks down one level at a time by child name (a scroll view's inner
// container counts as the view itself). Null with a logged error naming the
// missing step; null root: null, logged.
Node* findChild(Node* root, std::initializer_list<std::string> path);
// The same with the steps joined by "/".
Node* findChild(Node* root, const std::string& slashPath);

// findChild, then a check of the node's class (a wrong class logs an error).
template <typename T>
T* findChildAs(Node* root, const std::string& slashPath);

void logWrongKind(const std::string& path, const char* expected);

template <typename T>
T* findChildAs(Node* root, const std::string& slashPath) {
  Node* node = findChild(root, slashPath);
  if (!node) return nullptr;
  T* typed = dynamic_cast<T*>(node);
  if (!typed) logWrongKind(slashPath, typeid(T).name());
  return typed;
}

}  // namespace ui
}  // namespace eng
