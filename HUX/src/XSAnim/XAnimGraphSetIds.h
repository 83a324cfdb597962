// The graph-set ids under which a mesh's bundle keeps its animation parts; the mesh descriptor
// looks each part up by its id.
#pragma once

#include "XBase/HuxTypes.h"

extern const GUID GUID_AnimClipLibrary;  // an XAnimClipLibrary
extern const GUID GUID_AnimInfo;         // an XAnimInfo
extern const GUID GUID_ExpandedAnimInfo; // an XExpandedAnimInfo
extern const GUID GUID_PaperClipLibrary; // an XPaperClipLibrary
