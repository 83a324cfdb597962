/*
 * Gives the expanded animation options their class id and a class record with a single stream
 * field, the 32-bit flag word, registered through the module's shared class macro.
 */
#include "XSAnim/XExpandedAnimInfo.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XSAnim/XSAnimClassRecord.h"

const CLSID CLSID_XExpandedAnimInfo = {
    0xB7E3033D, 0x2B53, 0x4D5C, {0x81, 0x6B, 0x24, 0x1F, 0xC3, 0x31, 0x44, 0x27}};

namespace
{
HRESULT RegisterExpandedAnimInfoFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Flags", &XExpandedAnimInfo::m_flags, 0),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSANIM_DEFINE_CONTAINER_CLASS(XExpandedAnimInfo, RegisterExpandedAnimInfoFields)
