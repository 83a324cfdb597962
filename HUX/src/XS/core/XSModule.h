// The "XS" module: the scene-graph containers (nodes, cores, transforms, vertex-data and index
// sets, and the shader, image and light classes that join them). Its record names the module
// in every class descriptor of the scene vocabulary; it has no start operations of its own.
#pragma once

#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

extern const GUID GUID_XS;
extern HuxModule g_XSModule;
extern XUnitContext g_XSUnitContext;
