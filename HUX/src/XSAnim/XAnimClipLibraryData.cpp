/*
 * Describes a whole animation library to the container system as a name, one reference to an
 * attribute map and an array of clips.
 */
#include "XSAnim/XAnimClipLibraryData.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XSAnim/XAnimClip.h"
#include "XSAnim/XAttributeMap.h"
#include "XSAnim/XSAnimClassRecord.h"

const CLSID CLSID_XAnimClipLibraryData = {
    0xF550A898, 0xEA59, 0x4C29, {0xB5, 0xAF, 0xD7, 0xB9, 0x52, 0x14, 0x83, 0xAE}};

namespace
{
HRESULT RegisterLibraryDataFields(HuxClass* record)
{
    using L = XAnimClipLibraryData;
    // The subtype options name the class expected behind each reference, which the member types do
    // not show: m_attributeMap is only an IXSerializable pointer.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &L::m_name, 0),
        XSFCtrDescriptor::Field("AttributeMap", &L::m_attributeMap, 1, {.subType = &g_SubType_XAttributeMap}),
        XMFCtrDescriptor::Field("AnimClips", &L::m_animClips, 2, {.subType = &g_SubType_XAnimClip}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSANIM_DEFINE_CONTAINER_CLASS(XAnimClipLibraryData, RegisterLibraryDataFields)
