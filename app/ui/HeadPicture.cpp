/*
 * Turns a one-digit index into a path numbered from 1: "7" gives picture 8, "8" falls back to 1.
 */
#include "app/ui/HeadPicture.h"

#include "app/state/TextHelpers.h"

std::string headPicturePath(char sex, const std::string& headIndex) {
  int index = 0;
  if (headIndex.size() == 1 && headIndex[0] >= '0' && headIndex[0] < '0' + kHeadPictureCount) {
    index = headIndex[0] - '0';
  }
  return format(sex == 'm' ? "common/headBoy_%d.png" : "common/headGirl_%d.png", index + 1);
}
