// Counts the allocations of the whole process (every thread) while counting is on: through the
// sanitizer's allocation hooks in sanitized builds, which see malloc and operator new alike, and
// through a replaced operator new elsewhere.
#pragma once

#include <cstdint>

namespace AllocationCounter
{
void Start();
// The allocations since Start.
uint64_t Stop();
} // namespace AllocationCounter
