#pragma once
#include <cstdint>

// One player's equipped dress-up items: card skin, head frame, clock and chat
// bubble, each an id of its family (defaults 5200, 5400, 5600, 5800).
struct DressUp {
  int poke = 5200;
  int head = 5400;
  int clock = 5600;
  int bubble = 5800;
};

// The chat id that carries the items to the other players:
// -((poke - 5200) * 1000000 + (head - 5400) * 10000 + (clock - 5600) * 100 + (bubble - 5800)),
// 0 for the defaults. False (packed unchanged) for an item outside its family
// or an offset the packing cannot carry (a skin offset above 199, another
// above 99).
bool packDressUp(const DressUp& items, int32_t& packed);

// The items of a received chat id below 0; false (out unchanged) when they
// do not fall in their families.
bool unpackDressUp(int32_t packed, DressUp& out);
