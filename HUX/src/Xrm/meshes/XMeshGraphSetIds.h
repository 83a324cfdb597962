// The graph-set id under which a mesh's bundle keeps its node graph; the animation parts have
// theirs in the animation module (XSAnim/XAnimGraphSetIds.h).
#pragma once

#include "XBase/HuxTypes.h"

extern const GUID GUID_GeometryGraph; // the mesh's node graph
