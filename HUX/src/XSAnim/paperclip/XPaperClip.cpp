/*
 * Gives the paper clip its class id and subtype record and describes its seven stream fields, from
 * which a loaded clip gets its name, frame layout, drawing order and frame values.
 */
#include "XSAnim/paperclip/XPaperClip.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XSAnim/XSAnimClassRecord.h"

const CLSID CLSID_XPaperClip = {0xA43F0E96, 0x71C5, 0x4B2D, {0x8C, 0x5A, 0x19, 0xE2, 0x67, 0x0F, 0xB4, 0x3E}};
const XSubTypeRecord g_SubType_XPaperClip = {"XPaperClip", 0, nullptr};

namespace
{
HRESULT RegisterPaperClipFields(HuxClass* record)
{
    using C = XPaperClip;
    // The number arrays are untyped members, so their width and sign are stated here. NodeOrder
    // holds bytes, which limits a clip to drawing nodes 0 to 255, while FrameData is signed.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &C::m_name, 0),
        XSFUint16Descriptor::Field("NumFrames", &C::m_numFrames, 1),
        XMFUint16Descriptor::Field("ActiveNodeElements", &C::m_activeNodeElements, 2),
        XMFUint16Descriptor::Field("NodeOffsets", &C::m_nodeOffsets, 3),
        XSFUint16Descriptor::Field("FrameNodeSize", &C::m_frameNodeSize, 4),
        XMFUint8Descriptor::Field("NodeOrder", &C::m_nodeOrder, 5),
        XMFInt16Descriptor::Field("FrameData", &C::m_frameData, 6),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSANIM_DEFINE_CONTAINER_CLASS(XPaperClip, RegisterPaperClipFields)
