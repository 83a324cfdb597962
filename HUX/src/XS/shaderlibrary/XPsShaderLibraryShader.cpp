/*
 * Registers the node's one reference and answers the node's name by asking the referenced
 * instance, so no separate name is kept that could disagree with it.
 */
#include "XS/shaderlibrary/XPsShaderLibraryShader.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSSceneDataSubTypes.h"

const CLSID CLSID_XPsShaderLibraryShader = {
    0xC826BE18, 0xEB9F, 0x45FD, {0x9E, 0x5A, 0xBF, 0x5F, 0xBB, 0xA7, 0x06, 0x15}};

namespace
{
HRESULT RegisterPsShaderLibraryShaderFields(HuxClass* record)
{
    using C = XPsShaderLibraryShader;
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("ShaderInstance", &C::m_shaderInstance, 0,
                                {.subType = &g_SubType_XPsShaderInstance}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsShaderLibraryShader, XShaderLibraryNode, 0, RegisterPsShaderLibraryShaderFields)

const XString& XPsShaderLibraryShader::GetShaderName()
{
    // Null may be passed on as it is, since ShaderNameOf handles it along with objects of another
    // class.
    return ShaderNameOf(m_shaderInstance.Get());
}
