// The game rendering's creation callbacks, registered by the application under the names
// bundles call them by: the custom-draw resources (descriptor and instance), the two
// post-processing geometries and the ninja rope's descriptor. Until the game's rendering and
// the rope are built, one callback of each kind that adds nothing and answers 0 stands for them.
#pragma once

#include "XBase/HuxTypes.h"

class IXBaseResourceDescriptor;
class IXResourceInstance;

typedef HRESULT (*RenderDescriptorCallback)(IXBaseResourceDescriptor* descriptor);
typedef HRESULT (*RenderInstanceCallback)(IXResourceInstance* instance);

HRESULT SetUpNoRenderDescriptor(IXBaseResourceDescriptor* descriptor);
HRESULT CreateNoRenderGeometry(IXResourceInstance* instance);

constexpr RenderDescriptorCallback CustomDrawCreate = &SetUpNoRenderDescriptor;
constexpr RenderInstanceCallback CustomDrawInstance = &CreateNoRenderGeometry;
// The post-processor's combine pass ("RenderFinalPass") and effect pass ("PP_Sepia").
HRESULT CreatePostProcessGeometry(IXResourceInstance* instance);
HRESULT CreatePPSepiaGeometry(IXResourceInstance* instance);
constexpr RenderDescriptorCallback NinjaRopeCreate = &SetUpNoRenderDescriptor;
