/*
 * Registers the single array of the shared texture set, with the same element type as the
 * instance's own Textures field.
 */
#include "XS/shaderinstances/XPsTextureReferenceSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSProgSubTypes.h"

const CLSID CLSID_XPsTextureReferenceSet = {
    0x2A2BC321, 0x1931, 0x43F5, {0x66, 0xD6, 0x3E, 0xDF, 0x8F, 0x0E, 0xB9, 0xF3}};

namespace
{
HRESULT RegisterTextureReferenceSetFields(HuxClass* record)
{
    // The one entry has number 0 and matches a kFieldCount of 1; a second field would change both.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Textures", &XPsTextureReferenceSet::m_textures, 0,
                                {.subType = &g_SubType_XPsTextureReference}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsTextureReferenceSet, XContainer, 0, RegisterTextureReferenceSetFields)
