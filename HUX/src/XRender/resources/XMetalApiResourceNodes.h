// Where the node classes keep what the Metal API resource manager resets: the 32-bit API handle
// of texture stages, index sets, programs, prototypes, geometry batches and palettes, and the
// cached buffer of geometry sets, index sets and programmable shapes. Null for a node of
// another class.
#pragma once

#include <cstdint>

class XContainer;

uint32_t* XMetalNodeApiHandle(XContainer* node);
// The buffer kinds' field: geometry set (6), game geometry (7), index set (8), shape (9).
void** XMetalNodeBuffer(XContainer* node, uint32_t kind);
