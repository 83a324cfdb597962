// Program-wide allocation count of a benchmark program: linking BenchAllocations replaces the
// program's operator new, plain and aligned, so that every allocation of the program (the
// engine's included) adds one here. A benchmark reads it before and after what it measures.
#pragma once

#include <atomic>
#include <cstdint>

extern std::atomic<uint64_t> g_allocations;
