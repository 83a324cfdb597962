#include "XS/programs/XPsSkinnedVertProg.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsSkinnedVertProg = {
    0x97038477, 0xEEC7, 0x41D9, {0x97, 0xB4, 0xBD, 0x92, 0xE9, 0xA0, 0xB2, 0xC5}};

namespace
{
HRESULT RegisterSkinnedVertProgFields(HuxClass* record)
{
    static const XFieldRecord kBoneCount =
        XSFUint16Descriptor::Field("BoneCount", &XPsSkinnedVertProg::m_boneCount, 6);
    XSFUint16Descriptor::Add(record, &kBoneCount);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsSkinnedVertProg, XPsProg, 0, RegisterSkinnedVertProgFields)
