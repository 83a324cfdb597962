/*
 * Registers the skeleton reference, the visibility byte and the frame marker as fields 5 to 7 of
 * the skin. The class macro is given the same 2 that Visible carries as its Schema attribute.
 */
#include "XS/skinning/XSkin.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XSkin = {0x428C389D, 0xF4F7, 0x41BD, {0xAA, 0x94, 0x35, 0x9E, 0xAD, 0x62, 0xDF, 0x6E}};

namespace
{
const XSFieldAttributes kVisibleAttributes("Schema", "2");

HRESULT RegisterSkinFields(HuxClass* record)
{
    // Skeleton is declared with the XNode subtype, not XSkeleton, so the field's type alone does
    // not promise a skeleton. The defaults 1 and kNoFrameProcessed equal the member initialisers.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("Skeleton", &XSkin::m_skeleton, 5, {.subType = &g_SubType_XNode}),
        XSFUint8Descriptor::Field(
            "Visible", &XSkin::m_visible, 6,
            {.attributes = kVisibleAttributes.Get(), .defaultValue = XFieldDefault(uint8_t(1))}),
        XSFUint32Descriptor::Field(
            "LastFrameProcessed", &XSkin::m_lastFrameProcessed, 7,
            {.flags = kXSField_Runtime, .defaultValue = XFieldDefault(XSkin::kNoFrameProcessed)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSkin, XInteriorNode, 2, RegisterSkinFields)
