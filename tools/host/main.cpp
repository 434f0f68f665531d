// Headless host: plays the engine's platform entry and prints what the screens show.
#include <cstdio>

#include "engine/core/Log.h"

int main() {
  eng::log("host: no scene yet");
  return 0;
}
