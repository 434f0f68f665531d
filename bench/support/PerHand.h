#pragma once
// Per-hand timing of a rules call over a fixed set of inputs (hands with
// their last plays). Each benchmark iteration is one scan that times every
// input once, as a batch of calls; an input's time is its best batch over
// all scans, so that a batch the machine preempted does not count.
// Reports, per call: the median and the worst input in µs, the candidates
// (mean and most) and the heap allocations.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>

// call(i) runs the call on input i and answers its number of candidates.
void timePerHand(benchmark::State& state, size_t inputs, const std::function<size_t(size_t)>& call);
