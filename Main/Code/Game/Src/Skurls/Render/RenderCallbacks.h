// The game rendering's creation callbacks, registered by the application under the names
// bundles call them by: the custom-draw resources (descriptor and instance), the two
// post-processing geometries and the ninja rope's descriptor. Until the game's rendering and
// the rope are built they add nothing and answer 0.
#pragma once

#include "XBase/HuxTypes.h"

class IXBaseResourceDescriptor;
class IXResourceInstance;

HRESULT CustomDrawCreate(IXBaseResourceDescriptor* descriptor);
HRESULT CustomDrawInstance(IXResourceInstance* instance);
HRESULT CreatePostProcessGeometry(IXResourceInstance* instance);
HRESULT CreatePPSepiaGeometry(IXResourceInstance* instance);
HRESULT NinjaRopeCreate(IXBaseResourceDescriptor* descriptor);
