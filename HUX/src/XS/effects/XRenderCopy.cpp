#include "XS/effects/XRenderCopy.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSTextureSubTypes.h"

const CLSID CLSID_XRenderCopy = {
    0xDB38E73B, 0x29E7, 0x4F11, {0x8C, 0x38, 0x8F, 0xAF, 0xEA, 0x88, 0x29, 0x7A}};

namespace
{
HRESULT RegisterRenderCopyFields(HuxClass* record)
{
    using C = XRenderCopy;
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("Image", &C::m_image, 9, {.subType = &g_SubType_XImage}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XRenderCopy, XShape, 0, RegisterRenderCopyFields)
