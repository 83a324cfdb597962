/*
 * Describes a paper node's four serialized fields and defines its container class, giving loaded
 * data its route into the members that the library later checks and poses.
 */
#include "XSAnim/paperclip/XPaperNode.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XSAnim/XSAnimClassRecord.h"

const CLSID CLSID_XPaperNode = {0x5C0A61D2, 0x3B7E, 0x4F18, {0x9E, 0x24, 0x71, 0xA8, 0x0D, 0xC3, 0x56, 0x9B}};
// The library's PaperNodes field names this record as its sub-type, which ties that array's
// elements to this class.
const XSubTypeRecord g_SubType_XPaperNode = {"XPaperNode", 0, nullptr};

namespace
{
HRESULT RegisterPaperNodeFields(HuxClass* record)
{
    using N = XPaperNode;
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &N::m_name, 0),
        XSFUint8Descriptor::Field("TextureFrameID", &N::m_textureFrameId, 1),
        XMFVector3fDescriptor::Field("Positions", &N::m_positions, 2),
        XMFCoord2fDescriptor::Field("UVs", &N::m_uvs, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSANIM_DEFINE_CONTAINER_CLASS(XPaperNode, RegisterPaperNodeFields)
