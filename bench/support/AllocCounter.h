#pragma once
#include <cstdint>

// Heap allocations made through operator new since the program started
// (this executable replaces the global operator new to count them).
uint64_t allocationCount();
