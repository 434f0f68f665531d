#pragma once
#include <gtest/gtest.h>

#include <string>

namespace eng::test {

// A test name from a case's description, as gtest allows one: the words run
// together, each capitalised ("move to" gives "MoveTo", "rotated 90" gives
// "Rotated90").
std::string caseName(const std::string& what);

// Names each case of a parameterised test by its `what` field.
struct NameByWhat {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return caseName(info.param.what);
  }
};

}  // namespace eng::test
