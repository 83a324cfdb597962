/*
 * Registers the library path of a shader library resource and answers it unchanged as source and
 * as output.
 */
#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleShaderLibResource.h"

#include "XCtr/XSFStringDescriptor.h"

namespace
{
using R = XBundleShaderLibResource;
// Equals XInteriorNode's count plus 26, the first index after the base node's rows.
constexpr uint8_t kFirst = XBundleNode::kFieldCount;

HRESULT RegisterShaderLibResourceFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("ShaderLibPath", &R::m_shaderLibPath, kFirst),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kDescriptor = {
    "XBundleShaderLibResource", 0, sizeof(XBundleShaderLibResource), nullptr, nullptr, 0, 0, 0, nullptr};
XContainerClass g_record(&kDescriptor, XBundleNode::GetStaticClass(),
                         &XContainerFactory<XBundleShaderLibResource>, &RegisterShaderLibResourceFields);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XContainerClass* XBundleShaderLibResource::GetStaticClass()
{
    return &g_record;
}

XString XBundleShaderLibResource::GetSourcePath()
{
    return m_shaderLibPath;
}

XString XBundleShaderLibResource::GetOutputName()
{
    // There is no file-name step: "fx/common.lib" comes back with its directory and without an
    // added ".hux".
    return m_shaderLibPath;
}

uint32_t XBundleShaderLibResource::GetRenderFlags()
{
    // The bitmap and mesh words inherited from the base node are not consulted.
    return 0;
}
