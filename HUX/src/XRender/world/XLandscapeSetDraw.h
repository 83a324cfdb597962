// The landscape's draw handler: binds the set's shared vertex and index buffers, one of the
// three fixed landscape pipelines (background, main, foreground, chosen by the record's vertex
// function), the damage textures and the set's uniform block, and draws each listed cell as six
// indices of its seven. Run by the threaded Metal draw action for an XLandscapeGeomSet.
#pragma once

#include "XBase/HuxTypes.h"

class XLandscapeGeomSet;
struct XWorldDrawContext;

// 0; 0x80004005 without a current record or shape.
HRESULT XMetalDrawLandscapeSet(const XWorldDrawContext& context, XLandscapeGeomSet* set);
