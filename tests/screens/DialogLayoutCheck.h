#pragma once
// Checks of a built dialog's layout for the screens' tests: on the dialog's
// root at the screen offset, or nothing there when its file cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogRoot.h"
#include "engine/FileUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "tests/support/LogCapture.h"

namespace screens_test {

// The layout's file reads as something that is not a layout until restored.
inline void breakLayout(const std::string& layout) {
  eng::FileUtils::getInstance()->addVirtualFile(eng::ui::LayoutLoader::fileFor(layout), "{ not json");
}
inline void restoreLayout(const std::string& layout) {
  eng::FileUtils::getInstance()->removeVirtualFile(eng::ui::LayoutLoader::fileFor(layout));
}

// The dialog was set up as id (queued or not); its layout is the root's first
// child at (g_offsetWinSizeX, 0), or the root is empty.
inline void expectDialogLayout(const DialogRoot* dialog, int id, bool queued, bool loaded) {
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getDialogId(), id);
  EXPECT_EQ(dialog->isQueued(), queued);
  ASSERT_NE(dialog->getRootNode(), nullptr);
  const auto& children = dialog->getRootNode()->getChildren();
  if (!loaded) {
    EXPECT_TRUE(children.empty());
    return;
  }
  ASSERT_FALSE(children.empty());
  EXPECT_EQ(children.front()->getPosition(), eng::Vec2(g_offsetWinSizeX, 0.f));
}

// A dialog made and built with the arguments of its initViews.
template <typename T, typename... Args>
std::function<DialogRoot*()> built(Args... args) {
  return [=] {
    T* dialog = T::create();
    if (dialog != nullptr) dialog->initViews(args...);
    return dialog;
  };
}

struct DialogCase {
  const char* name;
  const char* layout;
  int id;
  bool queued;
  std::function<DialogRoot*()> build;
};

// Builds each dialog with its layout, then with the layout unreadable: the
// dialog set up the same, its root empty, the loader's line in the log.
inline void expectEachDialogLayout(const std::vector<DialogCase>& cases, eng::test::LogCapture& logs) {
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectDialogLayout(c.build(), c.id, c.queued, true);
    breakLayout(c.layout);
    logs.clear();
    expectDialogLayout(c.build(), c.id, c.queued, false);
    EXPECT_TRUE(logs.contains(std::string(c.layout) + " is not a JSON object"));
    restoreLayout(c.layout);
  }
}

}  // namespace screens_test
