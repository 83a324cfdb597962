// The girders' draw handler: one shared quad, one fixed pipeline and a 64-byte uniform block
// per girder (centre, angle, colour, size and texture repeat) in a buffer all girder sets
// share, in a range of its own for each draw of a frame, each girder one draw of six vertices
// with its kind's texture over the damage textures. Run by the threaded Metal draw action for
// an XGirderGeomSet.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

class XGirderGeomSet;
struct XGirderRecord;
struct XWorldDrawContext;

// The bytes of one girder's block.
constexpr uint32_t kGirderBlockBytes = 64;

// 0; 0x80004005 without a current record or shape.
HRESULT XMetalDrawGirderSet(const XWorldDrawContext& context, XGirderGeomSet* set);
// Girder set draws refused since the device was made: a frame had taken every range of the
// shared buffer it may.
uint64_t XGirderRefusedDraws();
// How many of the set's girders are drawn: GirdersCount, within the set's capacity and the
// records it holds.
uint32_t XGirderDrawnCount(const XGirderGeomSet& set);
// The girder's block as the shader reads it (the water height at 48 and the rest not written).
void XGirderWriteBlock(const XGirderGeomSet& set, const XGirderRecord& girder, uint8_t* block);
