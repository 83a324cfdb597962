/*
 * Describes an animation clip to the container system through one table of a string, a float and
 * an array of child containers.
 */
#include "XSAnim/XAnimClip.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XSAnim/XAnimChannel.h"
#include "XSAnim/XSAnimClassRecord.h"

const CLSID CLSID_XAnimClip = {0x96CBA2AC, 0x6BA4, 0x4768, {0xB9, 0xF0, 0x8C, 0xE3, 0x4B, 0x0D, 0xEB, 0xB7}};
const XSubTypeRecord g_SubType_XAnimClip = {"XAnimClip", 0, nullptr};

namespace
{
HRESULT RegisterClipFields(HuxClass* record)
{
    using C = XAnimClip;
    // The subtype option marks the elements of AnimChannels as XAnimChannel objects; the positions
    // 0 to 2 follow the order of the members in the class.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &C::m_name, 0),
        XSFFloat32Descriptor::Field("Duration", &C::m_duration, 1),
        XMFCtrDescriptor::Field("AnimChannels", &C::m_animChannels, 2, {.subType = &g_SubType_XAnimChannel}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSANIM_DEFINE_CONTAINER_CLASS(XAnimClip, RegisterClipFields)
