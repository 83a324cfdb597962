/*
 * Registers the redirect's two fields, the alias and the reference to the programmable instance it
 * leads to; following the reference is left to the code that reads the node.
 */
#include "XS/shaderlibrary/XPsShaderLibraryRedirect.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSSceneDataSubTypes.h"

const CLSID CLSID_XPsShaderLibraryRedirect = {
    0x45E125F4, 0xA3AD, 0x46A2, {0xA0, 0x34, 0x73, 0x51, 0x59, 0xB2, 0x44, 0x58}};

namespace
{
HRESULT RegisterPsShaderLibraryRedirectFields(HuxClass* record)
{
    using C = XPsShaderLibraryRedirect;
    // Numbers start at 0 because the base node registers no fields of its own.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &C::m_name, 0),
        XSFCtrDescriptor::Field("RedirectToPsShader", &C::m_redirectToPsShader, 1,
                                {.subType = &g_SubType_XPsShaderInstance}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsShaderLibraryRedirect, XShaderLibraryNode, 0,
                          RegisterPsShaderLibraryRedirectFields)
