#pragma once
#include <string>

// Head pictures "common/headBoy_N.png" and "common/headGirl_N.png", N = 1..kHeadPictureCount.
constexpr int kHeadPictureCount = 8;

// The head picture of a sex ('m' male, anything else female) and a head index
// given as decimal text "0".."7". Any other text (not a number, out of range,
// trailing characters) shows the first picture.
std::string headPicturePath(char sex, const std::string& headIndex);
