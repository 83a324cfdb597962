/*
 * Registers the skinning vertex program with the container class system, adding "BoneCount" at
 * index 6, after XSlProg's 0 to 5. XSlCgProg also starts at 6: the two are siblings, so their
 * indices don't meet.
 */
#include "XS/shaders/XSlSkinnedVertProg.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSlSkinnedVertProg = {
    0x544A6D04, 0x6800, 0x4B17, {0xA9, 0x2F, 0x7A, 0xAA, 0xF0, 0x34, 0x8F, 0x9D}};

namespace
{
HRESULT RegisterSlSkinnedVertProgFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFUint16Descriptor::Field("BoneCount", &XSlSkinnedVertProg::m_boneCount, 6),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSlSkinnedVertProg, XSlProg, 0, RegisterSlSkinnedVertProgFields)
