/*
 * Registers the reference to a shading-language instance and takes the node's name from that
 * instance at each call, so renaming the instance renames the node.
 */
#include "XS/shaderlibrary/XShaderLibraryShader.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSShaderSubTypes.h"

const CLSID CLSID_XShaderLibraryShader = {
    0x153777C5, 0xA4D4, 0x4CC0, {0x89, 0xA0, 0x5C, 0x4E, 0x9E, 0x4E, 0x50, 0x74}};

namespace
{
HRESULT RegisterShaderLibraryShaderFields(HuxClass* record)
{
    using C = XShaderLibraryShader;
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("ShaderInstance", &C::m_shaderInstance, 0,
                                {.subType = &g_SubType_XSlShaderInstance}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XShaderLibraryShader, XShaderLibraryNode, 0, RegisterShaderLibraryShaderFields)

const XString& XShaderLibraryShader::GetShaderName()
{
    // The null and class checks are made in ShaderNameOf, so a misplaced object yields the empty
    // string.
    return ShaderNameOf(m_shaderInstance.Get());
}
