// The game rendering's creation callbacks, registered by the application under the names
// bundles call them by: the custom-draw resources (descriptor and instance), the two
// post-processing geometries and the ninja rope's descriptor. The custom-draw and rope
// descriptors hold an empty interior node (code fills their instances); a custom-draw instance
// shows a group of its own under a unit transform.
#pragma once

#include "XBase/HuxTypes.h"

class IXBaseResourceDescriptor;
class IXResourceInstance;

typedef HRESULT (*RenderDescriptorCallback)(IXBaseResourceDescriptor* descriptor);
typedef HRESULT (*RenderInstanceCallback)(IXResourceInstance* instance);

// An empty interior node as the custom descriptor's graph; E_FAIL for any other descriptor.
HRESULT CreateEmptyCustomGraph(IXBaseResourceDescriptor* descriptor);
// A new group under a unit transform as the custom instance's content; E_FAIL for any other.
HRESULT CreateCustomDrawGroup(IXResourceInstance* instance);

constexpr RenderDescriptorCallback CustomDrawCreate = &CreateEmptyCustomGraph;
constexpr RenderInstanceCallback CustomDrawInstance = &CreateCustomDrawGroup;
// The post-processor's combine pass ("RenderFinalPass") and effect pass ("PP_Sepia").
HRESULT CreatePostProcessGeometry(IXResourceInstance* instance);
HRESULT CreatePPSepiaGeometry(IXResourceInstance* instance);
constexpr RenderDescriptorCallback NinjaRopeCreate = &CreateEmptyCustomGraph;
