// HuxScript::TokenPool: storage for the short tokens a parse makes, in a few sizes, so that the
// thousands of names and values of a file cost no allocator call each (and none of the merging
// the allocator does later). Blocks are taken by the parser only, under the datum lock; a token's
// last holder gives its block back from any thread, without a lock. The storage lives as long as
// the process and is reused by later parses.
#pragma once

#include <cstddef>
#include <cstdint>

namespace HuxScript
{
namespace TokenPool
{
// The size class of a block of `bytes` (1 and up), or 0 when no class holds it.
uint32_t ClassOf(size_t bytes);
// Under the datum lock: a block of the class (null when none can be had).
void* Take(uint32_t sizeClass);
// From any thread: the block goes back to its class.
void Give(void* block, uint32_t sizeClass);
} // namespace TokenPool
} // namespace HuxScript
