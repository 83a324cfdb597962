/*
 * Registers the alpha and colour booleans of XAnimInfo as container fields 0 and 1, each tied by
 * name to its member; the closing macro hands that registration function to the class definition.
 */
#include "XSAnim/XAnimInfo.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XSAnim/XSAnimClassRecord.h"

const CLSID CLSID_XAnimInfo = {0x49B3235E, 0x87E8, 0x4901, {0xA0, 0xF0, 0xB4, 0xFF, 0xE2, 0x92, 0x50, 0x74}};

namespace
{
HRESULT RegisterAnimInfoFields(HuxClass* record)
{
    using I = XAnimInfo;
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("HasAnimatedAlpha", &I::m_hasAnimatedAlpha, 0),
        XSFBoolDescriptor::Field("HasAnimatedColor", &I::m_hasAnimatedColor, 1),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSANIM_DEFINE_CONTAINER_CLASS(XAnimInfo, RegisterAnimInfoFields)
