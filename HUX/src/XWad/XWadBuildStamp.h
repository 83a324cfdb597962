// The process-wide build stamp that ties variant wads to the base wads they were built with:
// six values, all unset at first. A base wad (variant 0) sets it; a variant wad opens only
// against a fully set stamp equal to its own. Wads are opened at start-up, but the stamp is
// locked so a late open on another thread cannot see it half written.
#pragma once

#include <cstdint>

#include "XWad/XWadFormat.h"

namespace XWadBuildStamp
{
// Whether a wad of this variant and stamp may open against the current stamp.
bool Accepts(uint32_t variant, const uint16_t stamp[XWadFormat::kStampCount]);
// A base wad that opened sets the stamp to its own; other variants change nothing.
void Commit(uint32_t variant, const uint16_t stamp[XWadFormat::kStampCount]);
void Get(uint16_t out[XWadFormat::kStampCount]);
// Back to all unset (tests and tools that open wads of several builds in one run).
void Reset();
} // namespace XWadBuildStamp
