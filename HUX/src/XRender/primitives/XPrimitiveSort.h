// The draw order and batching of a primitive layer: the comparison its flush sorts the layer's
// pointer array with, the sort itself, the grouping of sorted records into batches and the
// resolution of records that read their textures through references. The flush runs these in
// that order; none of them moves a record or allocates.
#pragma once

#include <cstdint>

#include "XRender/primitives/XPrimitive.h"

// Negative: a draws before b; positive: after; zero: either. Keys first, then depth (within
// 1e-9), texture identity and creation order, with the exceptions kinds and lines make.
int ComparePrimitives(const XPrimitive* a, const XPrimitive* b);

// Sorts order[0..count) by ComparePrimitives, not stably. The comparison is not transitive for
// every mix of kinds (lines compare only their widths), so the sort stays inside the array and
// ends whatever the comparison answers.
void SortPrimitives(XPrimitive** order, uint64_t count);

// Whether m may be drawn in the batch that head opened.
bool JoinsBatch(const XPrimitive& head, const XPrimitive& m);

// Gives each sorted record its batchSize: the record count of the batch it heads, 0 for a
// member and for an empty record (kind 0, which also ends the batch before it). Answers the
// number of batches.
uint64_t GroupPrimitiveBatches(XPrimitive* const* order, uint64_t count);

// Copies the textures and texture rectangle of every record with kPrimitiveFlag_Indirect from
// what its references point at, and clears the flag.
void ResolveIndirectPrimitives(XPrimitive* const* order, uint64_t count);
