#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/core/Ref.h"

namespace eng::test {

// A node that writes "name:destroyed" to a journal when freed and, when asked,
// "name:draw" when drawn.
class ProbeNode : public Node {
 public:
  static ProbeNode* create(const std::string& name, std::vector<std::string>* journal) {
    auto* n = new ProbeNode();
    n->setName(name);
    n->journal_ = journal;
    n->autorelease();
    return n;
  }
  ~ProbeNode() override {
    if (journal_) journal_->push_back(getName() + ":destroyed");
  }
  void draw() override {
    if (journal_ && recordDraws) journal_->push_back(getName() + ":draw");
  }
  bool recordDraws = false;

 private:
  std::vector<std::string>* journal_ = nullptr;
};

// A plain counted object that notes its end.
class ProbeRef : public Ref {
 public:
  explicit ProbeRef(std::vector<std::string>* journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  ~ProbeRef() override { journal_->push_back(name_ + ":destroyed"); }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

}  // namespace eng::test
