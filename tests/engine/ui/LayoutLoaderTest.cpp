/*
 * Feeds JSON layouts to the loader as text, virtual files or real files on disk, then checks the
 * node tree that comes back and the messages logged on the way. Lookups walk the tree by name, one
 * level per path part, and typed lookups also check the widget's class. Bad fields, entries and
 * includes are logged and dropped while the rest is built; a layout that is missing or not an
 * object gives null. A layout can also be compiled first and built in steps, which must end in the
 * same tree as loading it at once.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/FileUtils.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Texture.h"
#include "tests/support/UiTest.h"

namespace eng::ui {
namespace {

// A small hall-like layout: nested nodes, every widget kind, a scroll view.
const char* const kFixture = R"({
  "name": "root",
  "size": [1500, 750],
  "children": [
    { "name": "bottomLeftNode", "position": [10, 20], "children": [
      { "kind": "ImageView", "name": "coinBg", "picture": "hallScene/coinBg.png",
        "position": [180, 40], "children": [
        { "kind": "Button", "name": "addBtn", "tag": 6, "picture": "hallScene/addBtn.png",
          "pressed": "hallScene/addBtn_1.png", "position": [200, 25], "text": "add" },
        { "kind": "TextAtlas", "name": "coinTextAtlas", "text": "12:;",
          "charMap": "hallScene/storeNode/number_3.png", "cell": [22, 34], "startChar": "." }
      ] }
    ] },
    { "kind": "Text", "name": "title", "text": "hello", "fontSize": 30, "anchor": [0, 1],
      "z": 3, "visible": false, "color": [255, 0, 0] },
    { "kind": "TextField", "name": "TextField", "placeholder": "name", "maxLength": 4 },
    { "kind": "LoadingBar", "name": "LoadingBar", "picture": "hallScene/bar.png", "percent": 140 },
    { "kind": "Sprite", "name": "cell", "picture": "gameScene/pokeNode/number_1.png",
      "rect": [64, 0, 64, 85], "scale": [0.5, 2] },
    { "kind": "ScrollView", "name": "ScrollView", "size": [300, 200], "innerSize": [300, 900],
      "clipping": true, "children": [
      { "kind": "Button", "name": "itemBg_1", "picture": "hallScene/item.png" }
    ] },
    { "kind": "ListView", "name": "list", "size": [200, 100], "margin": 5, "children": [
      { "kind": "Panel", "name": "row0", "size": [200, 40] },
      { "kind": "Panel", "name": "row1", "size": [200, 40] }
    ] }
  ]
})";

class LayoutLoaderTest : public test::UiTest {};

TEST_F(LayoutLoaderTest, FixtureWidgetsAreFoundOneLevelAtATime) {
  // The loader is asked for a .csb name but reads the .json file under layouts/, so the text is
  // registered under that mapped path.
  FileUtils::getInstance()->addVirtualFile("layouts/hallScene.json", kFixture);
  Node* root = LayoutLoader::load("hallScene.csb");
  ASSERT_NE(root, nullptr);
  auto* add = dynamic_cast<Button*>(findChild(root, {"bottomLeftNode", "coinBg", "addBtn"}));
  ASSERT_NE(add, nullptr);
  // A list of names and a slash-separated path are two spellings of the same walk, so both must
  // reach the same node.
  EXPECT_EQ(add, findChild(root, "bottomLeftNode/coinBg/addBtn"));
  EXPECT_EQ(add->getTag(), 6);
  EXPECT_EQ(add->getTitleText(), "add");
  EXPECT_EQ(add->getNormalPicture(), "hallScene/addBtn.png");
  EXPECT_EQ(add->getPressedPicture(), "hallScene/addBtn_1.png");
  EXPECT_TRUE(add->isTouchEnabled());
  EXPECT_EQ(add->getPosition(), Vec2(200, 25));
  // A widget is not found by skipping a level.
  EXPECT_EQ(findChild(root, {"coinBg", "addBtn"}), nullptr);
  EXPECT_EQ(findChild(root, {"addBtn"}), nullptr);

  auto* atlas = findChildAs<TextAtlas>(root, "bottomLeftNode/coinBg/coinTextAtlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->getString(), "12:;");
  EXPECT_EQ(atlas->getStartChar(), '.');
  // Four characters in cells of 22 by 34 give a width of 4 * 22 = 88 and a height of one cell.
  EXPECT_EQ(atlas->getContentSize(), Size(88, 34));
}

TEST_F(LayoutLoaderTest, CommonAndKindFieldsAreApplied) {
  Node* root = LayoutLoader::loadFromText(kFixture, "fixture");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getContentSize(), Size(1500, 750));
  EXPECT_EQ(root->getAnchorPoint(), Vec2::ZERO);

  auto* title = findChildAs<Text>(root, "title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "hello");
  EXPECT_EQ(title->getFontSize(), 30.f);
  EXPECT_EQ(title->getAnchorPoint(), Vec2(0, 1));
  EXPECT_EQ(title->getLocalZOrder(), 3);
  EXPECT_FALSE(title->isVisible());
  EXPECT_EQ(title->getColor(), Color3B(255, 0, 0));

  auto* field = findChildAs<TextField>(root, "TextField");
  ASSERT_NE(field, nullptr);
  field->insertText("abcdef");
  // The fixture sets maxLength to 4, so inserting six letters keeps the first four instead of
  // refusing the whole text.
  EXPECT_EQ(field->getString(), "abcd");
  EXPECT_EQ(field->getPlaceHolder(), "name");

  auto* bar = findChildAs<LoadingBar>(root, "LoadingBar");
  ASSERT_NE(bar, nullptr);
  // The fixture asks for 140 percent; the bar clamps it to 100.
  EXPECT_EQ(bar->getPercent(), 100.f);

  auto* cell = findChildAs<Sprite>(root, "cell");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->getTextureRect(), Rect(64, 0, 64, 85));
  // The content size comes from the rect and leaves out the scale: it stays 64 by 85 although the
  // node is scaled by 0.5 and 2.
  EXPECT_EQ(cell->getContentSize(), Size(64, 85));
  EXPECT_EQ(cell->getScaleX(), 0.5f);
  EXPECT_EQ(cell->getScaleY(), 2.f);
}

TEST_F(LayoutLoaderTest, ScrollAndListChildrenLiveInTheirContainers) {
  Node* root = LayoutLoader::loadFromText(kFixture, "fixture");
  ASSERT_NE(root, nullptr);
  auto* scroll = findChildAs<ScrollView>(root, "ScrollView");
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->isClippingEnabled());
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(300, 900));
  Node* item = findChild(root, "ScrollView/itemBg_1");
  ASSERT_NE(item, nullptr);
  // The loader puts the entry's children in the inner container, not directly under the scroll
  // view. Lookups by path and by name on the scroll view still find them, so callers need not know
  // about the extra level.
  EXPECT_EQ(item->getParent(), scroll->getInnerContainer());
  EXPECT_EQ(scroll->getChildByName<Button*>("itemBg_1"), item);

  auto* list = findChildAs<ListView>(root, "list");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItems().size(), 2u);
  EXPECT_EQ(list->getItem(0)->getName(), "row0");
  // Items hang from the top, 5 apart.
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 60));
  // The list is 100 high and each row 40, so row0 sits at 100 - 40 = 60, and row1 at 60 - 5 - 40 =
  // 15.
  EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 15));
}

TEST_F(LayoutLoaderTest, MissingWidgetIsNullAndLogged) {
  Node* root = LayoutLoader::loadFromText(kFixture, "fixture");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(findChild(root, "bottomLeftNode/coinBg/nope"), nullptr);
  EXPECT_TRUE(logs->contains("no widget \"bottomLeftNode/coinBg/nope\""));
  // A null root is accepted and gives null, so the result of a failed load can be passed straight
  // to a lookup.
  EXPECT_EQ(findChild(nullptr, "a"), nullptr);
  // The node exists but is a Text, so the typed lookup gives null and logs a message of its own,
  // distinct from the one for a missing widget.
  EXPECT_EQ(findChildAs<Button>(root, "title"), nullptr);
  EXPECT_TRUE(logs->contains("widget \"title\" is not a"));
}

TEST_F(LayoutLoaderTest, MissingOrMalformedLayoutIsNullAndLogged) {
  EXPECT_EQ(LayoutLoader::load("noSuchLayout.csb"), nullptr);
  EXPECT_TRUE(logs->contains("no layout \"noSuchLayout.csb\" (layouts/noSuchLayout.json)"));
  EXPECT_EQ(LayoutLoader::loadFromText("{ not json", "broken.csb"), nullptr);
  EXPECT_EQ(LayoutLoader::loadFromText("[1, 2]", "array.csb"), nullptr);
  // Text that does not parse and valid JSON that is an array end in the same message, hence one
  // count for each of the two loads above.
  EXPECT_EQ(logs->count("is not a JSON object"), 2u);
}

// A layout is parsed once, but a file changed on disk loads as it is now,
// and one removed is missing again.
TEST_F(LayoutLoaderTest, ALayoutFileChangedOrRemovedOnDiskLoadsAsItIsNow) {
  // mkdtemp writes the generated name over the X characters, so this has to be a writable array
  // and not a pointer to a literal.
  char folder[] = "/tmp/layout_root_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string root = folder;
  const std::string file = root + "/layouts/panel.json";
  ASSERT_EQ(::mkdir((root + "/layouts").c_str(), 0755), 0);
  // Rewrites the whole file on each call and closes it before returning, so the next load sees
  // complete text. A failed ASSERT leaves only this lambda, not the test.
  auto write = [&](const char* text) {
    FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(text, out);
    std::fclose(out);
  };
  FileUtils::getInstance()->setDefaultResourceRootPath(root);
  write(R"({"name": "root", "children": [{"name": "first"}]})");
  Node* first = LayoutLoader::load("panel.csb");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(findChild(first, "first"), nullptr);
  // Loads the unchanged file a second time, so a tree built from an already parsed layout is
  // covered before the file is rewritten.
  EXPECT_NE(findChild(LayoutLoader::load("panel.csb"), "first"), nullptr);

  // The new text also differs in length from the first, so the two versions can be told apart even
  // if both writes get the same timestamp.
  write(R"({"name": "root", "children": [{"name": "second"}, {"name": "third"}]})");
  Node* changed = LayoutLoader::load("panel.csb");
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->getChildByName("first"), nullptr);
  EXPECT_NE(changed->getChildByName("third"), nullptr);

  // Besides making the layout missing, this empties the folder, which the rmdir calls at the end
  // need: they remove only empty directories, the inner one first.
  std::remove(file.c_str());
  EXPECT_EQ(LayoutLoader::load("panel.csb"), nullptr);
  EXPECT_TRUE(logs->contains("no layout \"panel.csb\""));
  // FileUtils is a singleton that outlives the test, so its root is reset before the folder it
  // points to is deleted.
  FileUtils::getInstance()->reset();
  ::rmdir((root + "/layouts").c_str());
  ::rmdir(folder);
}

TEST_F(LayoutLoaderTest, BadEntriesAreLoggedAndTheRestLoads) {
  const char* text = R"({"children": [
    {"kind": "Gizmo", "name": "odd"},
    {"kind": "Button", "name": "b", "tag": "six", "position": [1], "visible": 1},
    {"name": "ok", "tag": 3},
    42
  ]})";
  Node* root = LayoutLoader::loadFromText(text, "bad.csb");
  ASSERT_NE(root, nullptr);
  // An unknown kind costs the entry its widget class, not its place: a node with the given name is
  // still built.
  EXPECT_NE(findChild(root, "odd"), nullptr);
  EXPECT_TRUE(logs->contains("unknown kind \"Gizmo\""));
  Node* b = findChild(root, "b");
  ASSERT_NE(b, nullptr);
  // A field of the wrong type is dropped and the node keeps its default, here the invalid tag,
  // instead of the string being converted.
  EXPECT_EQ(b->getTag(), Node::INVALID_TAG);
  // The number 1 is not read as true; the node is visible because the bad field is ignored.
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(logs->contains("\"tag\" is not an integer"));
  EXPECT_TRUE(logs->contains("\"position\" is not an array of 2 numbers"));
  EXPECT_TRUE(logs->contains("\"visible\" is not true or false"));
  ASSERT_NE(findChild(root, "ok"), nullptr);
  EXPECT_EQ(findChild(root, "ok")->getTag(), 3);
  // Of the four entries, the bare 42 is the one that yields no node; the unknown kind and the
  // button with bad fields both count.
  EXPECT_EQ(root->getChildrenCount(), 3u);
}

TEST_F(LayoutLoaderTest, DeepNestingIsCutNotCrashed) {
  std::string text;
  const int depth = 5000;
  // Each level opens an object and an array, so the parser meets about 10000 nested brackets,
  // twice the number of nodes asked for.
  for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  Node* root = LayoutLoader::loadFromText(text, "deep.csb");
  // The parser itself may refuse such nesting; either way nothing crashes.
  if (root) {
    EXPECT_TRUE(logs->contains("nested deeper than"));
  }
}

// A shared sub-layout: the including entry's fields replace the included
// root's, its children come after the included ones; includes nest.
TEST_F(LayoutLoaderTest, IncludedLayoutIsBuiltInPlaceWithTheEntrysOwnFields) {
  FileUtils* files = FileUtils::getInstance();
  files->addVirtualFile("layouts/common/currencyBar.json", R"({"name": "currencyBar", "position": [10, 20],
    "tag": 4, "children": [
      {"kind": "TextAtlas", "name": "coinTextAtlas", "text": "0"},
      {"include": "common/addButton.csb"}
    ]})");
  files->addVirtualFile("layouts/common/addButton.json", R"({"kind": "Button", "name": "addBtn"})");
  // Both entries include the same file side by side, the first replacing the position and adding a
  // child, the second replacing just the name.
  Node* root = LayoutLoader::loadFromText(R"({"children": [
      {"include": "common/currencyBar.csb", "position": [300, 40], "children": [{"name": "extra"}]},
      {"include": "common/currencyBar.csb", "name": "topBar"}
    ]})", "shop.csb");
  ASSERT_NE(root, nullptr);
  Node* bar = findChild(root, "currencyBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPosition(), Vec2(300, 40));
  // The including entry gives no tag, so the included root's 4 stays.
  EXPECT_EQ(bar->getTag(), 4);
  EXPECT_NE(findChildAs<TextAtlas>(root, "currencyBar/coinTextAtlas"), nullptr);
  EXPECT_NE(findChildAs<Button>(root, "currencyBar/addBtn"), nullptr);
  // coinTextAtlas and addBtn come from the included layout, the latter through a nested include,
  // and extra is appended last, at index 2.
  ASSERT_EQ(bar->getChildrenCount(), 3u);
  EXPECT_EQ(bar->getChildren()[2]->getName(), "extra");
  Node* top = findChild(root, "topBar");
  ASSERT_NE(top, nullptr);
  // The first entry's position must not leak into the shared layout: this copy still has the
  // included file's own (10, 20).
  EXPECT_EQ(top->getPosition(), Vec2(10, 20));
  EXPECT_NE(findChild(root, "topBar/addBtn"), nullptr);
  // Including one layout twice from the same parent is legal and must not be mistaken for a layout
  // that includes itself.
  EXPECT_EQ(logs->count("layout error"), 0u);
}

// A layout is compiled once; one that includes a layout changed since
// loads with the change.
TEST_F(LayoutLoaderTest, ALayoutIncludingAChangedLayoutLoadsItAsItIsNow) {
  FileUtils* files = FileUtils::getInstance();
  files->addVirtualFile("layouts/common/badge.json", R"({"name": "badge", "children": [{"name": "old"}]})");
  files->addVirtualFile("layouts/card.json", R"({"name": "card", "children": [{"include": "common/badge.csb"}]})");
  ASSERT_NE(findChild(LayoutLoader::load("card.csb"), "badge/old"), nullptr);
  // The repeat load covers a reused compiled layout; only after it does the change below show that
  // such a layout is given up when stale.
  ASSERT_NE(findChild(LayoutLoader::load("card.csb"), "badge/old"), nullptr);
  // Only the included file changes. card.json keeps its text, so a check of the loaded file alone
  // would keep serving the old badge.
  files->addVirtualFile("layouts/common/badge.json", R"({"name": "badge", "children": [{"name": "new"}]})");
  Node* card = LayoutLoader::load("card.csb");
  EXPECT_NE(findChild(card, "badge/new"), nullptr);
  EXPECT_EQ(card->getChildByName("badge")->getChildByName("old"), nullptr);
}

// Built a few entries at a time, a layout gives the tree a load gives, its
// bad entries logged as they are reached; a layout that is not an object
// gives nothing to build.
TEST_F(LayoutLoaderTest, ALayoutBuiltAFewEntriesAtATimeIsTheLayoutLoadedAtOnce) {
  FileUtils::getInstance()->addVirtualFile("layouts/hallScene.json", kFixture);
  // Turns a tree into text, one line per node, indented by depth and holding name, tag and a mark
  // if hidden, so two trees can be compared as strings. Child order counts too.
  auto shape = [](Node* root) {
    std::string out;
    // A std::function held in a named variable lets the lambda call itself by reference.
    std::function<void(Node*, int)> walk = [&](Node* n, int depth) {
      out += std::string(static_cast<size_t>(depth), ' ') + n->getName() + "@" + std::to_string(n->getTag()) +
             (n->isVisible() ? "" : " hidden") + "\n";
      for (Node* c : n->getChildren()) walk(c, depth + 1);
    };
    walk(root, 0);
    return out;
  };
  const std::string loaded = shape(LayoutLoader::load("hallScene.csb"));
  auto layout = LayoutLoader::compile("hallScene.csb");
  ASSERT_NE(layout, nullptr);
  CompiledLayout::Build build(layout);
  // Starts at one because the call that returns true ends the loop without being counted.
  int steps = 1;
  while (!build.step(2)) ++steps;
  // The fixture has 14 entries with the root, so two per step takes about seven steps; the loose
  // bound just proves the work was split.
  EXPECT_GT(steps, 3);
  Node* root = build.take();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(shape(root), loaded);
  // take() hands the tree over once; a second call has nothing left to give.
  EXPECT_EQ(build.take(), nullptr);
  auto* list = findChildAs<ListView>(root, "list");
  ASSERT_NE(list, nullptr);
  // The shape covers children only, so this checks separately that rows built in steps were also
  // registered as list items.
  EXPECT_EQ(list->getItems().size(), 2u);

  FileUtils::getInstance()->addVirtualFile("layouts/odd.json", R"({"children": [{"kind": "Gizmo"}, 42]})");
  CompiledLayout::Build odd(LayoutLoader::compile("odd.csb"));
  // The root is an entry too. With one entry per step, the first call builds the root, the second
  // reaches Gizmo, and the third reaches 42 and returns true as the last, so each message appears
  // only after its own step.
  EXPECT_FALSE(odd.step(1));
  EXPECT_FALSE(logs->contains("unknown kind"));
  EXPECT_FALSE(odd.step(1));
  EXPECT_TRUE(logs->contains("unknown kind \"Gizmo\""));
  EXPECT_FALSE(logs->contains("an entry is not a JSON object"));
  EXPECT_TRUE(odd.step(1));
  EXPECT_TRUE(logs->contains("an entry is not a JSON object"));
  EXPECT_EQ(LayoutLoader::compile("none.csb"), nullptr);
  // Unlike load, compile gives null for a missing layout without logging it, leaving the report to
  // its caller.
  EXPECT_FALSE(logs->contains("no layout"));
}

TEST_F(LayoutLoaderTest, BadIncludesAreLoggedAndTheEntryBuiltWithoutThem) {
  FileUtils* files = FileUtils::getInstance();
  files->addVirtualFile("layouts/loopA.json", R"({"name": "a", "children": [{"include": "loopB.csb"}]})");
  files->addVirtualFile("layouts/loopB.json", R"({"name": "b", "children": [{"include": "loopA.csb"}]})");
  files->addVirtualFile("layouts/broken.json", "{ not json");
  // The first three entries carry names of their own so they can be found after their includes
  // fail. The last has none and takes "a" from the included root.
  Node* root = LayoutLoader::loadFromText(R"({"children": [
      {"include": "missing.csb", "name": "m"},
      {"include": 7, "name": "n"},
      {"include": "broken.csb", "name": "o"},
      {"include": "loopA.csb"}
    ]})", "host.csb");
  ASSERT_NE(root, nullptr);
  EXPECT_NE(findChild(root, "m"), nullptr);
  EXPECT_NE(findChild(root, "n"), nullptr);
  EXPECT_NE(findChild(root, "o"), nullptr);
  // The loop is cut where it comes round: that entry is built alone.
  Node* b = findChild(root, "a/b");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->getChildrenCount(), 1u);
  EXPECT_EQ(b->getChildren()[0]->getChildrenCount(), 0u);
  EXPECT_TRUE(logs->contains("no layout \"missing.csb\" to include (layouts/missing.json)"));
  EXPECT_TRUE(logs->contains("\"include\" is not a string"));
  EXPECT_TRUE(logs->contains("included \"broken.csb\" is not a JSON object"));
  EXPECT_TRUE(logs->contains("\"loopA.csb\" includes itself"));
  // A layout including itself from its own file is cut at once.
  files->addVirtualFile("layouts/self.json", R"({"name": "s", "children": [{"include": "self.csb"}]})");
  Node* self = LayoutLoader::load("self.csb");
  ASSERT_NE(self, nullptr);
  // The loaded layout's own name counts as already open, so the first include of it is refused.
  // Were the loop noticed one round later, this child would have a child of its own.
  EXPECT_EQ(self->getChildrenCount(), 1u);
  EXPECT_EQ(self->getChildren()[0]->getChildrenCount(), 0u);
}

// Runs without the fixture, since the mapping works on the name alone. A trailing .csb is replaced
// by .json, and a name without an extension just gains it. The dot in "dir.v2/file" belongs to a
// folder, so nothing is cut there.
TEST(LayoutFileName, MapsLayoutNamesToOurFiles) {
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"hallScene.csb", "layouts/hallScene.json"},
      {"roomCellNode.csb", "layouts/roomCellNode.json"},
      {"a/b.csb", "layouts/a/b.json"},
      {"plain", "layouts/plain.json"},
      {"dir.v2/file", "layouts/dir.v2/file.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutLoader::fileFor(c.name), c.file) << c.name;
}

}  // namespace
}  // namespace eng::ui
