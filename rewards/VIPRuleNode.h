#pragma once
#include "app/ui/DialogRoot.h"

// The VIP rules: the points at which each level begins.
class VIPRuleNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 52;

  static VIPRuleNode* create();
  void initViews();

  eng::Node* layout() const { return m_layout; }

 private:
  eng::Node* m_layout = nullptr;
};
