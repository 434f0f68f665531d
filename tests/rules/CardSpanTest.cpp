/*
 * Checks that CardSpan views card bytes in place: a null array or a count of zero or less gives an
 * empty run, a vector keeps its data pointer, and first clamps a cut longer than the run.
 */
#include "rules/CardSpan.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CardSpanTest, AMissingArrayOrACountOfNoneIsAnEmptyRun) {
  const signed char cards[] = {5, 18, 53};
  struct Case { const signed char* data; int count; int size; };
  const Case cases[] = {{cards, 3, 3}, {cards, 2, 2}, {cards, 0, 0}, {cards, -4, 0}, {nullptr, 3, 0}};
  for (const Case& c : cases) {
    const CardSpan span(c.data, c.count);
    EXPECT_EQ(span.size(), c.size) << c.count;
    EXPECT_EQ(span.end() - span.begin(), c.size) << c.count;
    EXPECT_EQ(span.empty(), c.size == 0) << c.count;
  }
}

TEST(CardSpanTest, VectorsAndArraysAreViewedInPlaceAndCutWithFirst) {
  const std::vector<signed char> hand{3, 4, 5, 6};
  const CardSpan span = hand;
  EXPECT_EQ(span.data(), hand.data());
  EXPECT_EQ(span.size(), 4);
  EXPECT_EQ(span.first(2).size(), 2);
  EXPECT_EQ(span.first(9).size(), 4);
  EXPECT_EQ(span[3], 6);
  const signed char bottom[8] = {1, 2, 3};
  // The size comes from the array type, so the five elements left at zero count as well.
  EXPECT_EQ(CardSpan(bottom).size(), 8);
  EXPECT_TRUE(CardSpan(std::vector<signed char>{}).empty());
}
