/*
 * Checks that each layout file loads without logging anything and that its tree holds the node
 * names listed in the .names file beside it. One helper collects the problems of a layout as text,
 * and an empty result means the layout passes. The first test applies it to the real layout
 * folder, the second to in-memory files with known defects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NodeLookup.h"
#include "tests/support/UiTest.h"

namespace {

constexpr const char* kNamesExtension = ".names";

// The name paths of a names list: one a line, blank lines and "#" comments skipped.
std::vector<std::string> namePaths(const std::string& text) {
  std::vector<std::string> paths;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // The carriage return is trimmed as well, so lists with Windows line ends work. For "
    // list/row  " start is 2 and end is 9, which gives the 8 characters of "list/row".
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    size_t end = line.find_last_not_of(" \t\r");
    paths.push_back(line.substr(start, end - start + 1));
  }
  return paths;
}

// What is wrong with one layout file: any log line while it loads, no names
// list beside it, a listed name path its tree lacks.
std::vector<std::string> layoutProblems(const std::string& layoutName) {
  std::vector<std::string> problems;
  const std::string file = eng::ui::LayoutLoader::fileFor(layoutName);
  // Swaps the extension of the layout file: "good.csb" maps to layouts/good.json, and its list is
  // layouts/good.names.
  const std::string listFile = file.substr(0, file.size() - std::string(eng::ui::LayoutLoader::kExtension).size()) +
                               kNamesExtension;
  std::string list;
  // A missing list is noted but does not end the check, so problems from loading are still
  // reported. The read happens before log capture starts.
  if (!eng::resources::readText(listFile, list)) problems.push_back("no names list " + listFile);
  eng::Node* root = nullptr;
  {
    // The capture covers only the load, so lines logged by the name lookups below are not counted
    // as problems.
    eng::test::LogCapture log;
    root = eng::ui::LayoutLoader::load(layoutName);
    for (const std::string& line : log.lines()) problems.push_back("log: " + line);
  }
  // Without a tree, every listed name would be reported as absent, hiding the real cause.
  if (root == nullptr) return problems;
  for (const std::string& path : namePaths(list)) {
    if (eng::test::findNode(root, path) == nullptr) problems.push_back("no \"" + path + "\"");
  }
  return problems;
}

// Joining the problems lets one comparison with "" print all of them on failure.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class LayoutFilesTest : public eng::test::UiTest {};

// Every layout the screens load, with the list of names its screen looks up.
TEST_F(LayoutFilesTest, EveryLayoutLoadsCleanlyAndHoldsItsListedNames) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(eng::FileUtils::getInstance()->getDefaultResourceRootPath()) /
                          eng::ui::LayoutLoader::kFolder;
  // Without a layout folder the test passes with nothing checked.
  if (!fs::is_directory(folder)) return;  // no layouts yet
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), folder);
    const std::string extension = relative.extension().string();
    if (extension == kNamesExtension) {
      // The reverse check: a list whose layout was renamed or removed would otherwise go
      // unnoticed, because the loop loads only layout files.
      fs::path layout = entry.path();
      layout.replace_extension(eng::ui::LayoutLoader::kExtension);
      EXPECT_TRUE(fs::exists(layout)) << relative.string() << " lists names of no layout";
      continue;
    }
    if (extension != eng::ui::LayoutLoader::kExtension) continue;
    const std::string name = relative.parent_path().empty()
                                 ? relative.stem().string() + ".csb"
                                 : (relative.parent_path() / relative.stem()).generic_string() + ".csb";
    EXPECT_EQ(joined(layoutProblems(name)), "") << name;
  }
}

// The check itself, on fixtures.
TEST_F(LayoutFilesTest, CheckReportsLogLinesAMissingListAndMissingNames) {
  eng::FileUtils* files = eng::FileUtils::getInstance();
  const char* layout = R"({"name": "root", "children": [
      {"name": "bottomLeftNode", "children": [{"kind": "Button", "name": "addBtn"}]},
      {"kind": "ScrollView", "name": "list", "children": [{"name": "row"}]}
    ]})";
  files->addVirtualFile("layouts/good.json", layout);
  // The list includes a comment, a blank line and a padded path, so it covers the parsing in
  // namePaths too.
  files->addVirtualFile("layouts/good.names", "# hall bottom bar\nbottomLeftNode/addBtn\n\n  list/row  \n");
  EXPECT_EQ(joined(layoutProblems("good.csb")), "");

  files->addVirtualFile("layouts/lacking.json", layout);
  files->addVirtualFile("layouts/lacking.names", "bottomLeftNode/addBtn\nbottomLeftNode/coinBg\nshopBtn\n");
  // Problems appear in list order, and the path that does exist adds nothing.
  EXPECT_EQ(joined(layoutProblems("lacking.csb")), "no \"bottomLeftNode/coinBg\"\nno \"shopBtn\"\n");

  files->addVirtualFile("layouts/unlisted.json", layout);
  EXPECT_EQ(joined(layoutProblems("unlisted.csb")), "no names list layouts/unlisted.names\n");

  // The bad tag is logged, yet the tree still loads and holds "a", so the log line is the only
  // problem.
  files->addVirtualFile("layouts/noisy.json", R"({"children": [{"name": "a", "tag": "x"}]})");
  files->addVirtualFile("layouts/noisy.names", "a\n");
  std::vector<std::string> noisy = layoutProblems("noisy.csb");
  ASSERT_EQ(noisy.size(), 1u);
  EXPECT_NE(noisy[0].find("\"tag\" is not an integer"), std::string::npos);

  std::vector<std::string> missing = layoutProblems("absent.csb");
  // The missing list is recorded before loading starts, which puts the loader's own message at
  // index 1.
  ASSERT_EQ(missing.size(), 2u) << joined(missing);
  EXPECT_NE(missing[1].find("no layout \"absent.csb\""), std::string::npos);
}

}  // namespace
