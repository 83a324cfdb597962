/*
 * Registers a texture stage that adds one field, a reference to an image.
 */
#include "XS/textures/XScreenCopy.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSTextureSubTypes.h"

const CLSID CLSID_XScreenCopy = {
    0x8D86D960, 0x1AE0, 0x4F3A, {0x99, 0xDA, 0x40, 0xDF, 0xC4, 0x16, 0x67, 0x58}};

namespace
{
HRESULT RegisterScreenCopyFields(HuxClass* record)
{
    using C = XScreenCopy;
    // 13 is the first number after the stage's 0 to 12; XTextureMap gives it to "Texture", without
    // a clash because the two are siblings.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("Image", &C::m_image, 13, {.subType = &g_SubType_XImage}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XScreenCopy, XTextureStage, 0, RegisterScreenCopyFields)
