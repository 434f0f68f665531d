// Reading task-list answers as the task dialog does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/state/TaskData.h"
#include "net/proto/QzDataX.h"
#include "rewards/TaskListAnswer.h"
#include "tools/fakeserver/RecordLists.h"

namespace {

// Record keys are small negative numbers kept in an unsigned short, so the cast wraps them modulo
// 65536: -599 becomes 64937.
constexpr unsigned short key(int k) { return static_cast<unsigned short>(k); }

std::unique_ptr<IDataX> element(int id, int category, int extra = 0) {
  auto e = std::make_unique<QzDataX>();
  e->PutShort(key(-599), static_cast<int16_t>(category));
  e->PutInt(key(-598), id);
  e->PutInt(key(-519), extra);
  return e;
}

std::unique_ptr<IDataX> answer(int result, std::vector<std::unique_ptr<IDataX>> elements) {
  auto r = std::make_unique<QzDataX>();
  r->PutInt(key(-198), result);
  // An empty vector writes no list field at all, so answer(0, {}) is a successful result without a
  // list, which read() refuses.
  if (!elements.empty()) fake::putRecords(*r, -591, elements);
  return r;
}

std::vector<std::unique_ptr<IDataX>> elements(std::initializer_list<std::pair<int, int>> idsAndCategories) {
  std::vector<std::unique_ptr<IDataX>> out;
  for (auto [id, category] : idsAndCategories) out.push_back(element(id, category, 7));
  return out;
}

// The first element's category 1 makes the answer daily even though the second element says 2. The
// element with kTaskIdActive is taken out of the list and sets haveActive instead, so three
// elements leave two tasks.
TEST(TaskListAnswerTest, TheFirstElementNamesTheCategoryOfTheWholeAnswer) {
  TaskListAnswer read;
  ASSERT_TRUE(read.read(answer(0, elements({{1, 1}, {2, 2}, {kTaskIdActive, 2}})).get()));
  EXPECT_EQ(read.category, kTaskCategoryDaily);
  ASSERT_EQ(read.tasks.size(), 2u);
  EXPECT_EQ(read.tasks[1].extraAward, 7);
  EXPECT_TRUE(read.haveActive);
}

// Under category 2 the same id is an ordinary task: it stays in the list and haveActive stays
// false. Each element still carries 7 as its extra award, yet it reads back as 0.
TEST(TaskListAnswerTest, AchievementsKeepTaskThirtyNineAndCarryNoExtraAward) {
  TaskListAnswer read;
  ASSERT_TRUE(read.read(answer(0, elements({{kTaskIdActive, 2}, {5, 2}})).get()));
  EXPECT_EQ(read.category, kTaskCategorySystem);
  ASSERT_EQ(read.tasks.size(), 2u);
  EXPECT_EQ(read.tasks[0].extraAward, 0);
  EXPECT_FALSE(read.haveActive);
}

TEST(TaskListAnswerTest, AnOnlyActivityTaskLeavesTheListEmpty) {
  TaskListAnswer read;
  ASSERT_TRUE(read.read(answer(0, elements({{kTaskIdActive, 1}})).get()));
  EXPECT_TRUE(read.tasks.empty());
  EXPECT_TRUE(read.haveActive);
}

// One reader takes the failures in turn: null, a non-zero result, no list, the unknown category 3
// and no result field.
TEST(TaskListAnswerTest, FailedAnswersChangeNothing) {
  TaskListAnswer read;
  EXPECT_FALSE(read.read(nullptr));
  EXPECT_FALSE(read.read(answer(1, elements({{1, 1}})).get()));
  EXPECT_FALSE(read.read(answer(0, {}).get()));
  EXPECT_FALSE(read.read(answer(0, elements({{1, 3}})).get()));
  auto noResult = std::make_unique<QzDataX>();
  EXPECT_FALSE(read.read(noResult.get()));
  EXPECT_TRUE(read.tasks.empty());
}

}  // namespace
