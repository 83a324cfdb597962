// The particle set's draw handler: it draws nothing itself, but adds one entry for the set to
// the transparent-effects batch and writes the set's quads into the batch's vertex buffer,
// which the render manager draws after the task's bins. Run by the threaded Metal draw action
// for an XPsParticleSet.
#pragma once

#include "XBase/HuxTypes.h"

class XPsParticleSet;
struct XWorldDrawContext;

// 0; 0x80004005 without a current record. A set that does not fit in the batch is left out of
// this frame.
HRESULT XMetalDrawParticleSet(const XWorldDrawContext& context, XPsParticleSet* set);
