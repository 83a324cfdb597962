/*
 * Registers "BoneCount", the one field that sets a skinned vertex program apart from its base. The
 * program library writes it when it derives a copy for another count.
 */
#include "XS/programs/XPsSkinnedVertProg.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsSkinnedVertProg = {
    0x97038477, 0xEEC7, 0x41D9, {0x97, 0xB4, 0xBD, 0x92, 0xE9, 0xA0, 0xB2, 0xC5}};

namespace
{
HRESULT RegisterSkinnedVertProgFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFUint16Descriptor::Field("BoneCount", &XPsSkinnedVertProg::m_boneCount, 6),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsSkinnedVertProg, XPsProg, 0, RegisterSkinnedVertProgFields)
