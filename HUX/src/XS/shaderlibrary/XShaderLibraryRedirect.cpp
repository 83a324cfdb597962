/*
 * Registers the alias and the target reference of a redirect to a shading-language instance, the
 * counterpart of the programmable redirect with a different target type.
 */
#include "XS/shaderlibrary/XShaderLibraryRedirect.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSShaderSubTypes.h"

const CLSID CLSID_XShaderLibraryRedirect = {
    0xFD8932C6, 0x8BA9, 0x4D85, {0xAA, 0x6C, 0xF3, 0x9A, 0xD6, 0xF5, 0xF0, 0xCA}};

namespace
{
HRESULT RegisterShaderLibraryRedirectFields(HuxClass* record)
{
    using C = XShaderLibraryRedirect;
    // The target's field name differs from the programmable redirect's, so the two tables are not
    // interchangeable.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &C::m_name, 0),
        XSFCtrDescriptor::Field("RedirectToSlShader", &C::m_redirectToSlShader, 1,
                                {.subType = &g_SubType_XSlShaderInstance}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XShaderLibraryRedirect, XShaderLibraryNode, 0, RegisterShaderLibraryRedirectFields)
